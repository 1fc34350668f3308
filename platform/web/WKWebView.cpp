/*
 * Turns the loader's callbacks into navigation and page-interface delegate calls, and the view's
 * load methods into loader calls. A load comes back as a number, which navigationFor maps to one
 * shared object that later callbacks look up again; finishing, failing or being refused drops the
 * entry. A second map remembers which loads have committed, so that a failure reaches the right
 * delegate method. Delegates are held weakly, and answers that may come later go through handlers
 * that outlive the call.
 */
#include "platform/web/WKWebView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"

namespace platform {

namespace {

// Only Other is mapped by name; the remaining kinds are carried over by number, so both
// enumerations must keep the same numbers for them.
WKNavigationType typeOf(WebNavigationKind kind) {
    return kind == WebNavigationKind::Other ? WKNavigationType::Other
                                            : static_cast<WKNavigationType>(kind);
}

}  // namespace

WKWebView::WKWebView(const Rect& frame, WKWebViewConfiguration configuration)
    : WebContentView(frame), configuration_(configuration) {
    setScriptsEnabled(configuration_.preferences.javaScriptEnabled);
}

// Number 0 stands for no navigation and gives null. Otherwise the first request creates the object
// and later ones return the same one, which lets a delegate compare the pointer it receives with
// what loadRequest returned. After forget, the same number would get a new object.
std::shared_ptr<WKNavigation> WKWebView::navigationFor(long identifier) {
    if (identifier == 0) return nullptr;
    auto& slot = navigations_[identifier];
    if (!slot) slot = std::make_shared<WKNavigation>(WKNavigation{identifier});
    return slot;
}

std::shared_ptr<WKNavigation> WKWebView::loadRequest(const URLRequest& request) {
    return navigationFor(loader().loadRequest(request));
}

std::shared_ptr<WKNavigation> WKWebView::loadHTMLString(const std::string& html,
                                                        const std::string& baseURL) {
    return navigationFor(loader().loadHTMLString(html, baseURL));
}

std::shared_ptr<WKNavigation> WKWebView::reload() {
    return navigationFor(loader().reload());
}

std::shared_ptr<WKNavigation> WKWebView::goBack() {
    return navigationFor(loader().goBack());
}

std::shared_ptr<WKNavigation> WKWebView::goForward() {
    return navigationFor(loader().goForward());
}

void WKWebView::decidePolicy(const WebNavigation& navigation, std::function<void(bool)> decide) {
    // A strong reference for the length of the call: the delegate may drop the last outside one,
    // and the view must not be destroyed while its own method runs. The other callbacks below do
    // the same.
    auto keep = sharedFrom(this);
    WKNavigationAction action;
    action.request = navigation.request;
    action.navigationType = typeOf(navigation.kind);
    if (navigation.hasTargetFrame)
        action.targetFrame = WKFrameInfo{navigation.targetsMainFrame, navigation.request};
    // Before a page is shown, the source frame keeps its empty request.
    if (auto page = loader().page()) action.sourceFrame.request = page->request;
    const bool opensNowhere = !navigation.hasTargetFrame;
    // The delegate may store the handler and answer later, so it holds the view weakly. If the
    // view is gone by then, decide is not called.
    WeakRef<WKWebView> weak(this);
    auto handler = [weak, navigation, decide, opensNowhere](WKNavigationActionPolicy policy) {
        auto view = weak.lock();
        if (!view) return;
        const bool allow = policy == WKNavigationActionPolicy::Allow;
        // Records the delegate's own answer, not the outcome: an allowed link without a target
        // frame is recorded as allowed, yet decide gets false on the next step.
        view->recordDecision(navigation, static_cast<int>(typeOf(navigation.kind)), allow);
        // Only a new window would show it, and this view opens none.
        decide(allow && !opensNowhere);
        // A navigation that does not go ahead is dropped from the map after decide has run; a
        // caller still holding the shared object keeps it.
        if (!allow || opensNowhere) view->forget(navigation.identifier);
    };
    if (auto listener = navigationDelegate()) {
        listener->webView_decidePolicyForNavigationAction(*this, action, handler);
    } else {
        handler(WKNavigationActionPolicy::Allow);
    }
}

void WKWebView::loadStarted(const WebNavigation& navigation) {
    auto keep = sharedFrom(this);
    // The delegate gets a raw pointer, and this local shared reference keeps the object alive
    // during the call.
    auto nav = navigationFor(navigation.identifier);
    if (auto listener = navigationDelegate())
        listener->webView_didStartProvisionalNavigation(*this, nav.get());
}

void WKWebView::loadCommitted(const WebNavigation& navigation) {
    auto keep = sharedFrom(this);
    // From here on, a failure of this navigation is reported as didFail and no longer as
    // didFailProvisional.
    committed_[navigation.identifier] = true;
    // Done before the delegate call, so the delegate already reads the new page's title.
    updateTitle();
    auto nav = navigationFor(navigation.identifier);
    if (auto listener = navigationDelegate())
        listener->webView_didCommitNavigation(*this, nav.get());
}

void WKWebView::loadFinished(const WebNavigation& navigation) {
    auto keep = sharedFrom(this);
    // Taken before forget, which would otherwise free the object the delegate is about to receive.
    // Both maps are cleared first, so a load started from the delegate finds no leftovers of this
    // one.
    auto nav = navigationFor(navigation.identifier);
    forget(navigation.identifier);
    committed_.erase(navigation.identifier);
    if (auto listener = navigationDelegate())
        listener->webView_didFinishNavigation(*this, nav.get());
}

void WKWebView::loadFailed(const WebNavigation& navigation, const WebError& error) {
    auto keep = sharedFrom(this);
    auto nav = navigationFor(navigation.identifier);
    // Must be read before the erase below, which removes the mark it looks for.
    const bool afterCommit = committed_.count(navigation.identifier) > 0;
    forget(navigation.identifier);
    committed_.erase(navigation.identifier);
    auto listener = navigationDelegate();
    if (!listener) return;
    if (afterCommit) {
        listener->webView_didFailNavigation(*this, nav.get(), error);
    } else {
        listener->webView_didFailProvisionalNavigation(*this, nav.get(), error);
    }
}

void WKWebView::progressChanged(double progress) {
    // Setting the value may run observers that release the view.
    auto keep = sharedFrom(this);
    progress_.set(progress);
}

void WKWebView::authenticate(const WebNavigation& navigation, const std::string& host,
                             std::function<void(bool)> answer) {
    auto keep = sharedFrom(this);
    auto listener = navigationDelegate();
    if (!listener) {
        answer(true);
        return;
    }
    URLAuthenticationChallenge challenge;
    challenge.protectionSpace.host = host;
    // When the address does not parse or yields no port, the challenge keeps its default of 443.
    if (auto url = URL::parse(navigation.request.URL)) {
        if (auto port = url->effectivePort()) challenge.protectionSpace.port = *port;
    }
    // Copies of the handler share this flag, so only the first answer counts, whichever copy gives
    // it. Use or default handling lets the load proceed; cancelling or rejecting the protection
    // space answers false.
    auto once = std::make_shared<bool>(false);
    listener->webView_didReceiveAuthenticationChallenge(
        *this, challenge, [answer, once](URLSessionAuthChallengeDisposition disposition) {
            if (*once) return;
            *once = true;
            answer(disposition == URLSessionAuthChallengeDisposition::UseCredential ||
                   disposition == URLSessionAuthChallengeDisposition::PerformDefaultHandling);
        });
}

WKFrameInfo WKWebView::shownFrame() const {
    WKFrameInfo frame;
    if (auto page = loader().page()) frame.request = page->request;
    return frame;
}

void WKWebView::scriptAlert(const std::string& message) {
    auto keep = sharedFrom(this);
    if (auto listener = UIDelegate()) {
        // The completion handler does nothing because the script does not wait for the panel to
        // close.
        listener->webView_runJavaScriptAlertPanelWithMessage(*this, message, shownFrame(), [] {});
    }
}

bool WKWebView::scriptConfirm(const std::string& message) {
    auto keep = sharedFrom(this);
    // Shared with the handler, which the delegate may keep after this method has returned. The
    // first answer wins: true followed by false stays true.
    auto answer = std::make_shared<std::optional<bool>>();
    if (auto listener = UIDelegate()) {
        listener->webView_runJavaScriptConfirmPanelWithMessage(*this, message, shownFrame(),
                                                               [answer](bool ok) {
                                                                   if (!*answer) *answer = ok;
                                                               });
    }
    const bool given = answer->value_or(false);
    *answer = false;  // a later answer comes too late
    return given;
}

std::optional<std::string> WKWebView::scriptPrompt(const std::string& message,
                                                   const std::string& value) {
    auto keep = sharedFrom(this);
    // The outer optional says whether an answer came, the inner one whether it holds text. A
    // dismissed panel therefore counts as an answer, and a later text cannot replace it. Once the
    // result is read, the outer one is filled, so late answers are ignored here too.
    auto answer = std::make_shared<std::optional<std::optional<std::string>>>();
    if (auto listener = UIDelegate()) {
        listener->webView_runJavaScriptTextInputPanelWithPrompt(
            *this, message, value, shownFrame(), [answer](const std::optional<std::string>& text) {
                if (!*answer) *answer = text;
            });
    }
    std::optional<std::string> given = answer->value_or(std::nullopt);
    *answer = std::optional<std::string>();
    return given;
}

// Without a document the title becomes empty. The comparison keeps an unchanged title from being
// set again, as this runs after commits, title changes by scripts and each evaluation.
void WKWebView::updateTitle() {
    HTMLDocument* doc = loader().document();
    const std::string now = doc ? doc->title() : "";
    if (now != title_.get()) title_.set(now);
}

void WKWebView::evaluateJavaScript(const std::string& script, JavaScriptCompletion completion) {
    // The queued task does not keep the view alive; if the view goes first, the script is not run
    // and the completion is not called.
    WeakRef<WKWebView> weak(this);
    RunLoop::main().post([weak, script, completion = std::move(completion)] {
        auto view = weak.lock();
        if (!view) return;
        const ScriptOutcome outcome = view->loader().evaluate(script);
        // Updated even when the script raised or no completion was given, since the script may
        // have changed the title before either matters.
        view->updateTitle();
        if (!completion) return;
        if (outcome.exception) {
            completion(std::nullopt, WebError::scriptException(*outcome.exception));
        } else if (outcome.hostObject) {
            completion(std::nullopt, WebError::scriptResultUnsupported());
        } else if (outcome.value.isUndefined()) {
            // Both arguments are empty for undefined, which still means success. A script ending
            // in null takes the last branch instead and delivers a value of kind Null.
            completion(std::nullopt, std::nullopt);
        } else {
            completion(outcome.value, std::nullopt);
        }
    });
}

}  // namespace platform
