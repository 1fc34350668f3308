/*
 * Follows the cookies of the account pages from the service's encrypted answer to the shared store
 * and out again. An answer is opened into a list, the list becomes cookies with three of the
 * module's own added, and clearing removes these together with the cached pages of the service's
 * host. The app's own cookies and pages share the same stores and must survive.
 */
#include <gtest/gtest.h>

#include "account/core/TovraCookiesOption.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraEncryptorXXTEA.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/Device.h"
#include "platform/web/WebResponseCache.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

using Json = nlohmann::json;
using platform::net::Cookie;

constexpr const char* kSecret = "6qLetsPGipdLFrLkB127iEtBUVhsoE41";

// Builds the service's answer with the list encrypted under the test's secret. A discarded JSON
// value stands for "no result at all", which differs from a result of null: only the former leaves
// the key out.
Json answer(const Json& result, const Json& list) {
    Json made = {{"data", TovraEncryptorXXTEA::XXTEAEncryptStr(list.dump(), kSecret)}};
    if (!result.is_discarded()) made["result"] = result;
    return made;
}

std::vector<std::string> names(const std::vector<Cookie>& cookies) {
    std::vector<std::string> out;
    // A cookie without a domain ends in a bare "@", which is how the module's own three show up in
    // the expected lists.
    for (const auto& cookie : cookies)
        out.push_back(cookie.name + "=" + cookie.value + "@" + cookie.domain);
    return out;
}

class TovraCookiesOptionTest : public account::test::AccountFixture {};

// The strict reading: "abc" or "12abc" is no success.
TEST_F(TovraCookiesOptionTest, TheCookieListOpensOnlyForAResultThatReadsAsZero) {
    const Json list =
        Json::array({{{"key", "uid"}, {"value", "w1"}, {"domain", "my.example.org"}}});
    // The value must read as zero in full: 0.0 and "-0" do, while "12abc" is not cut to its
    // leading digits and null does not count as zero.
    const std::pair<Json, bool> results[] = {
        {"0", true},      {0, true},    {0.0, true},      {"abc", false},
        {"12abc", false}, {7.5, false}, {nullptr, false}, {Json(Json::value_t::discarded), false},
        {1, false},       {"-0", true},
    };
    for (const auto& [result, opens] : results) {
        auto cookies = TovraCookiesOption::makeUserCookies(answer(result, list), kSecret);
        EXPECT_EQ(cookies.has_value(), opens) << result.dump();
        if (opens) EXPECT_EQ(*cookies, list);
    }
    // A result of zero alone is not enough: a wrong secret, data that cannot be decrypted, missing
    // data and an empty answer each give no list.
    EXPECT_FALSE(TovraUtil::makeUserCookies(answer(0, list), "wrong-secret"));
    EXPECT_FALSE(TovraCookiesOption::makeUserCookies({{"result", 0}, {"data", "zz"}}, kSecret));
    EXPECT_FALSE(TovraCookiesOption::makeUserCookies({{"result", 0}}, kSecret));
    EXPECT_FALSE(TovraCookiesOption::makeUserCookies(Json(), kSecret));
}

TEST_F(TovraCookiesOptionTest, ElementsBecomeHourLongCookiesFollowedByTheModulesOwn) {
    // The version goes into the SysVersion cookie, so it is fixed here to make the expected text
    // certain.
    platform::Device::currentDevice().setSystemVersion("10.3");
    const Json list = Json::array({
        {{"key", "uid"}, {"value", "w1"}, {"domain", "my.example.org"}},
        {{"key", "n"}, {"value", 7}, {"domain", ".example.org"}},
        {{"key", "nodomain"}, {"value", "x"}},
        {{"key", ""}, {"value", "x"}, {"domain", "my.example.org"}},
        {{"key", "list"}, {"value", Json::array()}, {"domain", "my.example.org"}},
    });
    const auto cookies = TovraCookiesOption::getCookies(list, "v3.3.1");
    // Two of the five elements remain: those without a domain, with an empty key or with an array
    // as value are skipped. The number 7 becomes the text "7".
    EXPECT_EQ(names(cookies), (std::vector<std::string>{"uid=w1@my.example.org", "n=7@.example.org",
                                                        "SdkVersion=v3.3.1@", "SysVersion=10.3@",
                                                        "phoneSys=iOS@"}));
    // Exact equality holds because the time comes from the test's clock, which does not move by
    // itself.
    EXPECT_EQ(cookies[0].expiresDate, clock()->now() + 3600);
    EXPECT_EQ(cookies[0].path, "/");
    // The module's own cookies carry no expiry, unlike those from the list.
    EXPECT_FALSE(cookies[2].expiresDate);
    EXPECT_EQ(names(TovraCookiesOption::getCookies(Json::array(), "v")),
              (std::vector<std::string>{"SdkVersion=v@", "SysVersion=10.3@", "phoneSys=iOS@"}));
    // An empty list gives nothing here, whereas getCookies above still returns the module's three.
    EXPECT_FALSE(TovraCookiesOption::getUserCookies(Json::array()));
    EXPECT_FALSE(TovraCookiesOption::getUserCookies(Json()));
    EXPECT_EQ(TovraCookiesOption::getProperty("a", "b"),
              (Json{{"name", "a"}, {"value", "b"}, {"domain", ""}, {"path", "/"}}));
    // A whole number loses its fraction, so 12.0 reads "12". An empty text counts as no value.
    EXPECT_EQ(TovraCookiesOption::getCookieValue("v", {{"v", 12.0}}), "12");
    EXPECT_EQ(TovraCookiesOption::getCookieValue("v", {{"v", ""}}), std::nullopt);
}

// Clearing takes only the module's own, so the app's sign-on cookies stay.
TEST_F(TovraCookiesOptionTest, ClearingLeavesTheAppsCookiesAndOtherSitesAnswers) {
    auto store = platform::net::CookieStorage::shared();
    Cookie signOn;
    signOn.name = "KIBSESSION";
    signOn.value = "s";
    signOn.domain = "127.0.0.5";
    store->setCookie(signOn);
    Cookie serviceOwn;
    serviceOwn.name = "acct";
    serviceOwn.value = "x";
    serviceOwn.domain = ".open.account.example.org";
    store->setCookie(serviceOwn);
    TovraCookiesOption::storeCookies(
        Json::array({{{"key", "uid"}, {"value", "w1"}, {"domain", "my.example.org"}}}), "v3.3.1");
    // Two set by hand, one from the list and the module's three make six, so the single one left
    // after clearing shows that five went.
    ASSERT_EQ(store->cookies().size(), 6u);

    auto& cache = platform::WebResponseCache::shared();
    cache.registerProtocol();
    // Two pages on different hosts, so the checks below show that clearing picks by host and does
    // not empty the cache.
    cache.store("https://open.account.example.org/my.html", {"", "text/html", "mine"});
    cache.store("http://127.0.0.5/sso", {"", "text/html", "app"});

    TovraUtil::clearCookies();
    // The cookies go for different reasons: one belongs to the service's host, one came from the
    // list and three are the module's own without a domain. Only the app's sign-on cookie fits
    // none of these.
    EXPECT_EQ(names(store->cookies()), std::vector<std::string>{"KIBSESSION=s@127.0.0.5"});
    EXPECT_FALSE(cache.cachedResponseForURL("https://open.account.example.org/my.html"));
    EXPECT_TRUE(cache.cachedResponseForURL("http://127.0.0.5/sso"));
}

}  // namespace
