/*
 * Clears the shared cookie storage, lists the organisation's cookies in it as JSON, and builds the
 * address that signs a partner's user on. The partner's user and kind sit under two user-defaults
 * keys. The stored kind picks the binding path in getThirdURL, and getSSOURL appends its query to
 * that base. The signature goes from signaturePlainText through Blowfish into hexadecimal, and
 * without one there is no address at all.
 */
#include "app/session/cookies/CookieManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/session/cipher/FclBlowfish.h"
#include "app/session/login/KibLoginSettings.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"

namespace {

constexpr std::int64_t kSignatureLifetimeMs = 1800000;

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

// The binding signature's key: the resource domain word, made an even length with "0".
std::string bindingKey() {
    std::string key = platform::Settings::shared().string("resource.domain");
    // A word of five characters gains one "0" and becomes six; a word of even length is used as it
    // stands. The same rule has to hold wherever the signature is checked, as another key gives
    // another cipher text.
    if (key.size() % 2 != 0) key += '0';
    return key;
}

std::optional<std::string> signatureOf(const std::string& plain) {
    FclBlowfish cipher;
    cipher.setKey(bindingKey());
    cipher.setIV("");
    cipher.prepare();
    auto bytes = cipher.encrypt(plain, FclBlowfish::ECB, FclBlowfish::PadWithZero);
    // No result and an empty result both count as failure, so getSSOURL gives up instead of
    // sending an empty signature.
    if (!bytes || bytes->empty()) return std::nullopt;
    return cipher.convertDataToHexStr(bytes);
}

}  // namespace

void CookieManager::deleteCookie() {
    deleteCookie(true);
}

void CookieManager::deleteCookie(bool forgetPartner) {
    platform::net::CookieStorage::shared()->deleteAllCookies();
    if (forgetPartner) cleanThirdUid();
}

std::string CookieManager::getCookieString() {
    auto list = nlohmann::json::array();
    for (const auto& cookie : platform::net::CookieStorage::shared()->cookies()) {
        // The text goes to another app: only the organisation's own cookies go with it.
        if (!Utility::isOrganisationDomain(cookie.domain)) continue;
        // Checked before the list is written because nlohmann's own dump throws on invalid UTF-8
        // by default. One bad field gives up the whole list, not just its cookie, so the receiver
        // never gets a partial one.
        for (const auto* field : {&cookie.domain, &cookie.name, &cookie.value, &cookie.path}) {
            if (!platform::URLEscaping::isValidUTF8(*field)) {
                KIB_LOG_ERROR("getCookieString failed with error: a cookie is not UTF-8 text");
                return {};
            }
        }
        list.push_back({{"Domain", cookie.domain},
                        {"Name", cookie.name},
                        {"Value", cookie.value},
                        {"Path", cookie.path}});
    }
    return platform::JsonText::pretty(list);
}

std::string CookieManager::signaturePlainText(std::string_view passport, double moment) {
    // For moment 1000.5 in a zone eight hours ahead, local is 1000.5 + 28800 = 29800.5, ms is
    // 29800500 and the expiry 31600500, so the text starts with "31600500@". The offset is asked
    // for that very moment, which keeps it right across daylight-saving changes.
    const double local = moment + platform::TimeZone::device().secondsFromGMT(moment);
    const double ms = std::trunc(local * 1000.0);
    const auto expiry = static_cast<std::int64_t>(ms) + kSignatureLifetimeMs;
    return std::to_string(expiry) + "@" + std::string(passport);
}

std::optional<std::string> CookieManager::getSSOURL(std::string_view passport) {
    auto signature = signatureOf(signaturePlainText(passport, platform::RunLoop::main().now()));
    if (!signature) {
        KIB_LOG_ERROR("getSSOURL failed with error: no binding signature");
        return std::nullopt;
    }
    const auto& settings = platform::Settings::shared();
    // The passport comes from an incoming link; escaped, it can add no parameter of its own.
    return getThirdURL() + "?domain=" + settings.string("sso.domain") +
           "&service=" + KibLoginSettings::loadingUrl() + "&signature=" + *signature +
           "&passport=" +
           platform::URLEscaping::escape(passport, platform::PercentEscapeSet::queryValue());
}

void CookieManager::saveThirdUid(std::string_view uid, std::int64_t type) {
    defaults().setString(std::string(uid), kThirdUidKey);
    // The kind is written on each call, so a uid never stays paired with the kind of an earlier
    // partner. An empty uid is written too; having none stored takes a removal of its key
    // afterwards.
    defaults().setString(type == 1 ? "hunan" : "oa", kThirdTypeKey);
    defaults().synchronize();
}

std::optional<std::string> CookieManager::getThirdUid() {
    return defaults().stringForKey(kThirdUidKey);
}

void CookieManager::cleanThirdUid() {
    defaults().removeObjectForKey(kThirdUidKey);
    defaults().removeObjectForKey(kThirdTypeKey);
    defaults().synchronize();
}

std::string CookieManager::getThirdURL() {
    // With no kind stored the optional is empty and compares unequal to "hunan", which makes the
    // adapter path the default.
    const bool hunan = defaults().stringForKey(kThirdTypeKey) == "hunan";
    return platform::Settings::shared().string("sso.address") +
           (hunan ? "/cas/hunan/binding" : "/cas/adapter/binding");
}
