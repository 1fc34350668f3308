/*
 * Builds the module's log records and sends or stores them. Login and error logs go through
 * postLog, which checks for a network and hands the request to TovraNewRequest; response logs are
 * wrapped as a one-item list and go through requestWithBaseURL; exceptions in an operation are
 * appended to a local error file. The records draw on shared state: the global data manager, the
 * reachability status and the device fields that standardField supplies.
 */
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraKeyChainStoreManager.h"
#include "account/core/TovraReachabilityUtil.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraMD5Manager.h"
#include "account/package/TovraFileManager.h"
#include "account/request/TovraNewRequest.h"
#include "account/request/TovraRequestManager.h"
#include "account/request/TovraRequestParamProcess.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Device.h"

namespace {

using Json = nlohmann::json;

std::shared_ptr<TovraGlobalDataManager> data() {
    return TovraGlobalDataManager::sharedAppKey();
}

std::string deviceCode() {
    // The logs carry the MD5 of the stored code as deviceId, not the code itself.
    return TovraMD5Manager::md5String(TovraKeyChainStoreManager::getUniqueCode());
}

// Added both to the login log and to the exception record, so a name put in here appears in both
// and must be one that standardField knows.
constexpr const char* kDeviceFields[] = {"osInfo",      "imei",         "imsi",
                                         "mobileBrand", "terminalInfo", "mobileModel"};

std::string info(std::string_view key) {
    // A key missing from the bundle's info gives empty text, so the field is still sent.
    return platform::Bundle::main().objectForInfoDictionaryKey(key).value_or("");
}

}  // namespace

// Takes its inputs as arguments instead of asking the device, so a result depends on them alone.
// Status "WWAN" with radio 1 gives networktype "3g" and no onlinetype; status "WiFi" with cellular
// data on gives "wifi" and "1", with it off "wifi" and "2".
TovraRequestManager::NetworkTypes TovraRequestManager::derivedNetworkTypes(
    const std::string& status, int radio, bool cellularDataOn) {
    std::string type;
    if (status == "WWAN") {
        switch (radio) {
            case 0:
                type = "4g";
                break;
            case 1:
                type = "3g";
                break;
            case 3:
                type = "2g";
                break;
            case -1:
                type = "-1";
                break;
            // Radio 2, like any other value not listed, keeps the general name.
            default:
                type = "WWAN";
        }
    } else {
        // The comparison is exact: a status other than "WWAN" and "WiFi" counts as no network.
        type = status == "WiFi" ? "wifi" : "unnet";
    }
    // onlinetype stays unset for "3g", "2g", "-1" and "WWAN", and loginLogFields then leaves the
    // field out instead of sending it empty.
    NetworkTypes types{type, std::nullopt};
    if (type == "unnet")
        types.onlinetype = "3";
    else if (type == "wifi")
        types.onlinetype = cellularDataOn ? "1" : "2";
    else if (type == "4g")
        types.onlinetype = "0";
    return types;
}

TovraParams TovraRequestManager::loginLogFields(const LoginLog& log) {
    const auto status = TovraReachabilityUtil::sharedInstance()->getNetworkStatus();
    const auto types = derivedNetworkTypes(status, TovraReachabilityUtil::currentWWANtype(),
                                           TovraUtil::isWWANOpen());
    // The list order is the order on the wire. Two keys differ only in letter case: "networkType"
    // holds the raw reachability status, while "networktype", added below, holds the derived name.
    TovraParams params = {{"fun", log.fun},
                          {"locationType", "2"},
                          {"stationId", "ios"},
                          {"wifiId", TovraUtil::getDeviceIPAddress(true)},
                          {"type", log.type},
                          {"deviceId", deviceCode()},
                          {"networkType", status},
                          {"userAgent", data()->userAgent()},
                          {"isAuthResult", log.isAuthResult},
                          {"successMsg", log.successMsg},
                          {"mobilePhone", log.mobilePhone},
                          {"preGetMobileResult", log.preGetMobileResult},
                          {"preFailMsg", log.preFailMsg},
                          {"accessCode", log.accessCode},
                          {"clientType", TovraRequestParamProcess::kClientType},
                          {"versionSdk", data()->sdkVersion()},
                          {"timeStamp", TovraUtil::getTimeStamp()},
                          {"bussinessType", log.bussinessType},
                          {"wifiSwitch", ""},
                          {"switchTime", ""},
                          {"failMsg", log.failMsg},
                          {"operatorType", log.operatorType}};
    if (types.onlinetype) params.emplace_back("onlinetype", *types.onlinetype);
    params.emplace_back("networktype", types.networktype);
    for (const char* name : kDeviceFields)
        params.emplace_back(name, TovraRequestManager::standardField(name));
    return params;
}

void TovraRequestManager::postLog(const std::string& path, const TovraParams& params,
                                  const std::string& tag, const std::string& noNetworkTag,
                                  TovraResponseBlock block) {
    // Without a network the block is called at once, on the calling thread and before this
    // returns. Otherwise it is called later on the main loop, so callers must cope with both.
    if (!TovraReachabilityUtil::sharedInstance()->isReachable())
        return block(Json(), "", Json(), noNetworkError(), noNetworkTag);
    auto request = TovraRequestParamProcess::requestNetDataWithPostButNoBody(
        TovraSettings::openApiAddress() + path, params, true, "POST");
    // Set after the request is built, since setValue works on its finished header list.
    request.setValue(data()->fakeUUID(), "guid");
    TovraNewRequest::startRequest(request, tag, std::move(block));
}

void TovraRequestManager::uploadLogNew(const LoginLog& log, TovraResponseBlock block) {
    // The block gets the tag "16" when the log was sent and the caller's own log.tag when there
    // was no network.
    postLog("/openapi/tysuit/uploadLog.do", loginLogFields(log), "16", log.tag, std::move(block));
}

void TovraRequestManager::uploadErrorInfoLog(const std::string& fun, const std::string& jsonStr,
                                             TovraResponseBlock block) {
    // The JSON text is percent-encoded here, before it becomes a parameter value.
    TovraParams params = {
        {"fun", fun}, {"uploadMsg", TovraUtil::URLEncode(jsonStr)}, {"bussinessType", "1"}};
    postLog("/openapi/tysuit/uploadErrorLog.do", params, "17", "17", std::move(block));
}

TovraParams TovraRequestManager::responseLogFields(const std::string& action,
                                                   const std::string& desc,
                                                   const std::string& code) {
    // Read once, so that the item and the envelope around it carry the same time stamp.
    const auto stamp = TovraUtil::getTimeStamp();
    auto& device = platform::Device::currentDevice();
    // An ordered item: the service reads the fields in this order.
    nlohmann::ordered_json ordered = {
        {"timeStamp", stamp},
        {"optionAction", action},
        {"suiteType", "4"},
        {"imei", device.identifierForVendor().value_or("UUID未知错误-null")},
        {"phoneModels", device.model()},
        {"sysVersion", "ios" + device.systemVersion()},
        {"currentVersion", "v3.3.1"},
        {"networkType", TovraReachabilityUtil::sharedInstance()->getNetworkStatus()},
        {"userId", ""},
        {"username", ""},
        {"openId", TovraUtil::getOpenId()},
        {"bindedMobile", ""},
        {"bindedEmail", ""},
        {"longitude", ""},
        {"latitude", ""},
        {"responseCode", code},
        {"responseDesc", desc},
        {"thirdId", data()->appKey()},
        {"appName", info("CFBundleDisplayName")},
        {"appVersion", info("CFBundleVersion")}};
    // itemSize below is fixed at "1" and has to match the length of this array. dump(2) writes it
    // indented by two spaces and needs valid UTF-8 in every field, action and desc included.
    const auto items = nlohmann::ordered_json::array({ordered});
    return {
        {"itemSize", "1"}, {"items", items.dump(2)}, {"timeStamp", stamp}, {"isCompress", "false"}};
}

void TovraRequestManager::uploadResponseLogWithOptionAction(const std::string& action,
                                                            const std::string& desc,
                                                            const std::string& code,
                                                            TovraResponseBlock block) {
    // Does not pass through postLog, so neither the network check nor the guid header made there
    // applies on this path.
    requestWithBaseURL(TovraSettings::openApiAddress() + "/api/clientSuit/uploadResponseLog.do",
                       responseLogFields(action, desc, code), "POST", true, "18", std::move(block));
}

void TovraRequestManager::addOptionException(const std::string& errorInfo,
                                             const std::string& optionName) {
    // Only written to the error file here; nothing is sent.
    TovraFileManager::appendContentsToErrorFile(
        TovraUtil::dictionaryToJson(optionExceptionRecord(errorInfo, optionName)));
}

nlohmann::json TovraRequestManager::optionExceptionRecord(const std::string& errorInfo,
                                                          const std::string& optionName) {
    // A plain Json object sorts its keys by name, so the order written here is not the order in
    // the file, unlike the ordered item in responseLogFields. isAuthResult is always "-1" in these
    // records.
    Json record = {{"timeStamp", TovraUtil::getTimeString()},
                   {"errorInfo", errorInfo},
                   {"fun", optionName},
                   {"sdkVersion", data()->sdkVersion()},
                   {"wifiId", TovraUtil::getDeviceIPAddress(true)},
                   {"deviceId", deviceCode()},
                   {"networkType", TovraReachabilityUtil::sharedInstance()->getNetworkStatus()},
                   {"userAgent", data()->userAgent()},
                   {"isAuthResult", "-1"}};
    for (const char* name : kDeviceFields) record[name] = standardField(name);
    return record;
}
