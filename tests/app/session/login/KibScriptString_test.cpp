/*
 * Checks the text quoting used when a value is written into a page by script. One test compares
 * the quoted text with a table; the other runs the built assignment in a script host and reads the
 * field back, counting form submits on the way.
 */
#include "app/session/login/KibScriptString.h"

#include <gtest/gtest.h>

#include "platform/web/HTMLDocument.h"
#include "platform/web/ScriptHost.h"

namespace {

TEST(KibScriptStringTest, EscapesWhatWouldEndTheString) {
    // The last row is the first two of the three UTF-8 bytes of U+2028. A sequence cut short must
    // come back unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"it's", "it\\'s"},
        {"back\\slash", "back\\\\slash"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"two\nlines\r", "two\\nlines\\r"},
        {"sep\u2028para\u2029", "sep\\u2028para\\u2029"},
        {"张伟", "张伟"},
        {"\xE2\x80", "\xE2\x80"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(KibScriptString::singleQuoted(text), escaped) << text;
    }
}

// Whatever the text, the assignment puts exactly that text into the field and nothing else runs.
TEST(KibScriptStringTest, AnAssignmentPutsTheTextIntoTheFieldAsItIs) {
    // Left unescaped, the third text would give value=('');document.forms[0].submit();(''), a
    // valid script that submits the form, which the submit counter would show.
    const std::string texts[] = {"zhangwei", "p'w\"d\\", "');document.forms[0].submit();('",
                                 "line\nbreak", "密码 1"};
    for (const auto& text : texts) {
        auto document =
            platform::HTMLDocument::parse("<form id=\"f\"><input id=\"pwd\" name=\"p\"></form>");
        platform::ScriptHost host;
        int submits = 0;
        host.setActions(
            {.submit = [&](platform::HTMLElement&, const platform::HTMLElement*) { ++submits; }});
        const auto assign = KibScriptString::assignValue("pwd", text);
        EXPECT_FALSE(host.evaluate(assign, document.get(), "https://sso.example/").exception)
            << assign;
        const auto read = host.evaluate("document.getElementById('pwd').value", document.get(),
                                        "https://sso.example/");
        EXPECT_EQ(read.value.evaluationText(), text);
        EXPECT_EQ(submits, 0);
    }
    EXPECT_EQ(KibScriptString::assignValue("uname", "a"),
              "document.getElementById('uname').value=('a')");
}

}  // namespace
