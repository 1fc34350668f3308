/*
 * Checks the path from HTML text to what a user reads and what a form sends. Entity decoding is
 * tested alone; the other tests parse a page into a document, then look up elements, build a form
 * submission or turn the tree into lines of text. One login page serves several of them, each
 * parsing its own copy, so a value set on a control in one test doesn't reach the next. Malformed
 * and very deeply nested markup has to give a usable document as well.
 */
#include "platform/web/HTMLDocument.h"

#include <gtest/gtest.h>

#include "platform/web/HTMLEntities.h"
#include "platform/web/HTMLForm.h"
#include "platform/web/HTMLText.h"

namespace platform {
namespace {

// Zero, a surrogate (D800) and a number past 10FFFF each decode to the replacement character, EF
// BF BD in UTF-8. An unknown name, a missing semicolon or bad digits leave the text exactly as
// written.
TEST(HTMLEntitiesTest, DecodesReferencesAndKeepsWhatNamesNothing) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a &amp; b", "a & b"},
        {"&lt;p&gt;", "<p>"},
        {"&#39;&#x27;&quot;", "''\""},
        {"&#x4E2D;&#25991;", "中文"},
        {"&#0;&#xD800;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&nosuch; & &;", "&nosuch; & &;"},
        {"&amp", "&amp"},
        {"&#xZZ;", "&#xZZ;"},
        {"&copy;&nbsp;", "\xC2\xA9\xC2\xA0"},
    };
    for (const auto& c : cases) EXPECT_EQ(HTMLEntities::decode(c.in), c.out) << c.in;
}

// Packs in the awkward cases: tags inside a script, an option left unclosed, a line break right
// after the textarea tag, a disabled field, and a link inside a comment.
constexpr const char* kLoginPage = R"(<!DOCTYPE html>
<html><head><title> 统一 &amp; 登录 </title>
<script>var x = "<b>not a tag</b>"; if (a < b) {}</script>
<style>p { color: red }</style></head>
<body>
<h1>Welcome</h1><p>Please sign in<br>below.
<form id="f" name="ssoLoginForm" action="/cas/login?x=1" method="post">
  <input id="uname" name="username" value="old &quot;name&quot;">
  <input id="pwd" name="password" type="PASSWORD">
  <input type="hidden" name="lt" value="LT-1">
  <input type="checkbox" name="remember" checked>
  <input type="checkbox" name="other" value="x">
  <select name="lang"><option value="zh">中文<option selected>English</select>
  <textarea name="note">
line one</textarea>
  <input type="submit" name="go" value="登录">
  <input name="off" value="1" disabled>
</form>
<a href="/forgot">Forgot <b>password</b>?</a>
<a href="/help" target="_blank"><img alt="Help"></a>
<!-- <a href="/hidden">no</a> -->
</body></html>)";

TEST(HTMLDocumentTest, ReadsTitleFormsLinksAndControlValues) {
    auto doc = HTMLDocument::parse(kLoginPage);
    EXPECT_EQ(doc->title(), "统一 & 登录");

    auto* uname = doc->elementById("uname");
    ASSERT_NE(uname, nullptr);
    EXPECT_EQ(uname->value(), "old \"name\"");
    // The page writes the type in capitals, so the control type is brought to lower case.
    EXPECT_EQ(doc->elementById("pwd")->controlType(), "password");
    ASSERT_EQ(doc->elementsByName("lang").size(), 1u);
    // The selected option has no value attribute, so its text stands in for one.
    EXPECT_EQ(doc->elementsByName("lang")[0]->value(), "English");
    // The line break directly after the opening tag is not part of the value.
    EXPECT_EQ(doc->elementsByName("note")[0]->value(), "line one");

    auto forms = doc->forms();
    ASSERT_EQ(forms.size(), 1u);
    HTMLForm form(*forms[0]);
    // Counts the hidden, unchecked and disabled controls and the submit button too. What gets sent
    // is decided later, by submission().
    EXPECT_EQ(form.controls().size(), 9u);

    auto links = doc->links();
    // The link inside the comment doesn't count.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].href, "/forgot");
    EXPECT_EQ(links[0].text, "Forgot password?");
    EXPECT_EQ(links[1].text, "Help");
    EXPECT_EQ(links[1].target, "_blank");
}

TEST(HTMLDocumentTest, SubmissionFollowsTheBrowsersRules) {
    auto doc = HTMLDocument::parse(kLoginPage);
    doc->elementById("pwd")->setValue("p&ss word");
    HTMLForm form(*doc->forms()[0]);

    // With no button given, "go" is left out, as are the unchecked "other" and the disabled "off".
    // "remember" has no value attribute and sends "on". The action starts with a slash, so it
    // replaces the page's path and its query, and service=a disappears.
    auto byScript = form.submission("https://sso.example/cas/login?service=a", nullptr);
    ASSERT_TRUE(byScript);
    EXPECT_EQ(byScript->method, "POST");
    EXPECT_EQ(byScript->url, "https://sso.example/cas/login?x=1");
    EXPECT_EQ(byScript->body,
              "username=old+%22name%22&password=p%26ss+word&lt=LT-1&remember=on&lang=English&"
              "note=line+one");

    auto byButton = form.submission("https://sso.example/", form.defaultButton());
    EXPECT_TRUE(byButton->body.ends_with("&note=line+one&go=%E7%99%BB%E5%BD%95")) << byButton->body;
}

TEST(HTMLDocumentTest, GetFormsPutTheFieldsInTheQuery) {
    auto doc = HTMLDocument::parse(
        "<form action='search?old=1#top'><input name=q value='a b'><select name=s></select>"
        "<input type=radio name=r value=1><input type=radio name=r value=2 checked></form>");
    HTMLForm form(*doc->forms()[0]);
    auto sent = form.submission("http://h/dir/page", nullptr);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "GET");
    // "search" resolves against /dir/, and the fields replace the action's own query, so old=1 and
    // #top are gone. The select has no options and sends nothing; of the two radios, the checked
    // one sends r=2.
    EXPECT_EQ(sent->url, "http://h/dir/search?q=a+b&r=2");
    EXPECT_TRUE(sent->body.empty());
}

TEST(HTMLDocumentTest, ToleratesBrokenMarkup) {
    // A "<" that can't begin a tag stays as text, while a tag cut off by the end of input is
    // dropped. Block elements start a new line; inline ones run on, even when closed out of order.
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>one<p>two", "one\ntwo"},
        {"a < b and c<3", "a < b and c<3"},
        {"<div>x</span></div>y", "x\ny"},
        {"<b>bold<i>both</b>after", "boldbothafter"},
        {"<p>cut <a href='x", "cut"},
        {"<ul><li>a<li>b</ul>", "a\nb"},
        {"<script>document.write('<p>no</p>')", ""},
        {"<p title=\"unterminated>text", ""},
        {"", ""},
        {"<<>>", "<<>>"},
    };
    for (const auto& c : cases) {
        auto doc = HTMLDocument::parse(c.html);
        std::string joined;
        for (const auto& line : HTMLText::visibleLines(*doc))
            joined += (joined.empty() ? "" : "\n") + line;
        EXPECT_EQ(joined, c.text) << c.html;
    }
}

TEST(HTMLDocumentTest, DeepNestingIsFlattenedNotRecursedInto) {
    std::string html;
    // None of these is ever closed, so a parser or tree walk that recursed once per level would go
    // 20,000 calls deep.
    for (int i = 0; i < 20000; ++i) html += "<div>";
    html += "deep<input name=q value=v>";
    auto doc = HTMLDocument::parse(html);
    EXPECT_EQ(HTMLText::visibleLines(*doc), std::vector<std::string>{"deep"});
    ASSERT_EQ(doc->elementsByName("q").size(), 1u);
    EXPECT_EQ(doc->elementsByName("q")[0]->value(), "v");
}

TEST(HTMLDocumentTest, ScreenLinesShowFieldsAndLinksInPlace) {
    auto doc = HTMLDocument::parse(kLoginPage);
    doc->elementById("pwd")->setValue("secret");
    // "secret" shows as six asterisks, one per character. The hidden "lt" field has no line, while
    // the disabled "off" is listed although a submission leaves it out.
    const std::vector<std::string> expected{
        "Welcome",
        "Please sign in",
        "below.",
        "<username: old \"name\">",
        "<password: ******>",
        "[x] remember",
        "[ ] other",
        "(lang: English)",
        "{note: line one}",
        "[登录]",
        "<off: 1>",
        "[link: Forgot password?]",
        "[link: Help]",
    };
    EXPECT_EQ(HTMLText::screenLines(*doc), expected);
}

}  // namespace
}  // namespace platform
