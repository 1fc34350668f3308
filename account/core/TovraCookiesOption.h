#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Cookie.h"

// The cookies the module's my page needs: the account service's cookie list turned into
// platform cookies, the module's own version cookies, and their removal.
class TovraCookiesOption {
  public:
    using Json = nlohmann::json;
    using Cookie = platform::net::Cookie;

    // The decrypted cookie list of an answer whose "result" reads as 0 (TovraUtil::resultCode);
    // nothing otherwise, or when "data" does not decrypt under the key or parse.
    static std::optional<Json> makeUserCookies(const Json& answer, const std::string& key);
    // One cookie per element with a "key", "value" and "domain", for an hour; nothing for none.
    static std::optional<std::vector<Cookie>> getUserCookies(const Json& list);
    // The user cookies, then "SdkVersion", "SysVersion" and "phoneSys".
    static std::vector<Cookie> getCookies(const Json& list, const std::string& sdkVersion);
    static void storeCookies(const Json& list, const std::string& sdkVersion);
    // Removes only the module's own: the cookies it stored, those of the account service's own
    // hosts, and those hosts' cached answers. The app's other cookies (its sign-on ones among
    // them) stay.
    static void clearCookies();
    static Cookie getCookie(const std::string& name, const std::string& value);
    static Json getProperty(const std::string& name, const std::string& value);
    // A text that is not empty, or a number as whole-number text; else nothing.
    static std::optional<std::string> getCookieValue(const std::string& key, const Json& element);
    static void setCookiePorperty(Json& properties, const std::string& valueName,
                                  const std::string& cookieName, const Json& item);
};
