/*
 * Checks URL::parse through two tables. The first holds texts that must parse, each beside the
 * Parts its accessors should return; the second holds texts that must give no value at all.
 * Nothing is shared between rows or tests, so a new case needs only a new row.
 */
#include "platform/foundation/URL.h"

#include <gtest/gtest.h>

using platform::URL;

namespace {

struct Parts {
    std::string scheme;
    bool hasAuthority;
    std::optional<std::string> user;
    std::string host;
    std::optional<uint16_t> port;
    std::optional<uint16_t> effectivePort;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

}  // namespace

TEST(URLTest, SplitsAddressesIntoParts) {
    const std::pair<std::string, Parts> cases[] = {
        {"https://User@Example.COM:8443/a/b?x=1&y=%E4%B8%AD#frag",
         {"https", true, "User", "example.com", 8443, 8443, "/a/b", "x=1&y=%E4%B8%AD", "frag"}},
        {"HTTP://h", {"http", true, {}, "h", {}, 80, "", {}, {}}},
        {"https://h/", {"https", true, {}, "h", {}, 443, "/", {}, {}}},
        {"http://h:/p", {"http", true, {}, "h", {}, 80, "/p", {}, {}}},
        {"http://h?", {"http", true, {}, "h", {}, 80, "", "", {}}},
        {"http://[::1]:8080/x", {"http", true, {}, "[::1]", 8080, 8080, "/x", {}, {}}},
        {"http://a@b@h/", {"http", true, "a@b", "h", {}, 80, "/", {}, {}}},
        {"file:///tmp/a.html", {"file", true, {}, "", {}, {}, "/tmp/a.html", {}, {}}},
        {"about:blank", {"about", false, {}, "", {}, {}, "blank", {}, {}}},
        {"jscall:loginOut:%7B%220%22%3A%22a%22%7D",
         {"jscall", false, {}, "", {}, {}, "loginOut:%7B%220%22%3A%22a%22%7D", {}, {}}},
        {"kib://jump?name='Class%20A'&id='inner'",
         {"kib", true, {}, "jump", {}, {}, "", "name='Class%20A'&id='inner'", {}}},
        {"exam://*&*a*&*b", {"exam", true, {}, "*&*a*&*b", {}, {}, "", {}, {}}},
    };
    for (const auto& [text, want] : cases) {
        const auto url = URL::parse(text);
        // The lines below dereference the result, so a refused text has to end the test here.
        ASSERT_TRUE(url.has_value()) << text;
        EXPECT_EQ(url->absoluteString(), text);
        EXPECT_EQ(url->scheme(), want.scheme) << text;
        EXPECT_EQ(url->hasAuthority(), want.hasAuthority) << text;
        EXPECT_EQ(url->user(), want.user) << text;
        EXPECT_EQ(url->host(), want.host) << text;
        EXPECT_EQ(url->port(), want.port) << text;
        EXPECT_EQ(url->effectivePort(), want.effectivePort) << text;
        EXPECT_EQ(url->path(), want.path) << text;
        EXPECT_EQ(url->query(), want.query) << text;
        EXPECT_EQ(url->fragment(), want.fragment) << text;
    }
}

// Near misses of accepted forms are included: 99999 does not fit a 16-bit port, "%4" is an escape
// cut short, and a raw "中" is refused where its percent-encoded bytes pass in the table above.
TEST(URLTest, RefusesTextsThatAreNoURL) {
    const char* cases[] = {
        "",
        "no scheme",
        "://x",
        "1http://x",
        "ht tp://x",
        "http://a b",
        "http://h/中",
        "http://h:99999/",
        "http://h:8a/",
        "http://h:1:2/",
        "http://[::1/",
        "http://[zz]/",
        "http://[]/",
        "http://h/a[b]",
        "http://a]b/",
        "http://[::1]x/",
        "http://h/%zz",
        "http://h/%4",
        "http://h/#a#b",
        "http://h/\n",
        "http://h/\"",
        "http://h/{x}",
        "http://h/a|b",
        "http://h/a\\b",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(URL::parse(text).has_value()) << text;
    }
}
