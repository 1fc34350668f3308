/*
 * Follows cookies from a server's header field to the header sent back. Table tests cover the
 * parsing of dates and of single fields, where the URL a field came from supplies the missing
 * domain and path and decides whether the field is accepted. The storage tests then feed whole
 * responses into a store and ask which cookies a URL would get. Time is passed in throughout, as a
 * fixed number or a clock the test can move, so expiry does not depend on the real date.
 */
#include "platform/net/Cookie.h"

#include <gtest/gtest.h>

#include "platform/net/CookieDate.h"
#include "platform/net/CookieStorage.h"

namespace platform::net {
namespace {

// Seconds since 1970, falling in November 2023; the Expires date in 2094 used below is therefore
// still ahead.
constexpr double kNow = 1.7e9;

// An empty optional means the text must be refused. That differs from 0, which is the correct
// answer for the first second of 1970.
struct DateCase {
    const char* text;
    std::optional<double> seconds;
};

class CookieDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(CookieDateTest, ReadsTheFormsServersWrite) {
    // Comparing the optionals checks both things at once: whether the date was read and which
    // second it gave.
    EXPECT_EQ(parseCookieDate(GetParam().text), GetParam().seconds);
}

// 784111777 is Sun, 06 Nov 1994 08:49:37 GMT (the RFC 7231 example date).
INSTANTIATE_TEST_SUITE_P(Dates, CookieDateTest,
                         ::testing::Values(DateCase{"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
                                           DateCase{"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
                                           DateCase{"Sun Nov  6 08:49:37 1994", 784111777},
                                           DateCase{"06 nov 1994 08:49:37", 784111777},
                                           DateCase{"Thu, 01 Jan 1970 00:00:00 GMT", 0},
                                           DateCase{"Wed, 31 Feb 2024 10:00:00 GMT", std::nullopt},
                                           DateCase{"Sun, 06 Nov 1994 25:49:37 GMT", std::nullopt},
                                           DateCase{"Sun, 06 Nov 1994", std::nullopt},
                                           DateCase{"tomorrow", std::nullopt},
                                           DateCase{"", std::nullopt}));

// The result is dereferenced unchecked, so pass only URLs that parse.
URLParts at(const char* url) {
    return *URLParts::parse(url);
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. Domain and path are not looked at when the field is to be refused.
struct ParseCase {
    const char* name;
    const char* field;
    const char* from;
    bool accepted;
    const char* domain;
    const char* path;
};

class SetCookieTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SetCookieTest, DomainAndPathRules) {
    const auto& c = GetParam();
    auto cookie = Cookie::parseSetCookie(c.field, at(c.from), kNow);
    ASSERT_EQ(cookie.has_value(), c.accepted);
    if (!cookie) return;
    // A leading dot marks a cookie that subdomains share. "Domain=example.com" is kept as
    // ".example.com", in lower case, while a cookie without the attribute keeps the bare host, and
    // so does one for an IP address.
    EXPECT_EQ(cookie->domain, c.domain);
    EXPECT_EQ(cookie->path, c.path);
}

// Without a usable Path, the default is the URL's path up to its last slash: /app/login gives
// /app, and /login gives /. "Path=rel" has no leading slash and is ignored, so /a/b gives /a.
INSTANTIATE_TEST_SUITE_P(
    Fields, SetCookieTest,
    ::testing::Values(
        ParseCase{"hostOnly", "sid=1", "http://a.example.com/app/login", true, "a.example.com",
                  "/app"},
        ParseCase{"rootDefaultPath", "sid=1", "http://a.example.com/login", true, "a.example.com",
                  "/"},
        ParseCase{"parentDomain", "sid=1; Domain=example.com; Path=/", "http://a.example.com/",
                  true, ".example.com", "/"},
        ParseCase{"leadingDot", "sid=1; domain=.Example.COM", "http://a.example.com/x/y", true,
                  ".example.com", "/x"},
        ParseCase{"otherSite", "sid=1; Domain=evil.com", "http://a.example.com/", false, "", ""},
        ParseCase{"childDomain", "sid=1; Domain=b.a.example.com", "http://a.example.com/", false,
                  "", ""},
        ParseCase{"topLevel", "sid=1; Domain=com", "http://a.example.com/", false, "", ""},
        ParseCase{"ipExact", "sid=1; Domain=127.0.0.1", "http://127.0.0.1/", true, "127.0.0.1",
                  "/"},
        ParseCase{"relativePath", "sid=1; Path=rel", "http://h.example/a/b", true, "h.example",
                  "/a"},
        ParseCase{"noEquals", "justtext", "http://h.example/", false, "", ""},
        ParseCase{"emptyName", "=v", "http://h.example/", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetCookie, AttributesAndExpiry) {
    // The pair is split at its first equals sign and trimmed, so the value keeps the second one:
    // "a=b".
    auto c = Cookie::parseSetCookie(
        " token = a=b ; Secure; HttpOnly; Expires=Sun, 06 Nov 2094 08:49:37 GMT; Max-Age=60",
        at("https://h.example/"), kNow);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "token");
    EXPECT_EQ(c->value, "a=b");
    EXPECT_TRUE(c->secure);
    EXPECT_TRUE(c->httpOnly);
    EXPECT_EQ(c->expiresDate, kNow + 60);  // Max-Age wins over Expires

    // Max-Age=0 is not a parse error. It gives a cookie that has already expired, which is how a
    // server asks for one to be deleted.
    auto expired = Cookie::parseSetCookie("x=1; Max-Age=0", at("http://h.example/"), kNow);
    ASSERT_TRUE(expired);
    EXPECT_TRUE(expired->isExpired(kNow));
    // An unreadable date is dropped without losing the cookie, which is then left with no expiry
    // date.
    auto session = Cookie::parseSetCookie("x=1; Expires=garbage", at("http://h.example/"), kNow);
    EXPECT_FALSE(session->expiresDate.has_value());
}

class CookieStorageTest : public ::testing::Test {
  protected:
    // The store asks for the time through this member, so a test ages its cookies by adding to it.
    double now = kNow;
    CookieStorage store{[this] { return now; }};

    void receive(const char* url, std::vector<std::string> fields) {
        store.storeResponseCookies(fields, url);
    }
    // Having no cookies to send reads as an empty string here.
    std::string header(const char* url) { return store.cookieHeaderForURL(url).value_or(""); }
};

TEST_F(CookieStorageTest, TheCookieHeaderFollowsDomainPathAndSecureRules) {
    // The first cookie names neither domain nor path, so it belongs to a.example.com alone, under
    // /app.
    receive("https://a.example.com/app/login",
            {"host=1", "wide=2; Domain=example.com; Path=/", "deep=3; Path=/app/inner",
             "safe=4; Secure; Path=/"});

    // Longer paths come first, so deep (/app/inner) leads host (/app), and cookies with equal
    // paths stay in the order they were stored. Matching goes by whole parts: /application is not
    // under /app, and notexample.com is not under example.com. The plain http URL loses the Secure
    // cookie.
    struct Case {
        const char* url;
        const char* header;
    } cases[] = {
        {"https://a.example.com/app/inner/page", "deep=3; host=1; wide=2; safe=4"},
        {"https://a.example.com/app", "host=1; wide=2; safe=4"},
        {"http://a.example.com/app", "host=1; wide=2"},
        {"https://a.example.com/application", "wide=2; safe=4"},
        {"https://b.example.com/app", "wide=2"},
        {"https://example.com/", "wide=2"},
        {"https://notexample.com/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(header(c.url), c.header) << c.url;
}

TEST_F(CookieStorageTest, ReplacingKeepsTheOrderAndExpiryDeletes) {
    receive("http://h.example/", {"a=1", "b=2", "c=3; Max-Age=100"});
    // The new a takes the old one's place at the front, and the expired b removes the stored one,
    // leaving a and c.
    receive("http://h.example/", {"a=9", "b=gone; Max-Age=0"});
    auto all = store.cookies();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name + "=" + all[0].value, "a=9");
    EXPECT_EQ(all[1].name, "c");

    // The third cookie lasts 100 seconds, so one second more drops it from the header.
    now += 101;
    EXPECT_EQ(header("http://h.example/"), "a=9");
}

TEST_F(CookieStorageTest, SetDeleteAndPolicy) {
    // The path is left unset, and the cookie still matches /any.
    Cookie mine;
    mine.name = "k";
    mine.value = "v";
    mine.domain = "h.example";
    store.setCookie(mine);
    EXPECT_EQ(store.cookiesForURL("http://h.example/any").size(), 1u);
    store.deleteCookie(mine);
    EXPECT_TRUE(store.cookies().empty());

    // Under this policy, cookies from a response are dropped on arrival.
    store.setCookieAcceptPolicy(CookieAcceptPolicy::Never);
    receive("http://h.example/", {"a=1"});
    EXPECT_TRUE(store.cookies().empty());
    store.setCookieAcceptPolicy(CookieAcceptPolicy::Always);
    receive("http://h.example/", {"a=1", "b=2"});
    store.deleteAllCookies();
    EXPECT_TRUE(store.cookies().empty());
}

// With an empty domain there is no host to match, so the cookie shows up in the list but in no
// request header.
TEST_F(CookieStorageTest, ACookieWithoutDomainIsKeptButSentNowhere) {
    Cookie bare;
    bare.name = "SdkVersion";
    bare.value = "v3";
    store.setCookie(bare);
    EXPECT_EQ(store.cookies().size(), 1u);
    EXPECT_EQ(header("http://h.example/"), "");
}

}  // namespace
}  // namespace platform::net
