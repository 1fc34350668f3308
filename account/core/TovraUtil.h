#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/TovraError.h"
#include "platform/net/Cookie.h"

// The account module's toolbox: the standard device and application parameters of its
// requests, its error values, JSON and percent-encoding helpers, HMAC-SHA1, the device's
// addresses, operator, model and network kind, and forwarders to the module-wide data and the
// cookie store. Class operations only.
class TovraUtil {
  public:
    using Json = nlohmann::json;

    // The code a service answer gets when its "result" does not read as a whole number.
    static constexpr std::int64_t kUnreadableResult = -98760;

    // Standard parameters by name; a name outside the table (letter case counts) adds nothing.
    // An empty first name leaves the dictionary as it is.
    static Json& paramDic(Json& dictionary, const std::vector<std::string>& names);
    static void addParam(Json& dictionary, const std::string& name);
    // "0" through "3": on the cellular network, on Wi-Fi with cellular data on, on Wi-Fi alone,
    // on no network.
    static std::string onlineType();

    // 40 upper-case hex digits; the empty text when either is missing.
    static std::string hmacSha1WithKey(const std::optional<std::string>& key,
                                       const std::optional<std::string>& text);

    static TovraError createErrorWithCode(std::int64_t code);
    static TovraError createError(const std::optional<std::string>& message, std::int64_t code);
    // The dictionary (a service's answer) is the whole user info.
    static TovraError createErrorWithDic(const Json& dictionary, std::int64_t code);
    static std::string messageForCode(std::int64_t code);
    static std::string fallbackMessageForCode(std::int64_t code);

    // One strict reading of a service answer's "result" for every module: a JSON number with a
    // whole value, or a text that is wholly an optional "-" and decimal digits. Anything else
    // (missing, null, "abc", "12abc", 7.5, out of range) is kUnreadableResult.
    static std::int64_t resultCode(const Json& answer);

    static std::string getJsonString(const Json& value);
    static std::string dictionaryToJson(const Json& dictionary);
    static Json dicValueFormatter(const Json& dictionary);
    static std::optional<Json> getDictionary(const std::optional<std::string>& text);

    static std::string URLEncode(std::string_view text);
    static std::optional<std::string> URLDecode(std::string_view text);
    static std::string addingPercentEncoding(std::string_view text, std::string_view characters);
    static std::optional<std::string> removingPercentEncoding(std::string_view text);
    static std::string parseHtml(std::string text);
    // An absolute address read by the URL parser: its scheme (lower case), its host as written
    // (letter case kept, IPv6 without brackets) and its port (the scheme's own when none is
    // written, 0 when the scheme has none).
    struct AddressParts {
        std::string scheme;
        std::string host;
        int port = 0;
    };
    static std::optional<AddressParts> addressOf(std::string_view address);
    // The host of an address exactly as written; nothing when the address does not parse.
    static std::optional<std::string> hostOf(std::string_view address);
    // The same scheme, host and port.
    static bool isSameOrigin(std::string_view address, std::string_view other);

    static std::string getNetworkStatus();
    // "en0/ipv4" and the like; nothing when no interface is up with an address.
    static std::optional<std::map<std::string, std::string>> getIPAddresses();
    static std::string getDeviceIPAddress(bool preferIPv4);
    static bool isWWANOpen();
    static std::string newGetOperatorType();
    static std::int64_t getOperatorsType();
    static std::string deviceType();
    static std::string deviceTypeForMachine(const std::string& machine);
    static std::string getDeviceVersion();

    static void saveOpenId(const std::optional<std::string>& openId);
    static std::string getOpenId();
    static void setRandomUUID(const std::string& uuid);
    static std::string getRandomUUIDLong();
    static std::string getRandomUUIDShort();
    static std::string getTimeStamp();
    static std::string getTimeString();
    static void setTimeStamp(std::int64_t serviceMilliseconds);

    static std::optional<Json> makeUserCookies(const Json& answer, const std::string& key);
    static void clearCookies();
    static void storeCookies(const Json& list);

    // Counted: NO (a page is about to show) turns the module's script-context callback on, YES
    // (its flow ended) turns it off again; overlapping flows keep it on until the last one
    // ends, and the count never goes below zero.
    static void exchangeTSMethodIMP(bool flowEnded);
    static bool isScriptContextCallbackOn();

    static bool isEqualDateIgnoringTime(double date, double another);
    static std::optional<double> dateFromString(const std::string& text);
    static std::string stringFromDate(double date);
    static void clearCache();
};
