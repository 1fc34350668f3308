#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/ScriptEngineSpare.h"
#include "platform/web/ScriptValue.h"

struct duk_hthread;

namespace platform {

class HTMLDocument;
class HTMLElement;
class ScriptContext;

// A script's call of a function of the page (or of a named object's method), as recorded.
struct ScriptCall {
    std::string function;  // "fn", or "JSKitOnClient.method"
    std::vector<ScriptValue> arguments;
};

// What evaluating a script gave: its value, or the exception it raised.
struct ScriptOutcome {
    ScriptValue value;
    std::optional<std::string> exception;
    // The value is a page element, a collection or a function, which a newer web view cannot
    // hand back to the app.
    bool hostObject = false;
};

// The page scripts of one web view, on the script engine: one context (ScriptContext) per page
// shown, with the document bound to it. A page shown runs its scripts in document order (inline
// ones, and external ones from its own origin, or, for a page of the app's own files, from the
// bundle and the sandbox), then its load handlers; the app's evaluations run in the same context.
// Effects on the page (submits, clicks, navigations, alerts) wait until the script that asked for
// them has ended, and go when it raised. A script that raises is logged and the page goes on; one
// that runs past the time budget is stopped.
//
// Test hooks, over what the page's scripts define: an answer fixes the result of a script text;
// a global stands for what a page would define (an object's methods and a function are recorded
// when called). In the app's own evaluations a call of a function the page does not have is
// recorded and answers undefined, instead of raising.
class ScriptHost {
  public:
    static constexpr double kTimeBudget = 2.0;

    // What scripts make the page do; each is optional.
    struct Actions {
        std::function<void(HTMLElement& form, const HTMLElement* submitter)> submit;
        // An element's default action once its click went unprevented.
        std::function<void(HTMLElement& element)> click;
        // `replace`: the new page takes the shown page's place in the history.
        std::function<void(const std::string& url, bool replace)> navigate;
        // An inner frame sent to an address: asked about, never loaded.
        std::function<void(const std::string& url)> navigateFrame;
        std::function<void(const std::string& message)> alert;
        std::function<bool(const std::string& message)> confirm;
        std::function<std::optional<std::string>(const std::string& message,
                                                 const std::string& value)>
            prompt;
        std::function<std::string()> cookie;
        // An external script's text, or nothing when it cannot be had.
        std::function<void(const std::string& url,
                           std::function<void(std::optional<std::string>)> done)>
            fetchScript;
        std::function<void(const std::shared_ptr<ScriptContext>& context)> contextCreated;
        std::function<void()> titleChanged;
    };

    ScriptHost();
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    void setActions(Actions actions) { actions_ = std::move(actions); }
    const Actions& actions() const { return actions_; }
    void setTimeBudget(double seconds) { budget_ = seconds; }

    // Evaluates in the page with `document` (null: an empty page) at `url`, in that page's
    // context (made now if the page has none).
    ScriptOutcome evaluate(const std::string& script, HTMLDocument* document,
                           const std::string& url);
    // A page is on its way: its context's heap is made ahead, off the main thread.
    void prepareContext() { spare_.prepare(); }
    // A new page: its predecessor's context and what its scripts defined go.
    void pageChanged();
    // A new page shown, whose inline scripts run now.
    void pageChanged(HTMLDocument* document);
    // A page a web view shows: a new context, and the listener told of it.
    void pageShown(const std::shared_ptr<HTMLDocument>& document, const std::string& url);
    // Then the page's scripts, and its load handlers; `done` once they have run (later when one
    // comes from elsewhere).
    void runScripts(std::function<void()> done);
    // The shown page's context (null before one).
    std::shared_ptr<ScriptContext> context() const { return context_; }

    // A person's click on an element: its handlers run; false when one prevented the default.
    bool dispatchClick(HTMLElement& element);
    bool dispatchSubmit(HTMLElement& form);
    bool hasClickHandler(HTMLElement& element) const;
    // Finds the element again after scripts have run: null once it has left the page.
    std::function<HTMLElement*()> keep(HTMLElement& element) const;

    // Test hooks. An answer fixes the result of one script text (compared without surrounding
    // blanks); a global stands for what the page's scripts would define. Either may be for the
    // pages whose address contains a text (the longest such text wins), else for every page.
    void setAnswer(const std::string& script, ScriptValue value,
                   const std::string& forURLContaining = "");
    void setGlobal(const std::string& name, ScriptValue value,
                   const std::string& forURLContaining = "");
    void removeGlobal(const std::string& name);
    // The global as a page at `url` sees it.
    std::optional<ScriptValue> global(const std::string& name, const std::string& url = "") const;
    const std::vector<std::string>& scripts() const { return scripts_; }
    const std::vector<ScriptCall>& calls() const { return calls_; }

    // For the binding: effects wait for the end of the outermost script.
    void deferClick(ScriptContext& context, HTMLElement& element);
    void deferSubmit(ScriptContext& context, HTMLElement& form);
    void deferNavigation(const std::string& url, bool replacing);
    void deferFrameNavigation(const std::string& url);
    void deferAlert(const std::string& message);
    void record(const std::string& function, std::vector<ScriptValue> arguments);
    // Runs `body` in the context as one script: effects after it, none when it raised.
    using Body = std::function<void(::duk_hthread*)>;
    std::optional<std::string> run(ScriptContext& context, const Body& body);
    // The app's evaluation in a context (with the test hooks' globals and recorded calls).
    ScriptOutcome evaluateIn(ScriptContext& context, const std::string& script);

  private:
    // Keyed by (address text, script or name).
    using Fixed = std::map<std::pair<std::string, std::string>, ScriptValue>;
    static std::optional<ScriptValue> lookup(const Fixed& fixed, const std::string& url,
                                             const std::string& key);
    ScriptContext& contextFor(HTMLDocument* document, const std::string& url);
    void deferOnElement(ScriptContext& context, HTMLElement& element,
                        std::function<void(ScriptHost&, HTMLElement&)> effect);
    void open(HTMLDocument& document, const std::string& url);
    void installTestGlobals(ScriptContext& context);
    // The engine's error for a script that is one name the page does not define; none for any
    // other script.
    static std::optional<std::string> undefinedName(ScriptContext& context,
                                                    const std::string& script);
    struct PageScript {
        std::optional<std::string> src;
        std::string text;
    };
    void runPageScripts(std::shared_ptr<ScriptContext> context,
                        std::shared_ptr<std::vector<PageScript>> scripts, std::size_t next,
                        std::function<void()> done);
    void runPageScript(ScriptContext& context, const std::string& source);

    Actions actions_;
    double budget_ = kTimeBudget;
    Fixed answers_;
    Fixed testGlobals_;
    std::map<std::string, ScriptValue> installed_;
    std::shared_ptr<ScriptContext> context_;
    ScriptEngineSpare spare_;
    std::shared_ptr<HTMLDocument> shownDocument_;
    std::shared_ptr<HTMLDocument> emptyDocument_;
    int depth_ = 0;
    std::vector<std::function<void()>> effects_;
    std::vector<std::string> scripts_;
    std::vector<ScriptCall> calls_;
};

}  // namespace platform
