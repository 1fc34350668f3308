/*
 * Runs scripts through a ScriptHost directly, with no view, server or run loop. The fixture gives
 * the host a parsed document and callbacks that only record, so a test sees both the value a
 * script returns and the submits, alerts and navigations it causes. Within one test the
 * evaluations share a document and the page's globals, so later scripts see what earlier ones
 * left. Some work on a page's heap happens on the work queue, which those tests drain before they
 * check.
 */
#include "platform/web/ScriptHost.h"

#include <gtest/gtest.h>

#include "platform/foundation/WorkQueue.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/HTMLElement.h"

namespace platform {
namespace {

// The first form has an id and a different name, so a lookup by name can be told from one by id.
// The password field has no value attribute and must read as an empty string.
constexpr const char* kPage = R"(<html><head><title>Sign in</title></head><body>
<form id="f" name="ssoLoginForm" action="/login" method="post">
<input id="uname" name="username" value="anna"><input id="pwd" name="password" type="password">
<input type="checkbox" name="keep" id="keep"></form>
<form id="second"></form><a id="more" href="/more" target="_blank">More</a></body></html>)";

class ScriptHostTest : public ::testing::Test {
  protected:
    // The host changes nothing outside the page by itself: it calls these actions, and each one
    // notes its call in a list for the test to compare.
    void SetUp() override {
        document = HTMLDocument::parse(kPage);
        ScriptHost::Actions actions;
        actions.submit = [this](HTMLElement& form, const HTMLElement*) {
            // The form is noted by its id, so a form reached through its name ssoLoginForm appears
            // as "f".
            submitted.push_back(form.id());
        };
        actions.alert = [this](const std::string& message) { alerts.push_back(message); };
        actions.navigate = [this](const std::string& url, bool replace) {
            // A replacing navigation is marked by a prefix, so a plain assignment must appear as
            // the bare address.
            navigated.push_back(replace ? "replace " + url : url);
        };
        actions.cookie = [] { return std::string("a=1"); };
        host.setActions(actions);
    }

    // The address is the same for every call and includes a query, which document.URL has to give
    // back whole.
    ScriptOutcome eval(const std::string& script) {
        return host.evaluate(script, document.get(), "https://sso.example/cas/login?x=1");
    }

    ScriptHost host;
    std::shared_ptr<HTMLDocument> document;
    std::vector<std::string> submitted, alerts, navigated;
};

TEST_F(ScriptHostTest, EvaluatesTheFormsAppsUse) {
    // These two globals come from the app, not from a script of the page, yet must be reachable
    // both by bare name and through window.
    host.setGlobal("orvapp_share_title", ScriptValue::string("Shared"));
    host.setGlobal("JSKitOnClient", ScriptValue::object());
    // The cases run in order on one document and build on each other: the password reads empty, is
    // set, and then reads s3cr'et; the user name goes from anna to bob.
    struct Case {
        const char* script;
        const char* text;  // the older view's result text
        const char* type;  // typeof the value
    } cases[] = {
        {"document.getElementById('uname').value", "anna", "string"},
        {"document.getElementById('pwd').value", "", "string"},
        {"document.getElementById('pwd').value=('s3cr\\'et')", "s3cr'et", "string"},
        {"document.getElementById('pwd').value", "s3cr'et", "string"},
        {"document.getElementsByName('username')[0].value = \"bob\";", "bob", "string"},
        {"document.getElementById('uname').value", "bob", "string"},
        {"document.getElementById('nothing')", "", "object"},
        {"document.title", "Sign in", "string"},
        {"document.title = 'Renamed'; document.title", "Renamed", "string"},
        {"document.forms.length", "2", "number"},
        {"document.forms[1].id", "second", "string"},
        {"document.forms['ssoLoginForm'].id", "f", "string"},
        {"typeof window.JSKitOnClient == 'object'", "true", "boolean"},
        {"typeof window.missing == 'object'", "false", "boolean"},
        {"typeof missing", "undefined", "string"},
        {"typeof ssoLoginForm", "object", "string"},
        {"orvapp_share_title", "Shared", "string"},
        {"window.orvapp_share_title", "Shared", "string"},
        {"window.orvapp_share_link", "", "undefined"},
        {"document.getElementById('keep').checked = true", "true", "boolean"},
        {"document.URL", "https://sso.example/cas/login?x=1", "string"},
        {"document.cookie", "a=1", "string"},
        {"window.x = 5; x", "5", "number"},
        {"document.getElementById('more').getAttribute('target')", "_blank", "string"},
        {"document.getElementById('more').setAttribute('target',''); "
         "document.getElementById('more').target",
         "", "string"},
        {"'\\u4E2D\\u6587'", "中文", "string"},
    };
    for (const auto& c : cases) {
        auto outcome = eval(c.script);
        EXPECT_FALSE(outcome.exception) << c.script << ": " << outcome.exception.value_or("");
        // The text alone cannot tell null, undefined and an empty string apart, since all three
        // give "". The type beside it does: a missing element is "object", a missing window
        // property "undefined".
        EXPECT_EQ(outcome.value.evaluationText(), c.text) << c.script;
        EXPECT_EQ(outcome.value.typeOf(), c.type) << c.script;
    }
    // The writes must have reached the document itself, not just the script's view of it.
    EXPECT_EQ(document->elementById("uname")->value(), "bob");
    EXPECT_TRUE(document->elementById("keep")->isChecked());
}

TEST_F(ScriptHostTest, FormsAreSubmittedOnceTheScriptHasEnded) {
    // One form is reached by index, by id, by its bare name and through window. The script with a
    // javascript: prefix runs as if the prefix were not there.
    struct Case {
        const char* script;
        const char* form;
    } cases[] = {
        {"document.forms[0].submit()", "f"},
        {"document.getElementById('second').submit();", "second"},
        {"javascript:ssoLoginForm.submit()", "f"},
        {"window.ssoLoginForm.submit()", "f"},
    };
    for (const auto& c : cases) {
        submitted.clear();
        auto outcome = eval(c.script);
        EXPECT_FALSE(outcome.exception) << c.script;
        EXPECT_TRUE(outcome.value.isUndefined());
        EXPECT_EQ(submitted, std::vector<std::string>{c.form}) << c.script;
    }
    // A script that fails on the way submits nothing.
    submitted.clear();
    // submit() is called before the error is raised. As the form is sent only after the script has
    // ended well, the failure drops it.
    EXPECT_TRUE(eval("document.forms[0].submit(); nothing.value").exception);
    EXPECT_TRUE(submitted.empty());
}

TEST_F(ScriptHostTest, CallsOfThePagesFunctionsAreRecorded) {
    host.setGlobal("JSKitOnClient", ScriptValue::object());
    eval("leave_page()");
    eval("callback({\"result\":\"-2\"})");
    eval("JSKitOnClient.preGetMobile('a', 2)");
    eval("alert('hello')");
    // Four scripts but three calls: alert goes to its action and is not recorded as a call of the
    // page's, while scripts() below counts all four.
    ASSERT_EQ(host.calls().size(), 3u);
    EXPECT_EQ(host.calls()[0].function, "leave_page");
    EXPECT_TRUE(host.calls()[0].arguments.empty());
    // An object argument is kept in a form whose text is its JSON.
    EXPECT_EQ(host.calls()[1].arguments[0].text(), "{\"result\":\"-2\"}");
    EXPECT_EQ(host.calls()[2].function, "JSKitOnClient.preGetMobile");
    EXPECT_EQ(host.calls()[2].arguments[1].toString(), "2");
    EXPECT_EQ(alerts, std::vector<std::string>{"hello"});
    EXPECT_EQ(host.scripts().size(), 4u);
}

TEST_F(ScriptHostTest, AssigningTheLocationNavigates) {
    // Setting href and setting location itself both navigate. The address is handed on as written:
    // the relative one is not resolved here, and neither is marked as a replacement.
    eval("window.location.href = '/next'");
    eval("location = 'kib://home'");
    EXPECT_EQ(navigated, (std::vector<std::string>{"/next", "kib://home"}));
}

TEST_F(ScriptHostTest, WhatItDoesNotUnderstandRaisesInsteadOfGuessing) {
    // The last two cases nest 100000 levels deep, to check that the parser gives up with a
    // RangeError before such depth exhausts the stack. document.title() fails because the title is
    // a string and cannot be called.
    struct Case {
        std::string script;
        const char* starts;
    } cases[] = {
        {"orvapp_share_title", "ReferenceError"},
        {"document.getElementById('nothing').value", "TypeError"},
        {"'unterminated", "SyntaxError"},
        {"document.title()", "TypeError"},
        {"1 +", "SyntaxError"},
        {"((((", "SyntaxError"},
        {std::string(100000, '('), "RangeError"},
        {std::string(100000, '!'), "RangeError"},
    };
    for (const auto& c : cases) {
        auto outcome = eval(c.script);
        // Only the first 40 characters are printed, since two of the scripts are very long.
        ASSERT_TRUE(outcome.exception) << c.script.substr(0, 40);
        EXPECT_TRUE(outcome.exception->starts_with(c.starts))
            << c.script << ": " << *outcome.exception;
        EXPECT_EQ(outcome.value.evaluationText(), "");
    }
}

// A plain name is answered without running it when the page lacks it: whatever the page has or
// lacks, the name reads as the same name in parentheses, which always runs.
TEST_F(ScriptHostTest, APlainNameReadsAsTheEngineReadsIt) {
    host.setGlobal("orvapp_share_link", ScriptValue::string("Shared"));
    // A variable and a function left by an earlier script have to be found by the later lookups.
    eval("var late = 3; function later() {}");
    // The list mixes names the page lacks, one of them with spaces around it, with app globals,
    // forms and inputs reached by name or id, names the global object inherits such as toString,
    // and words like this, true and null that look like names but are not variables.
    const char* names[] = {"orvapp_share_title",
                           " orvapp_share_img ",
                           "orvapp_share_link",
                           "late",
                           "later",
                           "ssoLoginForm",
                           "uname",
                           "document",
                           "undefined",
                           "NaN",
                           "toString",
                           "constructor",
                           "this",
                           "true",
                           "null",
                           "$",
                           "_missing1",
                           "JSKitOnClient"};
    for (const char* name : names) {
        const auto bare = eval(name);
        const auto enclosed = eval(std::string("(") + name + ")");
        // Exception, text, type and host mark are all compared, so the quick answer cannot differ
        // from the real one in any of them.
        EXPECT_EQ(bare.exception, enclosed.exception) << name;
        EXPECT_EQ(bare.value.evaluationText(), enclosed.value.evaluationText()) << name;
        EXPECT_EQ(bare.value.typeOf(), enclosed.value.typeOf()) << name;
        EXPECT_EQ(bare.hostObject, enclosed.hostObject) << name;
    }
    // Fixes the exact wording, so a changed engine message would be noticed here even if both ways
    // changed together.
    EXPECT_EQ(eval("orvapp_share_title").exception,
              "ReferenceError: identifier 'orvapp_share_title' undefined");
    // A script that is no plain name still runs.
    EXPECT_TRUE(eval("if").exception->starts_with("SyntaxError"));
    // The name was missing a moment ago. Once a script assigns it the value must be found, so an
    // earlier "undefined" answer may not be remembered.
    EXPECT_EQ(eval("orvapp_share_title = 1; orvapp_share_title").value.evaluationText(), "1");
    EXPECT_EQ(eval("orvapp_share_title").value.evaluationText(), "1");
}

// What a page's script left to run when its heap ends (a finalizer) finds no page to touch once
// the page has gone, and is out of time at once instead of holding the main thread.
TEST_F(ScriptHostTest, WhatAPageLeftToRunAtItsEndFindsThePageGone) {
    // A Duktape finalizer runs when its object is freed or the heap is destroyed. The variables
    // keep both objects alive, so the finalizers wait for the end of the heap: one tries to change
    // the page, the other loops for ever.
    const auto outcome = eval(
        "var touches = {}, spins = {};"
        "Duktape.fin(touches, function () { document.title = 'late'; alert('late'); });"
        "Duktape.fin(spins, function () { for (;;) {} }); 1");
    ASSERT_FALSE(outcome.exception) << *outcome.exception;
    // Called without a document, this leaves the host with no page and gives up the old heap.
    host.pageChanged();
    // The heap is torn down on the work queue.
    WorkQueue::drainAll();
    // Title and alerts are untouched, so the first finalizer had no effect on the page. Getting
    // here at all shows that the endless one was cut short, since the drain waits for the work.
    EXPECT_EQ(document->title(), "Sign in");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ScriptHostTest, AHeapMadeAheadServesItsPageAsOneMadeThen) {
    // typeof leftOver is asked before and after the variable is set, so a heap shared between the
    // pages would show in the second page's first answer.
    const char* scripts[] = {
        "typeof ssoLoginForm",
        "ssoLoginForm.id",
        "more.href",
        "window.second.id",
        "document.forms.length",
        "navigator.userAgent.length > 0",
        "typeof leftOver",
        "var leftOver = 1; leftOver",
        "typeof leftOver",
    };
    // Two pages in turn: each in a host of its own (its heap made when the page comes), or both
    // in one host whose heaps are made ahead.
    auto texts = [&](bool ahead) {
        std::vector<std::string> out;
        ScriptHost kept;
        for (int page = 0; page < 2; ++page) {
            ScriptHost once;
            // once is new in each round, so its heap holds nothing from the page before; kept
            // lives through both rounds and has to drop the old page itself.
            ScriptHost& pages = ahead ? kept : once;
            if (ahead) {
                // The order matters: the old page is given up first, then a new context is
                // prepared, and the drain lets the queued work finish before the first script asks
                // for it.
                pages.pageChanged();
                pages.prepareContext();
                WorkQueue::drainAll();
            }
            for (const char* script : scripts) {
                auto outcome = pages.evaluate(script, document.get(), "https://sso.example/a");
                // A failure is stored as its message, so both ways must also fail alike.
                out.push_back(outcome.exception.value_or(outcome.value.evaluationText()));
            }
        }
        return out;
    };
    const auto ahead = texts(true);
    EXPECT_EQ(ahead, texts(false));
    // Nothing the first page defined is seen by the second.
    ASSERT_EQ(ahead.size(), 2 * std::size(scripts));
    // There are nine scripts, so index 9 is the second page's first answer and shows that the form
    // is reachable there by name. Index 15 is its first typeof leftOver, still "undefined"
    // although the first page had set the variable to 1.
    EXPECT_EQ(ahead[std::size(scripts)], "object");
    EXPECT_EQ(ahead[std::size(scripts) + 6], "undefined");
}

TEST_F(ScriptHostTest, FixedAnswersWinAndTheHostWorksWithoutAPage) {
    // The answer is registered with spaces around the script and still matches it without them. It
    // wins over the page's real value, "anna".
    host.setAnswer(" document.getElementById('uname').value ", ScriptValue::string("fixed"));
    EXPECT_EQ(eval("document.getElementById('uname').value").value.text(), "fixed");
    // Without a document the title reads as empty, but the list of forms has no first entry, so
    // calling submit() on it raises an error.
    auto empty = host.evaluate("document.title", nullptr, "about:blank");
    EXPECT_EQ(empty.value.evaluationText(), "");
    EXPECT_TRUE(host.evaluate("document.forms[0].submit()", nullptr, "").exception);
}

TEST_F(ScriptHostTest, AnswersAndGlobalsCanBeForSomePagesOnly) {
    // One global gets three values: for any page, for a host, and for a host with a path. The
    // fixed answer is bound to a path alone and fits it on any host.
    host.setGlobal("orvapp_share_title", ScriptValue::string("any"));
    host.setGlobal("orvapp_share_title", ScriptValue::string("site"), "sso.example");
    host.setGlobal("orvapp_share_title", ScriptValue::string("login"), "sso.example/cas/login");
    host.setAnswer("document.title", ScriptValue::string("fixed"), "/other");
    struct Case {
        const char* url;
        const char* title;
        const char* docTitle;
    } cases[] = {
        {"https://sso.example/cas/login?x=1", "login", "Sign in"},
        {"https://sso.example/home", "site", "Sign in"},
        {"http://elsewhere/other", "any", "fixed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host.evaluate("orvapp_share_title", document.get(), c.url).value.text(), c.title);
        EXPECT_EQ(host.evaluate("document.title", document.get(), c.url).value.text(), c.docTitle);
    }
    // Removing by name alone takes away the values bound to pages too; otherwise this address
    // would still read "login".
    host.removeGlobal("orvapp_share_title");
    EXPECT_TRUE(eval("orvapp_share_title").exception);
}

TEST_F(ScriptHostTest, DomObjectsAreMarkedAsHostObjects) {
    // The mark tells a DOM object from plain data. A form's text is only a type name, while the
    // title is an ordinary string even though it was read from the document.
    EXPECT_TRUE(eval("document.forms[0]").hostObject);
    EXPECT_EQ(eval("document.forms[0]").value.evaluationText(), "[object HTMLFormElement]");
    EXPECT_FALSE(eval("document.title").hostObject);
}

}  // namespace
}  // namespace platform
