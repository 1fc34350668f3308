/*
 * Prepares the JSON texts a login page receives and handles those it sends back. Start data is
 * merged from the config, the shared module data and the stored access codes; page arguments are
 * parsed into dictionaries, with bad input becoming an empty one. Number requests and device
 * binding run on the global work queue, and the former report through a weakly held delegate. A
 * login result comes either from decryptResult, which opens an encrypted answer, or from
 * gatewayLoginResultProcess, which shapes a result or error it is given; both check the open id
 * against the config's login list.
 */
#include "account/pages/TovraSDKGatewayLoginModel.h"

#include <algorithm>

#include "account/LoginConfigMode.h"
#include "account/chain/TovraUploadLoginLog.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraKeyChainStoreManager.h"
#include "account/core/TovraReachabilityUtil.h"
#include "account/core/TovraSDKPreGetMobileResponseModel.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/crypto/TovraEncryptorXXTEA.h"
#include "account/pages/TovraScriptText.h"
#include "account/request/TovraRequestManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WorkQueue.h"

namespace {

using Json = nlohmann::json;

std::shared_ptr<TovraGlobalDataManager> sdkGatewayLoginModelData() {
    return TovraGlobalDataManager::sharedAppKey();
}

// JSON that parses but is no object, such as "[1]" or "5", also becomes an empty object, so
// callers can look up keys without checking the type first.
Json sdkGatewayLoginModelDictionaryOf(const std::optional<std::string>& text) {
    auto parsed = TovraUtil::getDictionary(text);
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

// A looked-up value as text: a text as it is, a number or flag in its JSON form, else "".
std::string textOf(const Json& dictionary, const char* key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Keeps apart what textOf merges: an absent or null entry gives no value, while a present "" stays
// "". Callers use this to decide whether to act at all.
std::optional<std::string> optionalText(const Json& dictionary, const char* key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Flags travel as the texts "true" and "false", not as JSON booleans, and comparisons such as the
// one on "isTokenAccount" in decryptResult depend on that.
std::string flag(bool on) {
    return on ? "true" : "false";
}

// Compact JSON without a single blank or line feed, "{}" for nothing.
std::string squeezed(const Json& dictionary) {
    auto text = TovraUtil::dictionaryToJson(dictionary);
    // Blanks go from inside values as well as from between tokens: {"appname": "My App"} becomes
    // {"appname":"MyApp"}.
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
        text.end());
    return text.empty() ? "{}" : text;
}

// Without a stored model, for example after delAccessCodeData, the model class's empty dictionary
// stands in, so callers get a dictionary either way.
Json accessCodeDic() {
    auto model = sdkGatewayLoginModelData()->preGetMobileResponseModel();
    return model ? model->getAccessCodeDic()
                 : TovraSDKPreGetMobileResponseModel::emptyAccessCodeDic();
}

void addNetworkTypes(Json& dictionary) {
    const auto [network, online] = TovraSDKGatewayLoginModel::networkTypes();
    dictionary["networktype"] = network;
    dictionary["onlinetype"] = online;
}

TovraParams paramsOf(const Json& dictionary) {
    TovraParams params;
    // Texts are taken bare because dump would put quotes around them; a number 5 becomes "5".
    for (const auto& [key, value] : dictionary.items())
        params.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    return params;
}

// Empty parts are kept and there is at least one part: "a//b" gives "a", "" and "b", and "" gives
// a single "". combineFileName relies on this when it drops the last part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        // When no separator is left, at - start is a very large unsigned count, which substr cuts
        // to the end of the text, so the last part needs no case of its own.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::pair<std::string, std::string> TovraSDKGatewayLoginModel::networkTypes() {
    const auto status = TovraReachabilityUtil::sharedInstance()->getNetworkStatus();
    if (status == "WWAN") return {"4g", "0"};
    // On Wi-Fi the second value tells whether cellular is open as well: "1" if so, "2" if not.
    // gatewayLoginResultProcess tests these codes, so both places must change together.
    if (status == "WiFi") return {"wifi", TovraUtil::isWWANOpen() ? "1" : "2"};
    return {"unnet", "3"};
}

std::string TovraSDKGatewayLoginModel::getClientInitData(bool mini) const {
    Json start = Json::object();
    TovraUtil::paramDic(start, {"onlinetype", "networktype"});
    const auto module = sdkGatewayLoginModelData();
    // A default config stands in when none was set, so the page still receives each of the
    // config's keys.
    const LoginConfigMode config = config_ ? *config_ : LoginConfigMode();
    start["jointway"] = "iostosdk";
    start["jointversion"] = module->sdkVersion();
    start["operator"] = TovraUtil::newGetOperatorType();
    start["basicapp"] = flag(config.baseApp());
    start["basiclogintxt"] =
        config.basicLoginTxt().empty() ? "其他登录方式" : config.basicLoginTxt();
    start["loginway"] = config.loginWay();
    start["accounttype"] = config.accountType();
    start["logincache"] = "false";
    Json device = Json::object();
    TovraUtil::paramDic(device, {"deviceId", "imei", "imsi", "terminalInfo", "osInfo",
                                 "mobileBrand", "mobileModel"});
    // The device values are collected in a dictionary of their own and enter the start data in
    // encrypted form, under the one key "deviceid".
    start["deviceid"] = TovraEncryptorXXTEA::XXTEAEncryptStr(TovraUtil::dictionaryToJson(device),
                                                             module->appSecret());
    start["appkey"] = module->appKey();
    start["appname"] = module->appName();
    start["showthirdlogin"] = config.thirdLoginTypeStr();
    start["hidetop"] = flag(config.hideTop());
    start["sdktype"] = "ios" + module->sdkVersion();
    start["hasat"] = flag(config.hasat());
    const auto codes = accessCodeDic();
    // Order matters: an access-code entry replaces a same-named one set above, and the assignments
    // below replace an access-code entry.
    for (const auto& [key, value] : codes.items()) start[key] = value;
    start["modifyAccount"] = flag(config.modifyAccount());
    start["tokenAccount"] = config.tokenAccount();
    start["loginMode"] = config.loginMode();
    start["firstLoginMode"] = firstLoginMode_;
    // Where the pages send their forms and ask for the number: the settings of this build.
    start["serviceaddress"] = TovraSettings::openApiAddress();
    start["gatewayaddress"] = TovraSettings::gatewayAddress();
    if (mini) {
        start["isShowQa"] = flag(config.showQA());
        start["isShowOtherLogin"] = flag(config.showOtherLogin());
    }
    return squeezed(start);
}

std::string TovraSDKGatewayLoginModel::getAccessCodeData() const {
    return TovraUtil::dictionaryToJson(accessCodeDic());
}

void TovraSDKGatewayLoginModel::preGetMobile(const Text& json) {
    const auto argument = sdkGatewayLoginModelDictionaryOf(json);
    const auto url = textOf(argument, "preGetMobileURL");
    std::weak_ptr<TovraSDKGatewayLoginModelDelegate> delegate = delegate_;
    if (TovraSDKgetDomailListResponseModel::getModelFromKeyChain() &&
        !TovraSDKgetDomailListResponseModel::isTrustGetMobileHost(url)) {
        TovraError refused(-1, "");
        refused.domain = "";
        if (auto listener = delegate.lock())
            listener->didRequestNetwork(url, std::nullopt, refused, false);
        return;
    }
    Json params = Json::object();
    // The page names the values it wants, separated by '|': "imei|imsi" leads to two paramDic
    // calls. An empty list still makes one call, with an empty name.
    for (const auto& name : split(textOf(argument, "preGetMobileParams"), '|'))
        TovraUtil::paramDic(params, {name});
    // The parameters are collected before the task is queued and then moved into it. The task
    // holds the address, the parameters and a weak delegate but not this model, so a running
    // request keeps neither model nor listener alive.
    platform::WorkQueue::global().async([url, params = paramsOf(params), delegate] {
        TovraUploadLoginLog::requestNetWithURLStr(
            url, params,
            [url, delegate](const Json&) {
                // The answer passed in is not used; the listener gets the access codes held in the
                // shared module data at this moment.
                if (auto listener = delegate.lock())
                    listener->didRequestNetwork(url, accessCodeDic(), std::nullopt, false);
            },
            [url, delegate](const TovraError& error) {
                auto listener = delegate.lock();
                if (!listener) return;
                TovraError answered = error;
                // Assigning by key needs an object, so any other userInfo is replaced first. The
                // empty access-code entries are then merged in, and the listener can read those
                // keys after a failure too.
                if (!answered.userInfo.is_object()) answered.userInfo = Json::object();
                const auto empty = TovraSDKPreGetMobileResponseModel::emptyAccessCodeDic();
                for (const auto& [key, value] : empty.items()) answered.userInfo[key] = value;
                listener->didRequestNetwork(url, std::nullopt, answered, false);
            });
    });
}

std::string TovraSDKGatewayLoginModel::encryptParams(const Text& json) const {
    const auto argument = sdkGatewayLoginModelDictionaryOf(json);
    const auto code = textOf(argument, "accessCode");
    // Unreadable JSON ends here as well, since it leaves no access code. A missing
    // "networkAuthParams", in contrast, is passed on as "".
    if (code.empty()) return "";
    const auto module = sdkGatewayLoginModelData();
    return TovraCryptoBridge::networkAuthParameterString(
        module->appKey(), module->appSecret(), code, textOf(argument, "networkAuthParams"));
}

// Whole JSON values are compared, so the id "12" matches a text entry "12" but not a number 12. No
// config, an id that is not text or a list that is no array all count as not listed.
bool TovraSDKGatewayLoginModel::listsOpenId(const Json& openId) const {
    if (!config_ || !openId.is_string()) return false;
    const auto& list = config_->loginList();
    if (!list.is_array()) return false;
    return std::find(list.begin(), list.end(), openId) != list.end();
}

// No value comes back for an unreadable result code or for a success without "responseData". A
// code other than 0 returns just "result" and "msg", without decrypting anything.
std::optional<nlohmann::json> TovraSDKGatewayLoginModel::decryptResult(const Text& json) const {
    const auto answer = sdkGatewayLoginModelDictionaryOf(json);
    const auto code = TovraUtil::resultCode(answer);
    if (code == TovraUtil::kUnreadableResult) return std::nullopt;
    const Json msg =
        answer.contains("msg") && !answer["msg"].is_null() ? answer["msg"] : Json("网络错误");
    if (code != 0) return Json{{"result", answer["result"]}, {"msg", msg}};
    const auto responseData = optionalText(answer, "responseData");
    if (!responseData) return std::nullopt;
    // Parsing runs with exceptions off: text that is not JSON gives a discarded value, which the
    // next line turns into an empty object.
    auto opened =
        Json::parse(TovraCryptoBridge::decryptNetworkAuthAnswer(*responseData), nullptr, false);
    if (!opened.is_object()) opened = Json::object();
    Json result = {{"result", answer["result"]}, {"msg", msg}};
    // Decrypted entries may replace "result" and "msg"; the keys assigned further down replace
    // decrypted ones in turn.
    for (const auto& [key, value] : opened.items()) result[key] = value;
    const auto openId = opened.value("openId", Json());
    const std::string openIdText = openId.is_string() ? openId.get<std::string>() : "";
    if (opened.contains("openId")) TovraUtil::saveOpenId(openIdText);
    // An id shorter than two characters gives "false" even if the list contains it.
    result["islogin"] = flag(openIdText.size() >= 2 && listsOpenId(openId));
    const std::string tokenAccount = config_ ? config_->tokenAccount() : "";
    const std::string tokenOpenId = config_ ? config_->tokenOpenId() : "";
    // Three outcomes: "" when there is no usable token account or no open id to compare, otherwise
    // "true" or "false". A token account "a" gives "", while "ab" lets the two ids be compared.
    if (tokenAccount.size() < 2 || !opened.contains("openId")) {
        result["isTokenAccount"] = "";
    } else {
        result["isTokenAccount"] = flag(openIdText.size() >= 2 && openIdText == tokenOpenId);
    }
    addNetworkTypes(result);
    result["mobile"] = textOf(opened, "desenPhone");
    result["status"] = textOf(opened, "status");
    // Both "" and "true" go on to binding; a definite mismatch stops it.
    if (result["isTokenAccount"] != "false") bindUserDevice(opened);
    return result;
}

std::string TovraSDKGatewayLoginModel::getCurrTimeStamp() const {
    return TovraUtil::getTimeStamp();
}

void TovraSDKGatewayLoginModel::delAccessCodeData() const {
    sdkGatewayLoginModelData()->setPreGetMobileResponseModel(nullptr);
}

// The caller gets no outcome: the request's callback discards it. A missing or null "confirmCode"
// skips the request, while an empty text is still sent.
void TovraSDKGatewayLoginModel::bindUserDevice(const Json& result) {
    const auto code = optionalText(result, "confirmCode");
    if (!code) return;
    platform::WorkQueue::global().async(
        [code = *code] { TovraRequestManager::bindUserDevice(code, [](auto&&...) {}); });
}

std::string TovraSDKGatewayLoginModel::isNetworkAvailable() const {
    return TovraReachabilityUtil::sharedInstance()->getNetworkStatus().empty() ? "false" : "true";
}

std::string TovraSDKGatewayLoginModel::combineFileName(const std::string& name) {
    // The folder is worked out at the first call and kept, so setFileName has to come before it.
    // With "pages/login/index.html", the name "next.html" gives "pages/login/next.html"; a file
    // name without a slash gives the bare name.
    if (!folder_) {
        auto parts = split(fileName_, '/');
        parts.pop_back();
        folder_ = std::move(parts);
    }
    std::string path;
    for (const auto& part : *folder_) path += part + "/";
    return path + name;
}

void TovraSDKGatewayLoginModel::loginWay(const Text& json) const {
    const auto argument = sdkGatewayLoginModelDictionaryOf(json);
    // An absent key leaves the saved value alone, whereas a null one overwrites it with "".
    if (argument.contains("loginWay")) saveloginWay(optionalText(argument, "loginWay"));
}

void TovraSDKGatewayLoginModel::saveloginWay(const Text& way) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString(way.value_or(""), TovraUploadLoginLog::kLoginWayKey);
    defaults.synchronize();
}

nlohmann::json TovraSDKGatewayLoginModel::gatewayLoginResultProcess(
    const std::optional<Json>& result, const std::optional<TovraError>& error) const {
    Json info = Json::object();
    info["isTokenAccount"] = result ? textOf(*result, "isTokenAccount") : "";
    addNetworkTypes(info);
    // "0" is cellular and "1" is Wi-Fi with cellular open. In other cases "open4g" is left out,
    // not set to "false".
    if (info["onlinetype"] == "1" || info["onlinetype"] == "0") info["open4g"] = "true";
    // Fills the same "mobile" and "islogin" keys as the success branch, so the page finds them
    // after a failure too.
    const auto fail = [&info](Json code, Json msg) {
        info["result"] = std::move(code);
        info["msg"] = std::move(msg);
        info["mobile"] = "";
        info["islogin"] = "false";
    };
    // An error takes precedence even if a result was passed along with it.
    if (error) {
        const auto msg = optionalText(error->userInfo, "msg");
        fail("1", msg.value_or("网络错误1"));
    } else if (result && TovraUtil::resultCode(*result) == 0) {
        info["result"] = "0";
        info["msg"] = textOf(*result, "msg");
        info["mobile"] = textOf(*result, "desenPhone");
        info["islogin"] = flag(listsOpenId(result->value("openId", Json())));
        info["status"] = textOf(*result, "status");
    } else if (result) {
        // The result's own code and message are passed on with their JSON types, so a numeric code
        // stays a number here, while success is reported as the text "0".
        fail(result->contains("result") ? (*result)["result"] : Json("-100"),
             result->contains("msg") ? (*result)["msg"] : Json("网络错误2"));
    } else {
        fail("1", "网络错误1");
    }
    return info;
}

std::string TovraSDKGatewayLoginModel::getGateWayLoginInfo(
    const std::optional<Json>& result, const std::optional<TovraError>& error) const {
    return squeezed(gatewayLoginResultProcess(result, error));
}

// Serves failures as well as successes; the page's function tells them apart by "result".
std::string TovraSDKGatewayLoginModel::gatewayLoginSuccess(
    const std::optional<Json>& result, const std::optional<TovraError>& error) const {
    return TovraScriptText::call("autoLogin.gatewayLoginCallBack",
                                 getGateWayLoginInfo(result, error));
}

// For example "a=1&b=&=2&c=x=y" gives {"a":"1","c":"x=y"}. A text without a usable pair gives an
// empty object, not a missing one.
std::optional<nlohmann::json> TovraSDKGatewayLoginModel::getParamValueFromUrl(const Text& text) {
    if (!text || text->empty()) return std::nullopt;
    Json pairs = Json::object();
    for (const auto& piece : split(*text, '&')) {
        const auto at = piece.find('=');
        if (at == std::string::npos || at == 0 || at + 1 == piece.size()) continue;
        pairs[piece.substr(0, at)] = piece.substr(at + 1);
    }
    return pairs;
}

void TovraSDKGatewayLoginModel::removeKeyChainData() {
    TovraKeyChainStoreManager::deleteUUID();
    TovraKeyChainStoreManager::deleteFakeUUID();
}
