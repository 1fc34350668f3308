/*
 * Fills request dictionaries with standard device and application parameters, and classifies the
 * current connection. A constant table links the names a caller may ask for to the key written and
 * to a function that yields the value. The entry point prepares the dictionary and hands over each
 * name in turn; the lookup then runs the first matching row's function, so values are read at
 * request time and not when the table is built.
 */
#include <functional>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Device.h"

namespace {

using Json = TovraUtil::Json;

// The value of a standard parameter; nothing writes no entry.
using Value = std::function<std::optional<Json>()>;

struct Row {
    std::vector<std::string> names;
    // The key written; empty: the name as asked.
    std::string key;
    // Called on every request for the parameter, which keeps changing values such as the time
    // stamp and the network kind current.
    Value value;
};

// Callers use the pointer within one expression; the temporary keeps the object alive until that
// expression ends.
std::shared_ptr<TovraGlobalDataManager> data() {
    return TovraGlobalDataManager::sharedAppKey();
}

// Wraps a text for a table row and never yields nothing, so a row built with it always writes its
// entry.
std::optional<Json> text(std::string value) {
    return Json(std::move(value));
}

// The vendor identifier as text, or the marker of what stood in its place.
std::string vendorText(bool withoutDashes) {
    auto vendor = platform::Device::currentDevice().identifierForVendor();
    // Returned before the dashes are removed, so the marker keeps its own dash even for
    // "deviceId". The entry is thus written with or without an identifier.
    if (!vendor) return "UUID未知错误-null";
    // An identifier such as "12AB-34CD" becomes "12AB34CD" for "deviceId", while "imei" keeps the
    // dashes.
    if (withoutDashes) std::erase(*vendor, '-');
    return *vendor;
}

// A missing key falls back to a text, so the parameter is still written.
std::string info(std::string_view key) {
    return platform::Bundle::main().objectForInfoDictionaryKey(key).value_or("");
}

// Names must stay unique across rows, because the search stops at the first match. Rows with a
// fixed key fold spellings together: "GUID" and "guid" both write "guid". Rows without one keep
// the caller's spelling: "brand" writes "brand" and "deviceBrand" writes "deviceBrand".
const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
        {{"timeStamp"}, "timeStamp", [] { return text(TovraUtil::getTimeStamp()); }},
        {{"imsi"}, "imsi", [] { return text(""); }},
        {{"imei"}, "imei", [] { return text(vendorText(false)); }},
        {{"phoneModels"},
         "phoneModels",
         [] { return text(platform::Device::currentDevice().model()); }},
        {{"sysVersion"},
         "sysVersion",
         [] { return text("ios" + platform::Device::currentDevice().systemVersion()); }},
        {{"mobileModel", "devicemodel", "model"}, "", [] { return text(TovraUtil::deviceType()); }},
        {{"mobileBrand", "brand", "deviceBrand"}, "", [] { return text("apple"); }},
        {{"terminalInfo"}, "terminalInfo", [] { return text(TovraUtil::getDeviceVersion()); }},
        {{"osInfo", "system"}, "", [] { return text("iOS"); }},
        {{"deviceSrc"}, "deviceSrc", [] { return text("4"); }},
        {{"userIp"}, "userIp", [] { return text(TovraUtil::getDeviceIPAddress(true)); }},
        {{"deviceType"}, "deviceType", [] { return text("mobile"); }},
        {{"userAgent"}, "userAgent", [] { return text(data()->userAgent()); }},
        {{"deviceId"}, "deviceId", [] { return text(vendorText(true)); }},
        {{"GUID", "guid"}, "guid", [] { return text(data()->fakeUUID()); }},
        {{"deviceSystemType"},
         "deviceSystemType",
         [] { return text(platform::Device::currentDevice().systemVersion()); }},
        {{"version", "sdkVersion"}, "", [] { return text("SDK-v" + data()->sdkVersion()); }},
        {{"onlineType", "onlinetype"}, "", [] { return text(TovraUtil::onlineType()); }},
        {{"networkType", "networktype"},
         "networkType",
         [] { return text(TovraUtil::getNetworkStatus()); }},
        {{"operatorType"}, "operatorType", [] { return text(TovraUtil::newGetOperatorType()); }},
        {{"needConfirmCode"}, "needConfirmCode", [] { return text("true"); }},
        {{"os"}, "os", [] { return text("ios"); }},
        {{"appId"}, "appId", [] { return text(data()->appKey()); }},
        {{"clientType"}, "clientType", [] { return text("30300"); }},
        {{"format"}, "format", [] { return text("json"); }},
        {{"appVersion"}, "appVersion", [] { return text(info(platform::Bundle::kVersionKey)); }},
        {{"appBuildVersion"},
         "appBuildVersion",
         [] { return text(info(platform::Bundle::kBuildKey)); }},
        {{"userPhoneName"},
         "userPhoneName",
         [] { return text(platform::Device::currentDevice().name()); }},
        {{"appCurName"},
         "appCurName",
         [] { return text(info(platform::Bundle::kDisplayNameKey)); }},
    };
    return rows;
}

}  // namespace

Json& TovraUtil::paramDic(Json& dictionary, const std::vector<std::string>& names) {
    if (names.empty() || names.front().empty()) return dictionary;
    // Entries can only be set by key on an object, so an array, text or number passed in is
    // discarded and replaced; an existing object keeps its other entries.
    if (!dictionary.is_object()) dictionary = Json::object();
    for (const auto& name : names) addParam(dictionary, name);
    return dictionary;
}

// Expects an object or null, since setting a key on another kind of JSON value throws. An entry
// already under the key is overwritten.
void TovraUtil::addParam(Json& dictionary, const std::string& name) {
    for (const auto& row : table()) {
        if (std::find(row.names.begin(), row.names.end(), name) == row.names.end()) continue;
        if (auto value = row.value()) dictionary[row.key.empty() ? name : row.key] = *value;
        return;
    }
}

std::string TovraUtil::onlineType() {
    const auto status = getNetworkStatus();
    const bool cellularData = isWWANOpen();
    // Must precede the plain Wi-Fi test below, which would otherwise answer "2" with cellular data
    // on as well. On "WWAN" the cellular flag has no influence.
    if (status == "WiFi" && cellularData) return "1";
    if (status == "WWAN") return "0";
    if (status == "WiFi") return "2";
    return "3";
}
