#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

// A demo user the sign-on pages accept; kept in the demo data, never in code.
struct DemoUser {
    std::string userId;
    std::string userName;
    std::string password;
    // A password the sign-on asks to change before it lets the user on.
    bool weakPassword = false;
};

// An account-module account: its open id, the demo user it signs in, the refresh token the
// account service takes for it and the mobile number the operator's gateway knows it by.
struct DemoAccount {
    std::string openId;
    std::string userId;
    std::string refreshToken;
    std::string mobile;
};

// The demo's read-only data folder. Names handed in from requests are checked to be one plain
// path component before they touch the file system.
class DemoData {
  public:
    enum class Status { found, missing, invalid };
    struct JsonFile {
        Status status = Status::missing;
        nlohmann::json value;
    };

    explicit DemoData(std::string dir) : dir_(std::move(dir)) {}

    const std::string& dir() const { return dir_; }
    // folder and name are joined under the data folder; a name that is not a plain component is
    // reported missing.
    JsonFile readJson(std::string_view folder, std::string_view name) const;
    std::optional<std::string> readFile(std::string_view folder, std::string_view name) const;
    // Every user of users.json; users without a user id are skipped.
    std::vector<DemoUser> users() const;
    std::optional<DemoUser> findUser(std::string_view userName) const;
    std::optional<DemoUser> findUserById(std::string_view userId) const;
    // From accounts.json; an empty token finds nothing.
    std::optional<DemoAccount> findAccount(std::string_view refreshToken) const;
    // The account whose mobile number it is; an empty number finds nothing.
    std::optional<DemoAccount> findAccountByMobile(std::string_view mobile) const;
    std::optional<DemoAccount> findAccountByUserId(std::string_view userId) const;
    // The demo user a partner system's uid stands for (partners.json: partner → uid → user id).
    std::optional<std::string> partnerUserId(std::string_view partner, std::string_view uid) const;

    // Letters, digits, ".", "_" and "-", not starting with "." and at most 128 characters.
    static bool isPlainName(std::string_view name);

  private:
    std::optional<std::string> pathOf(std::string_view folder, std::string_view name) const;

    std::string dir_;
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);
// Compact JSON text; text that is not UTF-8 is replaced rather than thrown on.
std::string compactJson(const nlohmann::json& value);

}  // namespace demo
