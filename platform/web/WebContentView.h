#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"
#include "platform/web/WebPageLoader.h"
#include "platform/web/WebScriptContextDelegate.h"

namespace platform {

class HTMLElement;
class ScrollView;

// A navigation question and its answer, as a web view recorded it.
struct WebDecision {
    std::string URL;
    int navigationType = 0;  // in the view's own numbering
    bool mainFrame = true;
    bool allowed = false;
};

// What a person's step on a web page did, or why nothing was done.
struct WebActionResult {
    bool ok = false;
    std::string message;
};

// What both web views share: the loader and its page, the scroll view that holds the page, and
// what a person (the driver, the host) does on a page: fill a field, submit a form, follow a
// link, read it as text.
class WebContentView : public View, public WebPageLoaderClient {
  public:
    explicit WebContentView(const Rect& frame);
    ~WebContentView() override;

    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    WebPageLoader& loader() { return loader_; }
    const WebPageLoader& loader() const { return loader_; }

    // A field by its name or id: the text typed into it (cut to its maxlength), the option
    // chosen by value or text, a box checked ("off", "0", "false" or "" unchecks it). Of the
    // fields so named the first one shown is filled; a field the page does not show (hidden, or
    // inside an undisplayed element), a read-only or a disabled one is not.
    WebActionResult fillField(const std::string& nameOrId, const std::string& text);
    // The form named (name or id), else the one of the last filled field, else the page's
    // first; sent as its first submit button sends it.
    WebActionResult submitForm(const std::string& nameOrId = "");
    // The first link whose text is `text` (else whose address is).
    WebActionResult followLink(const std::string& text);
    // The first element showing `text` that a person can tap (one with a click handler, a
    // button, a link), tapped: its click handlers, then what it does.
    WebActionResult tapElement(const std::string& text);

    // Whether the pages' own scripts run (on by default); the app's evaluations always do.
    bool scriptsEnabled() const { return loader_.scriptsEnabled(); }
    void setScriptsEnabled(bool enabled) { loader_.setScriptsEnabled(enabled); }
    void setScriptContextDelegate(WeakRef<WebScriptContextDelegate> delegate) {
        scriptContextDelegate_ = std::move(delegate);
    }
    // The shown page's script context (null before a page).
    std::shared_ptr<ScriptContext> javaScriptContext() const;
    // "[web] title" (the address while the page has no title), then the page's screen lines
    // (see HTMLText; an element a script made tappable shows as a button); "(loading)" while a
    // load runs.
    std::vector<std::string> screenLines() const;

    // Test hooks: the page's scripts, the questions asked, every request sent, and a
    // navigation the page starts by itself (a script's link, an inner frame's load).
    ScriptHost& scriptHost() { return loader_.scriptHost(); }
    const std::vector<WebDecision>& decisions() const { return decisions_; }
    const std::vector<URLRequest>& sentRequests() const { return loader_.sentRequests(); }
    long pageStartsNavigation(const URLRequest& request, WebNavigationKind kind,
                              bool mainFrame = true);

  protected:
    void recordDecision(const WebNavigation& navigation, int type, bool allowed);
    void scriptContextCreated(const std::shared_ptr<ScriptContext>& context) override;

  private:
    HTMLElement* findField(const std::string& nameOrId) const;

    std::shared_ptr<ScrollView> scrollView_;
    WebPageLoader loader_;
    std::vector<WebDecision> decisions_;
    WeakRef<WebScriptContextDelegate> scriptContextDelegate_;
    // Found again when asked: the page's scripts may have taken it off the page.
    std::function<HTMLElement*()> lastFilledForm_;
    std::shared_ptr<WebPage> lastFilledPage_;
};

}  // namespace platform
