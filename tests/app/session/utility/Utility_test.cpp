/*
 * Checks the shared helper's time texts, day parts, countdown, address building, app link parsing
 * and login cookies. The tests run on a virtual clock that starts at 10:00 on 15 December 2026 in
 * Beijing, with the device zone fixed at +08:00, so the results do not depend on the machine; a
 * test moves the clock or the zone and then asks the helper. Shared instances are reset before and
 * after each test, because the helper, the settings and the cookie storage would otherwise carry
 * over. The cookie tests add a list of own hosts and a stored login to this.
 */
#include "app/session/utility/Utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/framework/model/KibHomePageOperation.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "platform/foundation/CivilTime.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/Screen.h"
#include "tests/app/support/LogCapture.h"

using platform::CivilTime;
using platform::PropertyValue;
using platform::TimeZone;

namespace {

// Seconds east of UTC.
constexpr int kBeijing = 8 * 3600;

// The moment a +08:00 wall clock shows the reading.
double beijing(int year, int month, int day, int hour, int minute, int second) {
    CivilTime reading{year, month, day, hour, minute, second, 0};
    // The reading is first taken as if it were UTC and then moved back by the offset: 10:00 in
    // Beijing is 02:00 UTC.
    return double(reading.utcMilliseconds()) / 1000.0 - kBeijing;
}

class UtilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first, so that the clock set below goes to the run loop the test will use and not
        // to one that is about to be dropped.
        platform::SharedInstances::resetAll();
        platform::Sandbox::setCurrent(platform::Sandbox::makeTemporary());
        TimeZone::setDevice(TimeZone::fixed(kBeijing));
        clock_ = std::make_shared<platform::VirtualClock>(beijing(2026, 12, 15, 10, 0, 0));
        platform::RunLoop::main().setClock(clock_);
    }
    void TearDown() override { platform::SharedInstances::resetAll(); }

    // Shared with the run loop, so moving it here moves the time the helper reads.
    std::shared_ptr<platform::VirtualClock> clock_;
};

TEST_F(UtilityTest, RelativeTimesAtTheirBoundaries) {
    const double now = beijing(2026, 12, 15, 10, 0, 0);
    // Seven tenths past the second: the elapsed seconds are cut, never rounded up.
    clock_->set(now + 0.7);
    struct Case {
        long long secondsAgo;
        const char* text;
    };
    // Each change of unit is tested on both sides: 59 and 60 seconds, 3599 and 3600, 86399 and
    // 86400. Division cuts, so 3599 s is 59 minutes. From a full day on the date is shown; 40 days
    // before 15 December is 5 November. A moment in the future reads as just now.
    const Case cases[] = {
        {-3, "刚刚"},
        {0, "刚刚"},
        {4, "刚刚"},
        {5, "5秒前"},
        {59, "59秒前"},
        {60, "1分钟前"},
        {3599, "59分钟前"},
        {3600, "1小时前"},
        {86399, "23小时前"},
        {86400, "12-14 10:00"},
        {86400 * 40, "11-05 10:00"},
    };
    auto utility = Utility::sharedInstence();
    for (const auto& c : cases) {
        // The milliseconds part is dropped before the difference is taken.
        const long long ms = (static_cast<long long>(now) - c.secondsAgo) * 1000 + 999;
        EXPECT_EQ(utility->dateStringWithNumber(ms), c.text) << c.secondsAgo;
        EXPECT_EQ(utility->dateStringWithNumber(std::to_string(ms)), c.text) << c.secondsAgo;
    }
    // Anything but a number or numeric text reads as the first moment of 1970.
    EXPECT_EQ(utility->dateStringWithNumber(nlohmann::json::object()), "01-01 08:00");
    EXPECT_EQ(utility->dateStringWithNumber("soon"), "01-01 08:00");
}

TEST_F(UtilityTest, TheDayPartFollowsTheDeviceZoneWithStrictEnds) {
    struct Case {
        int hour, minute, second;
        Utility::DayTime code;
    };
    // Both ends of a part are left out, so 00:00:00, 12:00:00 and 18:00:00 belong to neither
    // morning nor afternoon and fall through to evening. One second after midnight or noon the
    // part begins.
    const Case cases[] = {
        {0, 0, 0, Utility::Evening},    {0, 0, 1, Utility::Morning},
        {11, 59, 59, Utility::Morning}, {12, 0, 0, Utility::Evening},
        {12, 0, 1, Utility::Afternoon}, {17, 59, 59, Utility::Afternoon},
        {18, 0, 0, Utility::Evening},   {23, 59, 59, Utility::Evening},
    };
    auto utility = Utility::sharedInstence();
    for (const auto& c : cases) {
        clock_->set(beijing(2026, 12, 15, c.hour, c.minute, c.second));
        EXPECT_EQ(utility->getCurrentDayTime(), c.code) << c.hour << ":" << c.minute;
    }
    // 10:00 in Beijing is 21:00 of the day before in New York.
    clock_->set(beijing(2026, 12, 15, 10, 0, 0));
    TimeZone::setDevice(TimeZone::fixed(-5 * 3600));
    EXPECT_EQ(utility->getCurrentDayTime(), Utility::Evening);
    // In the -05:00 zone the day is still 14 December. Its noon is 17:00 UTC, which is 01:00 on
    // the 15th in Beijing.
    EXPECT_EQ(utility->getCustomDateWithHour(12), beijing(2026, 12, 15, 1, 0, 0));
}

TEST_F(UtilityTest, DayPartTextsBothWays) {
    const std::pair<int, const char*> names[] = {{0, "上午"}, {1, "下午"}, {2, "晚上"}};
    for (const auto& [code, text] : names) {
        EXPECT_EQ(Utility::convertDayTimeToString(code), text);
        EXPECT_EQ(Utility::convertStringToDayTime(text), code);
    }
    EXPECT_EQ(Utility::convertDayTimeToString(3), std::nullopt);
    EXPECT_EQ(Utility::convertDayTimeToString(-1), std::nullopt);
    for (const char* other : {"", "中午", "上午 ", "night"}) {
        // Unknown text falls back to morning, even with just a trailing space, so this result
        // alone does not prove that the text was known.
        EXPECT_EQ(Utility::convertStringToDayTime(other), Utility::Morning) << other;
    }
}

TEST_F(UtilityTest, ResolutionTextsInPixelsCutTowardZero) {
    struct Case {
        double scale, width, height;
        const char* text;
    };
    // Points are multiplied by the screen scale and the fraction is dropped: 75.5 at scale 3 is
    // 226.5 and becomes 226, 33.33 becomes 99. Products beyond the int range stop at its limits,
    // since converting them directly would be undefined.
    const Case cases[] = {
        {2, 100, 75.5, "200x151"},
        {3, 100, 75.5, "300x226"},
        {1, 0.9, 0.4, "0x0"},
        {3, 33.33, 1, "99x3"},
        {2, 1e300, -1e300, "2147483647x-2147483648"},
    };
    for (const auto& c : cases) {
        platform::Screen::mainScreen().setScale(c.scale);
        EXPECT_EQ(Utility::resolutionWithWidth(c.width, c.height), c.text);
    }
    platform::Screen::mainScreen().setScale(2);
    // The size follows the id with no separator, so "res-9" and "100x50" run together.
    EXPECT_EQ(Utility::filterWithResourceId("res-9", 50, 25), "res-9100x50");
}

TEST_F(UtilityTest, DecodingEscapesToUtf8) {
    EXPECT_EQ(Utility::decodeUrlToUTF8("%E5%88%9A%E5%88%9A"), "刚刚");
    EXPECT_EQ(Utility::decodeUrlToUTF8("a+b%20c%2f"), "a+b c/");
    // These are two of the three bytes of a character, so the escapes are well formed but the text
    // is not UTF-8. The next two lines fail earlier, on the escapes themselves.
    EXPECT_EQ(Utility::decodeUrlToUTF8("%E5%88"), std::nullopt);
    EXPECT_EQ(Utility::decodeUrlToUTF8("%zz"), std::nullopt);
    EXPECT_EQ(Utility::decodeUrlToUTF8("50%"), std::nullopt);
}

TEST_F(UtilityTest, TheYearIsFixedAtItsFirstReading) {
    clock_->set(beijing(2026, 12, 31, 23, 59, 0));
    auto utility = Utility::sharedInstence();
    EXPECT_EQ(utility->getThisYear(), 2026);
    // An hour later it is 00:59 on 1 January 2027. The shared helper keeps the year it read first,
    // while a new one reads 2027.
    clock_->advance(3600);
    EXPECT_EQ(utility->getThisYear(), 2026);
    EXPECT_EQ(Utility().getThisYear(), 2027);
}

TEST_F(UtilityTest, TheCountdownTicksOnTheRunLoopAndEndsWithoutItsTimer) {
    auto utility = Utility::sharedInstence();
    auto& loop = platform::RunLoop::main();
    utility->scheduledTimerWithTotalTime(120);
    loop.runFor(30);
    EXPECT_EQ(utility->mobileCodeTime(), 90u);
    // Kept so that the timer can still be asked after the helper has replaced it.
    auto first = utility->mobileCodeTimer();

    // Starting again while a countdown runs must end the old timer; with two of them alive the
    // time would fall twice as fast.
    utility->scheduledTimerWithTotalTime(120);
    EXPECT_FALSE(first->isValid());
    EXPECT_EQ(utility->mobileCodeTime(), 120u);
    auto timer = utility->mobileCodeTimer();
    // One tick short of the end: 1 is left and the timer is still valid. The next second brings
    // zero, and the helper lets the timer go.
    loop.runFor(119);
    EXPECT_EQ(utility->mobileCodeTime(), 1u);
    EXPECT_TRUE(timer->isValid());
    loop.runFor(1);
    EXPECT_EQ(utility->mobileCodeTime(), 0u);
    EXPECT_EQ(utility->mobileCodeTimer(), nullptr);
    EXPECT_FALSE(timer->isValid());
    // No tick may follow the end, so the time stays at zero.
    loop.runFor(10);
    EXPECT_EQ(utility->mobileCodeTime(), 0u);

    // With nothing to count, no timer is made; zero and a negative total both read as zero.
    for (long long nothing : {0LL, -5LL}) {
        utility->scheduledTimerWithTotalTime(nothing);
        EXPECT_EQ(utility->mobileCodeTime(), 0u);
        EXPECT_EQ(utility->mobileCodeTimer(), nullptr);
    }
}

TEST_F(UtilityTest, AResetStopsTheCountdown) {
    auto utility = Utility::sharedInstence();
    utility->scheduledTimerWithTotalTime(120);
    auto timer = utility->mobileCodeTimer();
    // The test's own hold has to go first, or the helper would outlive the reset and its timer
    // with it.
    utility.reset();
    platform::SharedInstances::resetAll();
    EXPECT_FALSE(timer->isValid());
}

TEST_F(UtilityTest, TheAvatarAddressCarriesTheEscapedUserId) {
    platform::Settings::shared().set("personalCentre.address", "https://id.kelvo.example");
    EXPECT_EQ(Utility::avatarUrlWithString("u-42"),
              "https://id.kelvo.example/id/openaccount/sendphoto?uid=u-42");
    // An unescaped "&" or "=" in the id would read as a further parameter, so they are escaped
    // along with the space, the slash and the bytes of the non-ASCII character.
    EXPECT_EQ(Utility::avatarUrlWithString("a&b=c d/张"),
              "https://id.kelvo.example/id/openaccount/sendphoto?uid=a%26b%3Dc%20d%2F%E5%BC%A0");
}

TEST_F(UtilityTest, AnAvatarPathJoinsTheHomeSiteWithItsUnsafeBytesEscaped) {
    platform::Settings::shared().set("homeSite.address", "https://home.kelvo.example");
    // The path is treated as not yet escaped, so "%" becomes "%25". "?" and "#" are escaped too
    // and cannot open a query or a fragment, while "/" and "=" stay. An empty path gives the site
    // with its closing slash.
    const std::pair<const char*, const char*> cases[] = {
        {"avatar/10001/middle_2.jpg", "https://home.kelvo.example/avatar/10001/middle_2.jpg"},
        {"", "https://home.kelvo.example/"},
        {"a b/头.jpg?x=1#f", "https://home.kelvo.example/a%20b/%E5%A4%B4.jpg%3Fx=1%23f"},
        {"50%;x", "https://home.kelvo.example/50%25%3Bx"},
        // A full address from the server stays whole.
        {"http://cdn.example/a.jpg", "http://cdn.example/a.jpg"},
    };
    for (const auto& [path, address] : cases) {
        EXPECT_EQ(Utility::iconUrlWithString(path), address) << path;
    }
}

// A null name, identify or app means that the parsed field must be null; a null linkType leaves
// the link unchecked.
struct JumpCase {
    const char* link;
    nlohmann::json name, identify, app;
    const char* linkType;  // the parsed link's type, or its whole address
};

TEST_F(UtilityTest, AppLinkForms) {
    // Fields are read as a key with a value in single quotes. Line feeds, tabs and outer spaces
    // are dropped, "&&" in app becomes "**", and the last of two equal keys wins. If the number of
    // keys differs from the number of values, as with an unclosed quote, no field is set at all.
    const JumpCase cases[] = {
        {"kib://jump?name='Class A'&id='inner'&link=' 3,12,5,77,Class A,Notice '", "Class A",
         "inner", nullptr, "3"},
        {"kib://jump?id='web'&link='http://kelvo.example/a?x=1&y=2'", nullptr, "web", nullptr,
         "http://kelvo.example/a?x=1&y=2"},
        {"kib://jump?id='app'&app='circle&&42'", nullptr, "app", "circle**42", nullptr},
        {"kib://jump?name='Cla\nss'&id='\tinner '", "Class", "inner", nullptr, nullptr},
        {"kib://jump?name='A'&name='B'", "B", nullptr, nullptr, nullptr},
        // A line break of another kind stops a field: the counts then differ.
        {"kib://jump?name='A\rB'&id='x'", nullptr, nullptr, nullptr, nullptr},
        {"kib://jump?name='A'&id='inner", nullptr, nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr, nullptr},
        {"'''''", nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto operation = Utility::parseJumpUrl(c.link);
        // Even empty or broken links give an operation, so callers get empty fields and not a null
        // pointer.
        ASSERT_NE(operation, nullptr);
        EXPECT_EQ(operation->name(), c.name) << c.link;
        EXPECT_EQ(operation->identify(), c.identify) << c.link;
        EXPECT_EQ(operation->app(), c.app) << c.link;
        if (!c.linkType) continue;
        ASSERT_NE(operation->link(), nullptr) << c.link;
        const auto& link = *operation->link();
        // One column serves two kinds of link: "3" is matched as the type of a comma list, the web
        // link as its whole address.
        EXPECT_TRUE(link.type() == c.linkType || link.linkUrl() == c.linkType) << c.link;
    }
}

TEST_F(UtilityTest, AppLinkFieldsAreLoggedAndAMismatchIsReported) {
    {
        // Each capture lives in its own block, so the second one does not hold the lines of the
        // first.
        LogCapture log;
        // The apostrophe inside the value ends it early, which leaves "it".
        Utility::parseJumpUrl("kib://x?a='it's'");
        // The model then reports "a" as a key it does not know.
        auto texts = log.texts();
        // Cuts off what the model logs afterwards. Were there fewer than two lines, the padding of
        // empty texts would fail the comparison.
        texts.resize(2);
        EXPECT_EQ(texts, (std::vector<std::string>{"a", "it"}));
    }
    {
        LogCapture log;
        auto operation = Utility::parseJumpUrl("kib://jump?name='A'&id='inner");
        const auto texts = log.texts();
        // The keys are logged first, then the values. Two keys against one value is the mismatch
        // that the last line reports, and it leaves even the complete name field unused.
        EXPECT_EQ(texts, (std::vector<std::string>{"name", "id", "A",
                                                   "regularExpress has some problems......"}));
        EXPECT_TRUE(operation->identify().is_null());
    }
}

class UtilityCookieTest : public UtilityTest {
  protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // The setting is a JSON array in text form; a later test shows what a plain name does.
        platform::Settings::shared().set("web.cookieHosts", R"(["kelvo.example", "127.0.0.1"])");
        // As the sign-on's arrival at the gateway host left them.
        ASSERT_TRUE(KibLoginCookies::store({cookie("JSESSIONID", "j-1", "gw.kelvo.example"),
                                            cookie("session_key", "s-2", "gw.kelvo.example")},
                                           "http://gw.kelvo.example/external-session/60001"));
    }
    static platform::net::Cookie cookie(std::string name, std::string value, std::string domain,
                                        std::string path = "/") {
        platform::net::Cookie made{std::move(name), std::move(value), std::move(domain),
                                   std::move(path)};
        return made;
    }
    // Gives the Cookie header the helper puts on a request, or nothing if there is none. The call
    // also leaves copies in the shared cookie storage, which several tests look at afterwards.
    static std::optional<std::string> cookieOf(const std::string& url) {
        return Utility::addCookiesForUrlString(url).allHTTPHeaderFields.find("Cookie");
    }
};

TEST_F(UtilityCookieTest, LoginCookiesGoOnlyToTheOrganisationsHosts) {
    struct Case {
        const char* url;
        bool own;
    };
    // Subdomains count as own, and neither letter case nor port matters. A name that merely begins
    // or ends with the same letters, such as "notkelvo.example", does not count, nor does a scheme
    // other than http or https.
    const Case cases[] = {
        {"http://kelvo.example/home", true},       {"https://m.KELVO.example:8443/a?b=1", true},
        {"http://127.0.0.1:18080/page", true},     {"http://evil.example/home", false},
        {"http://kelvo.example.evil.com/", false}, {"http://notkelvo.example/", false},
        {"kib://kelvo.example/", false},           {"not an address", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::isOrganisationHost(c.url), c.own) << c.url;
        // The session key only ever over https.
        const bool secure = std::string_view(c.url).starts_with("https:");
        EXPECT_EQ(cookieOf(c.url),
                  c.own ? std::optional<std::string>(secure ? "JSESSIONID=j-1; session_key=s-2"
                                                            : "JSESSIONID=j-1")
                        : std::nullopt)
            << c.url;
    }
    // The foreign hosts never got a copy stored for them either.
    for (const auto& cookie : platform::net::CookieStorage::shared()->cookies()) {
        EXPECT_TRUE(cookie.domain == "kelvo.example" || cookie.domain == "m.kelvo.example" ||
                    cookie.domain == "127.0.0.1")
            << cookie.domain;
    }
}

// Each kept cookie goes back with its own path, expiry and flags: a Secure one never over
// http, one of a path only below it, another site's cookie only to that site, an expired one
// nowhere; the login list itself is never in the user defaults.
TEST_F(UtilityCookieTest, EachLoginCookieKeepsItsOwnScopeAndFlags) {
    const std::string arrival = "https://gw.kelvo.example/external-session/60001";
    auto secure = cookie("session_key", "s-3", "gw.kelvo.example");
    secure.secure = true;
    secure.httpOnly = true;
    auto casOnly = cookie("CASTGC", "tgc-4", "sso.kelvo.example", "/cas");
    casOnly.secure = true;
    auto gone = cookie("old", "o-5", "gw.kelvo.example");
    // One second before the virtual clock, so the cookie has already expired.
    gone.expiresDate = platform::RunLoop::main().now() - 1;
    // The foreign and the expired cookie do not make storing fail; they are held back when a
    // request is built.
    ASSERT_TRUE(
        KibLoginCookies::store({cookie("remoteuser", "zhangwei", "gw.kelvo.example"), secure,
                                casOnly, gone, cookie("tracker", "t-6", "evil.example")},
                               arrival));
    struct Case {
        const char* url;
        std::optional<std::string> sent;
    } cases[] = {
        {"http://kelvo.example/home", "remoteuser=zhangwei"},
        {"https://kelvo.example/home", "remoteuser=zhangwei; session_key=s-3"},
        {"https://sso.kelvo.example/cas/login",
         "CASTGC=tgc-4; remoteuser=zhangwei; session_key=s-3"},
        {"http://sso.kelvo.example/cas/login", "remoteuser=zhangwei"},
        {"https://sso.kelvo.example/other", "remoteuser=zhangwei; session_key=s-3"},
        {"http://evil.example/", std::nullopt},
    };
    for (const auto& c : cases) {
        // Copies left by the row before would otherwise ride along and hide a missing or wrong
        // cookie.
        platform::net::CookieStorage::shared()->deleteAllCookies();
        EXPECT_EQ(cookieOf(c.url), c.sent) << c.url;
    }
    for (const auto& stored : platform::net::CookieStorage::shared()->cookies()) {
        EXPECT_NE(stored.name, "tracker");
    }
    platform::net::CookieStorage::shared()->deleteAllCookies();
    cookieOf("https://kelvo.example/");
    for (const auto& stored : platform::net::CookieStorage::shared()->cookies()) {
        // The copy in the storage must keep both flags, or page scripts could read it and the
        // storage could send it over http.
        if (stored.name == "session_key") EXPECT_TRUE(stored.httpOnly && stored.secure);
    }
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey("LoginCookies"));
}

// The arrival host set the session key without Secure, over http: no organisation host gets it
// over http, neither in a request nor from the copy the web views' storage keeps.
TEST_F(UtilityCookieTest, TheSessionKeyNeverGoesToAnOrganisationHostOverHttp) {
    auto& storage = *platform::net::CookieStorage::shared();
    for (const char* url : {"http://kelvo.example/home", "http://127.0.0.1:18080/page"}) {
        storage.deleteAllCookies();
        const auto sent = cookieOf(url).value_or("");
        EXPECT_EQ(sent.find("session_key"), std::string::npos) << url;
        // Asks the storage directly, since web views send from there without going through the
        // helper.
        EXPECT_EQ(storage.cookieHeaderForURL(url).value_or("").find("s-2"), std::string::npos)
            << url;
        for (const auto& cookie : KibLoginCookies::forOrganisationUrl(url, 0)) {
            EXPECT_NE(cookie.name, "session_key") << url;
        }
    }
    const auto overHttps = KibLoginCookies::forOrganisationUrl("https://kelvo.example/home", 0);
    ASSERT_EQ(overHttps.size(), 2u);
    EXPECT_EQ(overHttps[1].name, "session_key");
    // The set-up stored this cookie without the Secure flag; the copy that is handed out carries
    // it all the same.
    EXPECT_TRUE(overHttps[1].secure);
}

TEST_F(UtilityCookieTest, WithoutConfiguredHostsNoLoginCookieLeaves) {
    // A bare name is not a JSON array, so no host counts as own and the login cookies stay back.
    // The request itself is still built, just without them.
    platform::Settings::shared().set("web.cookieHosts", "kelvo.example");
    EXPECT_EQ(cookieOf("http://kelvo.example/home"), std::nullopt);
    auto request = Utility::addCookiesForUrlString("http://kelvo.example/home");
    EXPECT_EQ(request.URL, "http://kelvo.example/home");
}

TEST_F(UtilityCookieTest, TheStoragesOwnCookiesStillRideAlong) {
    // With the kept login gone, any cookie sent below can only come from the storage.
    KibLoginCookies::remove();
    auto& storage = *platform::net::CookieStorage::shared();
    storage.setCookies(storage.cookiesFromSetCookieFields({"seen=1"}, "http://evil.example/"));
    EXPECT_EQ(cookieOf("http://evil.example/x"), "seen=1");
    // The cookie was set by the other host, so the storage does not offer it to this one, own host
    // or not.
    EXPECT_EQ(cookieOf("http://kelvo.example/x"), std::nullopt);
}

}  // namespace
