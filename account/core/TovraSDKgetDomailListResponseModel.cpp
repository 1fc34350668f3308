/*
 * Reads, stores and consults the list of trusted hosts. A model comes either from the service's
 * answer or, in getModelFromKeyChain(), from the stored record, and both go through the same
 * constructor. Saving flattens each host list to one text joined by bars; loading splits it again
 * before constructing. The static checks keep no copy of the record but load it from the keychain
 * when asked, so a newly saved list takes effect with the next check.
 */
#include "account/core/TovraSDKgetDomailListResponseModel.h"

#include <algorithm>

#include "account/core/TovraBwkKeychain.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraTimeStamp.h"
#include "account/core/TovraUtil.h"

namespace {

using Json = nlohmann::json;

std::string sdKgetDomailListResponseModelTextOf(const Json& response, const char* key) {
    auto it = response.find(key);
    return it != response.end() && it->is_string() ? it->get<std::string>() : "";
}

// Anything but an array gives an empty list, and entries that are not texts are dropped without
// refusing the rest.
std::vector<std::string> textsOf(const Json& response, const char* key) {
    std::vector<std::string> texts;
    auto it = response.find(key);
    if (it == response.end() || !it->is_array()) return texts;
    for (const auto& item : *it) {
        if (item.is_string()) texts.push_back(item.get<std::string>());
    }
    return texts;
}

// A number, or a text that reads wholly as one; else the default.
std::int64_t frequencyOf(const Json& response) {
    auto it = response.find("callingFrequency");
    if (it == response.end()) return TovraSDKgetDomailListResponseModel::kDefaultFrequency;
    const auto code = TovraUtil::resultCode(Json{{"result", *it}});
    // Days; a count no calendar holds is as unreadable as a word.
    const bool usable = code != TovraUtil::kUnreadableResult && code >= 0 &&
                        code <= TovraSDKgetDomailListResponseModel::kLongestFrequency;
    return usable ? code : TovraSDKgetDomailListResponseModel::kDefaultFrequency;
}

std::optional<std::int64_t> millisecondsOf(const std::optional<std::string>& stamp) {
    if (!stamp || stamp->empty()) return std::nullopt;
    const auto value = TovraUtil::resultCode(Json{{"result", *stamp}});
    if (value == TovraUtil::kUnreadableResult || !TovraTimeStamp::isPlausibleTime(value))
        return std::nullopt;
    return value;
}

bool listed(const std::vector<std::string>& hosts, const std::optional<std::string>& address) {
    if (!address) return false;
    const auto host = TovraUtil::hostOf(*address);
    return host && std::find(hosts.begin(), hosts.end(), *host) != hosts.end();
}

}  // namespace

TovraSDKgetDomailListResponseModel::TovraSDKgetDomailListResponseModel(const Json& response) {
    if (!response.is_object()) return;
    msg_ = sdKgetDomailListResponseModelTextOf(response, "msg");
    requestUrl_ = sdKgetDomailListResponseModelTextOf(response, "requestUrl");
    pageDomains_ = textsOf(response, "pageDomainList");
    getMobileDomains_ = textsOf(response, "getMobileDomainList");
    frequency_ = frequencyOf(response);
}

// The msg is left out, so a model loaded from a record written here has an empty one.
std::string TovraSDKgetDomailListResponseModel::toJson(const std::string& stamp) const {
    return TovraUtil::dictionaryToJson(
        {{"requestUrl", requestUrl_},
         {"pageDomainList", tovraSDKArrayToString(pageDomains_)},
         {"getMobileDomainList", tovraSDKArrayToString(getMobileDomains_)},
         {"callingFrequency", std::to_string(frequency_)},
         {"saveTimeStamp", stamp}});
}

std::string TovraSDKgetDomailListResponseModel::saveDomainListToKeyChain() {
    deleteTrustDomainInfo();
    const auto text = toJson(TovraTimeStamp::getTimeStamp());
    TovraBwkKeychain::save(kKeychainKey, text);
    return text;
}

std::string TovraSDKgetDomailListResponseModel::getModelInfoToString() const {
    return toJson(saveTimeStamp_.value_or(TovraTimeStamp::getTimeStamp()));
}

std::string TovraSDKgetDomailListResponseModel::tovraSDKArrayToString(
    const std::optional<std::vector<std::string>>& list) {
    std::string text;
    if (!list) return text;
    for (std::size_t i = 0; i < list->size(); ++i) text += (i ? "|" : "") + (*list)[i];
    return text;
}

std::vector<std::string> TovraSDKgetDomailListResponseModel::tovraSDKStringToArray(
    const std::optional<std::string>& text) {
    std::vector<std::string> parts;
    if (!text || text->empty()) return parts;
    std::size_t from = 0;
    while (true) {
        const auto bar = text->find('|', from);
        // On the last part bar is npos, and substr() cuts the oversized count at the end of the
        // text. Empty parts are kept: "a||b" gives "a", "" and "b".
        parts.push_back(text->substr(from, bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return parts;
}

std::optional<TovraSDKgetDomailListResponseModel>
TovraSDKgetDomailListResponseModel::getModelFromKeyChain() {
    auto stored = TovraBwkKeychain::load(kKeychainKey);
    if (!stored) return std::nullopt;
    // A damaged record reads with the defaults: empty lists, seven days, no stamp.
    Json item = TovraUtil::getDictionary(*stored).value_or(Json::object());
    if (!item.is_object()) item = Json::object();
    for (const char* key : {"getMobileDomainList", "pageDomainList", "urlList"}) {
        auto it = item.find(key);
        // The record holds the lists as joined text, but the constructor accepts only arrays;
        // without this step both host lists would load empty.
        if (it != item.end() && it->is_string())
            *it = tovraSDKStringToArray(it->get<std::string>());
    }
    TovraSDKgetDomailListResponseModel model(item);
    auto stamp = item.find("saveTimeStamp");
    // The constructor does not read the stamp, so it is set here; a model without one counts as
    // due for an update.
    if (stamp != item.end() && stamp->is_string())
        model.setSaveTimeStamp(stamp->get<std::string>());
    return model;
}

void TovraSDKgetDomailListResponseModel::deleteTrustDomainInfo() {
    if (getModelFromKeyChain()) TovraBwkKeychain::deleteWithKey(kKeychainKey);
}

bool TovraSDKgetDomailListResponseModel::isTrustInfoTimeNeedToUpdate() {
    auto model = getModelFromKeyChain();
    if (!model) return true;
    auto saved = millisecondsOf(model->saveTimeStamp());
    if (!saved) return true;
    // With the default of 7 days the list is due 604,800,000 ms after it was saved. The stamp is
    // bounded by the year 3000 and the interval by kLongestFrequency, so the sum cannot overflow.
    return TovraTimeStamp::nowMilliseconds() >= *saved + model->callingFrequency() * 86400000;
}

bool TovraSDKgetDomailListResponseModel::usesTrustedScheme(const std::string& address) {
    const auto page = TovraUtil::addressOf(address);
    if (!page) return false;
    if (page->scheme == "https") return true;
    for (const auto& configured :
         {TovraSettings::openApiAddress(), TovraSettings::staticPageAddress(),
          TovraSettings::webAddress()}) {
        const auto own = TovraUtil::addressOf(configured);
        // Host and scheme must both match the same configured address, so an http setting for one
        // host does not open http for another. The port is not compared.
        if (own && own->host == page->host && own->scheme == page->scheme) return true;
    }
    return false;
}

bool TovraSDKgetDomailListResponseModel::isTrustPageHost(
    const std::optional<std::string>& address) {
    // A listed host over a plain scheme the service does not use could be anyone on the way.
    if (!address || !usesTrustedScheme(*address)) return false;
    auto model = getModelFromKeyChain();
    // A missing record and a record with an empty page list both fall back to the module's own
    // hosts.
    if (!model || model->pageDomainList().empty())
        return listed(TovraSettings::ownWebHosts(), address);
    return listed(model->pageDomainList(), address);
}

bool TovraSDKgetDomailListResponseModel::isTrustGetMobileHost(
    const std::optional<std::string>& address) {
    if (!address || address->size() < 7) return false;
    auto model = getModelFromKeyChain();
    if (!model) return listed(TovraSettings::defaultGetMobileHosts(), address);
    // Unlike the page check, a stored record with an empty list trusts no host here; the default
    // hosts count only when there is no record.
    return listed(model->getMobileDomainList(), address);
}

bool TovraSDKgetDomailListResponseModel::isRequestUrlStr(
    const std::optional<std::string>& address) {
    if (!address) return false;
    const auto builtIn = TovraSettings::gatewayAddress();
    auto model = getModelFromKeyChain();
    // The whole address must match, not only its host. The check for empty keeps an unset gateway
    // setting from matching an empty address.
    if (!model) return !builtIn.empty() && *address == builtIn;
    // A stored gateway address under 8 characters, an empty one included, ends the check before
    // either comparison, so the built-in address is refused too.
    if (model->requestUrl().size() < 8) return false;
    return *address == model->requestUrl() || (!builtIn.empty() && *address == builtIn);
}
