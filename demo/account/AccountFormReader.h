#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace demo {

// The account service's side of the module's two signed forms (docs/account-wire.md, "Open-API
// forms"), written from the note on the platform's ciphers alone: the encrypted form ("paras"
// XXTEA under the app secret, "sign" over appId, clientType, format, version and "paras") and
// the plain form ("sign" over every other value in ascending byte order of the keys).
class AccountFormReader {
  public:
    using Fields = std::multimap<std::string, std::string>;
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    AccountFormReader(std::string appKey, std::string appSecret)
        : appKey_(std::move(appKey)), appSecret_(std::move(appSecret)) {}

    // The pairs inside "paras", in their order; nothing when the app id, fixed fields, sign or
    // cipher text does not check out.
    std::optional<Pairs> openEncrypted(const Fields& query) const;
    // The fields without "sign" when the sign and the client id check out.
    std::optional<Pairs> checkPlain(const Fields& query) const;

    // The pairs of a "k=v&k=v" text, split at the first "=".
    static Pairs splitPairs(const std::string& text);
    // XXTEA decryption of the hex text with the length word last; nothing when it does not open.
    static std::optional<std::string> decryptParas(const std::string& hex,
                                                   const std::string& secret);
    // The reverse, as lower-case hex: what the service seals a login page's "paras" with.
    static std::string encryptParas(const std::string& text, const std::string& secret);

  private:
    std::string sign(const std::string& text) const;
    std::string appKey_;
    std::string appSecret_;
};

}  // namespace demo
