/*
 * Checks the reader that picks out scripts made up solely of var declarations with literal values,
 * and the globals a host offers from a page's inline scripts. The reader gives the names and
 * values in the order written, or no result at all for any other script.
 */
#include "platform/web/ScriptDeclarations.h"

#include <gtest/gtest.h>

#include "platform/web/HTMLDocument.h"
#include "platform/web/ScriptHost.h"

namespace platform {
namespace {

TEST(ScriptDeclarationsTest, OnlyScriptsOfPlainDeclarationsDeclare) {
    struct Case {
        const char* script;
        bool declares;
        std::vector<std::pair<std::string, std::string>> globals;  // name, value as text
    };
    // An empty script or bare semicolons still declare, with an empty list, which differs from no
    // result. A call after a valid declaration rejects the whole script, so a caller does not get
    // half of it. Declarations need a semicolon between them, but the last one may go without.
    const Case cases[] = {
        {"var a = 'x';", true, {{"a", "x"}}},
        {"var a = \"x\"; var b = 2\n;var c = true; var d = null",
         true,
         {{"a", "x"}, {"b", "2"}, {"c", "true"}, {"d", "null"}}},
        {";;", true, {}},
        {"", true, {}},
        {"var a = 'it\\'s';", true, {{"a", "it's"}}},
        {"var a = b;", false, {}},
        {"var a;", false, {}},
        {"var a = 'x'; alert('hi');", false, {}},
        {"a = 'x';", false, {}},
        {"var a = 'x' var b = 'y';", false, {}},
        {"var a = f('x');", false, {}},
        {"var a = 'unterminated", false, {}},
        {"var = 'x';", false, {}},
        {"var a = ", false, {}},
        {"var a = {\"k\": 1};", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto read = ScriptDeclarations::read(c.script);
        ASSERT_EQ(read.has_value(), c.declares);
        // For a rejected script the check above was all there is to compare.
        if (!read) continue;
        ASSERT_EQ(read->size(), c.globals.size());
        for (std::size_t i = 0; i < c.globals.size(); ++i) {
            EXPECT_EQ((*read)[i].first, c.globals[i].first);
            EXPECT_EQ((*read)[i].second.toString(), c.globals[i].second);
        }
    }
}

TEST(ScriptDeclarationsTest, APageShownDeclaresItsInlineGlobalsAndDropsItsPredecessors) {
    // The title is declared twice and the later value must win; text inside an element with a src
    // does not count.
    auto first = HTMLDocument::parse(
        "<html><head><script>var orvapp_share_title = '标题';</script>"
        "<script src=\"/x.js\">var fromFile = 'no';</script>"
        "<script>var mixed = 'no'; run();</script></head>"
        "<body><script>var orvapp_share_title = '后来'; var late = 1;</script></body></html>");
    ScriptHost host;
    host.pageChanged(first.get());
    EXPECT_EQ(host.global("orvapp_share_title")->toString(), "后来");
    EXPECT_EQ(host.global("late")->toString(), "1");
    EXPECT_FALSE(host.global("fromFile"));
    EXPECT_FALSE(host.global("mixed"));
    EXPECT_EQ(host.evaluate("orvapp_share_title", first.get(), "http://h/").value.toString(),
              "后来");

    auto second = HTMLDocument::parse("<html><body>nothing</body></html>");
    // A page without scripts still replaces the globals of the one before.
    host.pageChanged(second.get());
    EXPECT_FALSE(host.global("orvapp_share_title"));
    EXPECT_TRUE(host.evaluate("orvapp_share_title", second.get(), "http://h/").exception);
}

}  // namespace
}  // namespace platform
