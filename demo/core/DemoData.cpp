/*
 * Reads the demo's JSON and plain files from one folder and finds users, accounts and partner ids
 * in them. Each lookup goes through readJson, which goes through pathOf, where the name is checked
 * before a path exists. Nothing is cached: every call reads its file again, so an edited file
 * counts from the next call on. A missing or malformed file makes a lookup find nothing rather
 * than fail.
 */
#include "demo/core/DemoData.h"

#include <fstream>
#include <sstream>

namespace demo {

namespace {

// A missing key and a value of another type both give an empty text, so callers can't tell them
// from a stored empty string.
std::string textOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flagOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// An empty file gives an empty text, not nothing: the failed insertion marks buffer, while only
// the state of the input stream is checked.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

std::string compactJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Refusing a leading dot rules out "." and "..", and the missing slash keeps the name to one
// component: "../users.json" fails on its first character, "a/b" on its second.
bool DemoData::isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Only the name is checked. The folder is joined as given, so it must not come from a request.
std::optional<std::string> DemoData::pathOf(std::string_view folder, std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    std::string path = dir_;
    if (!folder.empty()) path.append("/").append(folder);
    return path.append("/").append(name);
}

DemoData::JsonFile DemoData::readJson(std::string_view folder, std::string_view name) const {
    auto path = pathOf(folder, name);
    auto text = path ? readWholeFile(*path) : std::nullopt;
    // The default status is missing, which thus covers a refused name as well as a file that can't
    // be read.
    if (!text) return {};
    // Parsing without exceptions returns a discarded value on bad text, an empty file included,
    // and that is reported as invalid.
    auto value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded()) return {Status::invalid, nullptr};
    return {Status::found, std::move(value)};
}

std::optional<std::string> DemoData::readFile(std::string_view folder,
                                              std::string_view name) const {
    auto path = pathOf(folder, name);
    return path ? readWholeFile(*path) : std::nullopt;
}

std::vector<DemoUser> DemoData::users() const {
    std::vector<DemoUser> users;
    auto file = readJson("", "users.json");
    if (file.status != Status::found || !file.value.is_array()) return users;
    for (const auto& entry : file.value) {
        if (!entry.is_object()) continue;
        DemoUser user{textOf(entry, "userId"), textOf(entry, "userName"), textOf(entry, "password"),
                      flagOf(entry, "weakPassword")};
        if (!user.userId.empty()) users.push_back(std::move(user));
    }
    return users;
}

// Users are searched in file order, so the first of two with the same name wins.
std::optional<DemoUser> DemoData::findUser(std::string_view userName) const {
    for (auto& user : users()) {
        if (user.userName == userName) return user;
    }
    return std::nullopt;
}

std::optional<DemoUser> DemoData::findUserById(std::string_view userId) const {
    for (auto& user : users()) {
        if (user.userId == userId) return user;
    }
    return std::nullopt;
}

namespace {

// The empty value is refused up front because textOf also gives an empty text for an absent key;
// without this, an empty refresh token would match an account that has none.
std::optional<DemoAccount> accountWhere(const DemoData::JsonFile& file, const char* key,
                                        std::string_view value) {
    if (value.empty() || file.status != DemoData::Status::found || !file.value.is_array())
        return std::nullopt;
    for (const auto& entry : file.value) {
        if (!entry.is_object() || textOf(entry, key) != value) continue;
        DemoAccount account{textOf(entry, "openId"), textOf(entry, "userId"),
                            textOf(entry, "refreshToken"), textOf(entry, "mobile")};
        // A match without a user id is passed over and the search goes on, so a later entry with
        // the same value can still be found.
        if (!account.userId.empty()) return account;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DemoAccount> DemoData::findAccount(std::string_view refreshToken) const {
    return accountWhere(readJson("", "accounts.json"), "refreshToken", refreshToken);
}

std::optional<DemoAccount> DemoData::findAccountByMobile(std::string_view mobile) const {
    return accountWhere(readJson("", "accounts.json"), "mobile", mobile);
}

std::optional<DemoAccount> DemoData::findAccountByUserId(std::string_view userId) const {
    return accountWhere(readJson("", "accounts.json"), "userId", userId);
}

std::optional<std::string> DemoData::partnerUserId(std::string_view partner,
                                                   std::string_view uid) const {
    auto file = readJson("", "partners.json");
    if (uid.empty() || file.status != Status::found || !file.value.is_object()) return std::nullopt;
    auto users = file.value.find(partner);
    if (users == file.value.end() || !users->is_object()) return std::nullopt;
    // A uid that is absent, or mapped to something other than text, comes back empty and is turned
    // into nothing.
    std::string userId = textOf(*users, std::string(uid).c_str());
    return userId.empty() ? std::nullopt : std::optional<std::string>(userId);
}

}  // namespace demo
