/*
 * Builds the account module's service requests and hands them, with the caller's callback, to
 * TovraNewRequest. The signed services run through signedService and requestWithBaseURL, which
 * checks the network first and answers with a tag. Device binding, the domain list and the package
 * update build their own request and start it directly. The phone number calls meet in
 * sendGateway, which picks the URL session or the raw socket by the kind of network. App key,
 * secret and guid are read from the shared TovraGlobalDataManager when a call is made.
 */
#include "account/request/TovraRequestManager.h"

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraKeyChainStoreManager.h"
#include "account/core/TovraReachabilityUtil.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/package/TovraFileManager.h"
#include "account/request/TovraNewRequest.h"
#include "account/request/TovraRequestParamProcess.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Device.h"

namespace {

using Json = nlohmann::json;
using Process = TovraRequestParamProcess;

std::shared_ptr<TovraGlobalDataManager> requestManagerData() {
    return TovraGlobalDataManager::sharedAppKey();
}

std::string standard(const std::string& name) {
    return TovraRequestManager::standardField(name);
}

// Appends in the order given and does not look for a name already in the list, so a repeated name
// is sent twice. A field for which the table makes nothing still goes out, with an empty value.
void addStandard(TovraParams& params, std::initializer_list<const char*> names) {
    for (const char* name : names) params.emplace_back(name, standard(name));
}

std::string bundleIdentifier() {
    return platform::Bundle::main()
        .objectForInfoDictionaryKey(platform::Bundle::kIdentifierKey)
        .value_or("");
}

// No version and an empty version both become "v0", so the service gets a non-empty version either
// way.
std::string versionOrV0() {
    auto code = TovraFileManager::getCurrentVersionStr();
    return code && !code->empty() ? *code : "v0";
}

// Changes the caller's request in place, so it belongs after the request is built and before it is
// started or moved on.
void withGuid(TovraMutableRequest& request) {
    request.setValue(requestManagerData()->fakeUUID(), "guid");
}

// The code is -1 for each local refusal; only the message tells one from another.
TovraError localError(const std::string& message) {
    TovraError error(-1, message);
    error.domain = "local error";
    return error;
}

}  // namespace

// Lets the parameter table write the field into a scratch object and reads back the first value,
// under whatever key it was stored. That way a single field and a full parameter set come from the
// same table.
std::string TovraRequestManager::standardField(const std::string& name) {
    Json one = Json::object();
    TovraUtil::addParam(one, name);
    // A name that added nothing ends here; begin() of an empty object has no value to read.
    if (one.empty()) return "";
    const auto& value = one.begin().value();
    // Strings are returned bare, since dump() would put quotes around them. Other values become
    // their JSON text: the number 5 gives "5" and true gives "true".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

TovraError TovraRequestManager::noNetworkError() {
    TovraError error(kNoNetwork, "网络连接错误");
    error.domain = "connection_error";
    return error;
}

void TovraRequestManager::requestWithBaseURL(const std::string& url, const TovraParams& params,
                                             const std::string& method, bool encrypt,
                                             const std::string& tag, TovraResponseBlock block) {
    // Checked before anything is built, so an offline call costs no signing and its answer comes
    // before this method returns. Callers must be ready for the callback to run inside their own
    // call.
    if (!TovraReachabilityUtil::sharedInstance()->isReachable())
        return block(Json(), "", Json(), noNetworkError(), tag);
    // The builder takes encrypt before method, the reverse of this method's own order.
    auto request = Process::requestNetData(url, params, encrypt, method);
    withGuid(request);
    TovraNewRequest::startRequest(request, tag, std::move(block));
}

// Fixes what the signed services have in common: the open-API address, POST and encryption on. The
// path is appended as it stands, so it must bring its own leading slash. The tag is handed back
// with the answer, which lets one callback serve several services.
void TovraRequestManager::signedService(const std::string& path, const TovraParams& params,
                                        const std::string& tag, TovraResponseBlock block) {
    requestWithBaseURL(TovraSettings::openApiAddress() + path, params, "POST", true, tag,
                       std::move(block));
}

void TovraRequestManager::requestMyPageCookie(const std::string& accessToken,
                                              TovraResponseBlock block) {
    signedService("/api/account/unifyLessLoginSafe.do",
                  {{"accessToken", accessToken}, {"timeStamp", TovraUtil::getTimeStamp()}}, "19",
                  std::move(block));
}

namespace {

// The fields common to the device services. The list is made anew for each call, so the time stamp
// belongs to that request; keeping a list for later use would send an old one.
TovraParams deviceFields(const std::string& accessToken) {
    return {{"accessToken", accessToken},
            {"userIp", standard("userIp")},
            {"timeStamp", TovraUtil::getTimeStamp()}};
}

}  // namespace

void TovraRequestManager::setDeviceSwitch(bool on, const std::string& accessToken,
                                          const std::string&, TovraResponseBlock block) {
    auto params = deviceFields(accessToken);
    // The state travels as the upper-case words TRUE and FALSE, not as a JSON boolean or a number.
    params.emplace_back("status", on ? "TRUE" : "FALSE");
    signedService("/api/clientSuit/setUserSwitchStatus.do", params, "10", std::move(block));
}

void TovraRequestManager::getDeviceSwitchStatus(const std::string& accessToken, const std::string&,
                                                TovraResponseBlock block) {
    signedService("/api/clientSuit/querySwitchStatus.do", deviceFields(accessToken), "11",
                  std::move(block));
}

void TovraRequestManager::removeDeviceInfo(const std::string& accessToken,
                                           const std::string& deviceId, const std::string&,
                                           TovraResponseBlock block) {
    auto params = deviceFields(accessToken);
    // The one field that narrows the removal to a single device; removeDevicesInfoParam sends the
    // rest without it to another path.
    params.emplace_back("deviceId", deviceId);
    signedService("/api/clientSuit/delUserDeviceInfo.do", params, "12", std::move(block));
}

// Sends the same three fields as getUserDevicesInfo, so only the path and the tag separate
// removing all devices from listing them. Take care when copying one to the other.
void TovraRequestManager::removeDevicesInfoParam(const std::string& accessToken, const std::string&,
                                                 TovraResponseBlock block) {
    signedService("/api/clientSuit/delAllUserDeviceInfo.do", deviceFields(accessToken), "13",
                  std::move(block));
}

void TovraRequestManager::getUserDevicesInfo(const std::string& accessToken, const std::string&,
                                             TovraResponseBlock block) {
    signedService("/api/clientSuit/getAllUserDeviceInfo.do", deviceFields(accessToken), "14",
                  std::move(block));
}

void TovraRequestManager::weChatTokenVerify(const std::string& token, const std::string& openId,
                                            const std::string& appId, TovraResponseBlock block) {
    signedService("/api/clientSuit/weChatTokenVerify.do",
                  {{"weChatToken", token},
                   {"weChatOpenId", openId},
                   {"weChatAppId", appId},
                   {"timeStamp", TovraUtil::getTimeStamp()}},
                  "22", std::move(block));
}

// Sends the code in place of the token and open id that weChatTokenVerify needs, so a caller
// holding only a code starts here.
void TovraRequestManager::weChatCodeVerify(const std::string& code, const std::string& appId,
                                           TovraResponseBlock block) {
    signedService(
        "/api/clientSuit/weChatCodeVerify.do",
        {{"weChatCode", code}, {"weChatAppId", appId}, {"timeStamp", TovraUtil::getTimeStamp()}},
        "23", std::move(block));
}

// Repeats the token, open id and app id of weChatTokenVerify and adds the phone number with its
// check code. The two extra ids are why it does not use bindFields, which has room for one token
// only.
void TovraRequestManager::weChatBindAcc(const std::string& token, const std::string& openId,
                                        const std::string& appId, const std::string& mobile,
                                        const std::string& dynamicCheck, TovraResponseBlock block) {
    signedService("/api/clientSuit/bindWeChatAcc.do",
                  {{"weChatToken", token},
                   {"weChatOpenId", openId},
                   {"weChatAppId", appId},
                   {"mobile", mobile},
                   {"dynamicCheck", dynamicCheck},
                   {"timeStamp", TovraUtil::getTimeStamp()}},
                  "24", std::move(block));
}

namespace {

// The fields of a QQ or Weibo binding, which differ only in the name the token is sent under.
// tokenKey is that name exactly as sent: "qqToken", or "weiBoToken" with a capital B, unlike the
// method names.
TovraParams bindFields(const char* tokenKey, const std::string& token, const std::string& mobile,
                       const std::string& dynamicCheck) {
    return {{tokenKey, token},
            {"mobile", mobile},
            {"dynamicCheck", dynamicCheck},
            {"timeStamp", TovraUtil::getTimeStamp()}};
}

}  // namespace

void TovraRequestManager::qqTokenVerify(const std::string& token, TovraResponseBlock block) {
    signedService("/api/clientSuit/qqTokenVerify.do",
                  {{"qqToken", token}, {"timeStamp", TovraUtil::getTimeStamp()}}, "25",
                  std::move(block));
}

void TovraRequestManager::qqBindAcc(const std::string& token, const std::string& mobile,
                                    const std::string& dynamicCheck, TovraResponseBlock block) {
    signedService("/api/clientSuit/bindQQAcc.do",
                  bindFields("qqToken", token, mobile, dynamicCheck), "26", std::move(block));
}

void TovraRequestManager::weiboTokenVerify(const std::string& token, TovraResponseBlock block) {
    signedService("/api/clientSuit/weiBoTokenVerify.do",
                  {{"weiBoToken", token}, {"timeStamp", TovraUtil::getTimeStamp()}}, "27",
                  std::move(block));
}

void TovraRequestManager::weiboBindAcc(const std::string& token, const std::string& mobile,
                                       const std::string& dynamicCheck, TovraResponseBlock block) {
    signedService("/api/clientSuit/bindWeiBoAcc.do",
                  bindFields("weiBoToken", token, mobile, dynamicCheck), "28", std::move(block));
}

// Goes past requestWithBaseURL, so there is no network check here and no -899401 at once; a
// failure has to come from the request itself. The tag is empty.
void TovraRequestManager::bindUserDevice(const std::string& confirmCode, TovraResponseBlock block) {
    TovraParams params = {{"versionCode", versionOrV0()},
                          {"thirdAppId", requestManagerData()->appKey()},
                          {"sdkVersionCode", requestManagerData()->sdkVersion()},
                          {"clientType", "2"},
                          {"functionVersionCode", "2"},
                          {"mobile", ""},
                          {"confirmCode", confirmCode}};
    addStandard(params, {"timeStamp", "deviceId", "terminalInfo", "imsi", "imei", "osInfo",
                         "mobileBrand", "mobileModel", "deviceSrc"});
    auto request = Process::gatewayRequestNetData(
        TovraSettings::openApiAddress() + "/openapi/gbcs/bindUserDeviceInfo.do", params, false,
        "POST");
    withGuid(request);
    TovraNewRequest::startRequest(request, "", std::move(block));
}

void TovraRequestManager::getDomailList(TovraResponseBlock block) {
    TovraParams params;
    addStandard(params, {"networkType", "operatorType", "os"});
    params.emplace_back("sdkVersion", requestManagerData()->sdkVersion());
    auto request = Process::gatewayRequestNetData(
        TovraSettings::openApiAddress() + "/api/tysuit/getDomailList.do", params, false, "POST");
    withGuid(request);
    // The app's identifier travels beside the guid as a header and not among the parameters, so it
    // is set on the finished request.
    request.setValue(bundleIdentifier(), "bundleIdentifier");
    TovraNewRequest::startRequest(request, "", std::move(block));
}

void TovraRequestManager::updateHtmlCssFilek(TovraResponseBlock block) {
    auto vendor = platform::Device::currentDevice().identifierForVendor().value_or("");
    // The vendor id is a UUID in text form, 36 characters in groups of 8-4-4-4-12; without its
    // four dashes 32 remain. A device that gives no id sends an empty text.
    std::erase(vendor, '-');
    // The bridge returns the whole parameter text ready made, so it goes to the builder that takes
    // a text and not a TovraParams list. Without a package version the text carries "v0".
    const auto text = TovraCryptoBridge::resourceUpdateParameterString(
        requestManagerData()->appKey(), requestManagerData()->appSecret(), "0", versionOrV0(),
        vendor, "");
    auto request = Process::gatewayRequestNetDataInCpp(
        TovraSettings::resourceUpdateAddress() + "/openapi/gbcs/new/updateResource.do", text, false,
        "POST");
    withGuid(request);
    TovraNewRequest::startRequest(request, "", std::move(block));
}

void TovraRequestManager::downLoadFile(const std::string& url, const std::string& path,
                                       TovraResponseBlock block) {
    // No request object exists here for withGuid to mark, so the guid is passed as an argument.
    TovraNewRequest::downLoadFile(url, path, requestManagerData()->fakeUUID(), std::move(block));
}

// Chooses the route for a finished gateway request. The raw socket gets only its url: method,
// timeout and headers stay behind, so anything the gateway must see on both routes has to be in
// the address. The request is taken by value because the session route may outlast the caller.
void TovraRequestManager::sendGateway(TovraMutableRequest request, TovraResponseBlock block) {
    if (!TovraReachabilityUtil::reachableViaWWAN()) {
        // Off the cellular network the operator's gateway takes the address on a raw socket,
        // without this request's headers.
        TovraNewRequest::requestNetDataWithWWAN(request.url, {}, false, "GET", std::move(block));
        return;
    }
    TovraNewRequest::startRequest(request, "", std::move(block));
}

// Common path of the signed gateway calls. The mode is part of the text made with the app key and
// secret, so it cannot be changed once that text exists: canGetMobile sends "qhx",
// requestNetWithURLStr "dl", and preGetMobileAccessCode what its caller chose.
void TovraRequestManager::gatewayCall(const std::string& address, const std::string& mode,
                                      TovraResponseBlock block) {
    const auto text = TovraCryptoBridge::gatewayParameterString(
        requestManagerData()->appKey(), requestManagerData()->appSecret(), mode);
    auto request = Process::gatewayRequestNetDataInCpp(address, text, false, "POST");
    withGuid(request);
    sendGateway(std::move(request), std::move(block));
}

namespace {

// The address from the domain record in the keychain, read again on each call so that a newly
// stored record counts from the next one. A record with an empty address is treated as no record;
// returned as it is, the empty text would win over the callers' fallback.
std::optional<std::string> recordAddress() {
    auto record = TovraSDKgetDomailListResponseModel::getModelFromKeyChain();
    if (!record || record->requestUrl().empty()) return std::nullopt;
    return record->requestUrl();
}

}  // namespace

void TovraRequestManager::preGetMobileAccessCode(const std::string& mode,
                                                 TovraResponseBlock block) {
    // The record's address comes first and the configured gateway is used only when there is none.
    gatewayCall(recordAddress().value_or(TovraSettings::gatewayAddress()), mode, std::move(block));
}

void TovraRequestManager::canGetMobile(TovraResponseBlock block) {
    gatewayCall(recordAddress().value_or(TovraSettings::gatewayAddress()), "qhx", std::move(block));
}

void TovraRequestManager::requestNetWithURLStr(const std::string& url, const TovraParams&,
                                               TovraResponseBlock block) {
    // The length is tested before the record is looked up, so "abc" is refused even where a record
    // would have replaced it. "http", with four characters, gets through to the next steps.
    if (url.size() < 4) {
        block(Json(), "", Json(), localError("url is nil or length less than 4"), "");
        return;
    }
    // With a record the caller's url is dropped, so its host need not be checked. The callback is
    // moved only in a branch that returns, which leaves it whole for the refusal below.
    if (auto address = recordAddress()) return gatewayCall(*address, "dl", std::move(block));
    // Must stay ahead of the call below, which sends to the caller's own address the text made
    // with the app key and secret.
    if (!TovraSDKgetDomailListResponseModel::isTrustGetMobileHost(url)) {
        block(Json(), "", Json(), localError("untrusted host"), "");
        return;
    }
    gatewayCall(url, "dl", std::move(block));
}

// Follows an address as given, with no mode and no signed text. No builder runs, so the timeout,
// guid and bundle identifier are set by hand; the 60 seconds and both headers count only when
// sendGateway takes the session route.
void TovraRequestManager::preGetMobileRedirect(const std::string& url, TovraResponseBlock block) {
    TovraMutableRequest request;
    request.url = url;
    request.timeoutSeconds = 60;
    withGuid(request);
    request.setValue(bundleIdentifier(), "bundleIdentifier");
    sendGateway(std::move(request), std::move(block));
}
