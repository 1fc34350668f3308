#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/ScriptValue.h"

namespace platform {

class HTMLDocument;
class HTMLElement;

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

// Stands in for a page's script engine. A page's own scripts are never run; what the host
// understands is the small set of expressions that apps evaluate in pages, over the loaded
// document:
//   document.getElementById('x').value            read, or assign with = 'text' / = ('text')
//   document.getElementsByName('x')[0].value       likewise; .checked, .id, .name, .type,
//                                                  .textContent, and other attributes too
//   document.forms[0].submit()  f.submit()  ssoLoginForm.submit()   send a form
//   document.title  document.URL  document.cookie  window.location.href (assigning navigates)
//   typeof x  typeof window.x == 'object'          with == === != !==
//   x  window.x                                    named globals (set by the test, or by
//                                                  assignment); a form or element by name or id
//   fn('arg')  obj.method({...})  alert('text')    calls: recorded (alert goes to the view)
//   var a = document.getElementsByTagName('a');for(var i=0;i<a.length;i++){a[i].setAttribute(
//     'target','');}                                the one loop understood: an attribute set on
//                                                  every element of a tag
// Statements are separated by ";", a leading "javascript:" is dropped, and the last value is
// the result. Anything else raises a SyntaxError. Tests can fix the answer of a script text.
class ScriptHost {
  public:
    // What scripts make the page do; each is optional.
    struct Actions {
        std::function<void(HTMLElement& form, const HTMLElement* submitter)> submit;
        std::function<void(HTMLElement& element)> click;
        std::function<void(const std::string& url)> navigate;
        std::function<void(const std::string& message)> alert;
        std::function<std::string()> cookie;
    };

    void setActions(Actions actions) { actions_ = std::move(actions); }

    // Evaluates in the page with `document` (null: an empty page) at `url`.
    ScriptOutcome evaluate(const std::string& script, HTMLDocument* document,
                           const std::string& url);
    // A new page: the globals its predecessor's scripts assigned go.
    void pageChanged() { pageGlobals_.clear(); }
    // A new page shown: the globals it declares in plain declarations (ScriptDeclarations)
    // replace its predecessor's.
    void pageChanged(HTMLDocument* document);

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

  private:
    friend class ScriptEvaluation;
    // Keyed by (address text, script or name).
    using Fixed = std::map<std::pair<std::string, std::string>, ScriptValue>;
    static std::optional<ScriptValue> lookup(const Fixed& fixed, const std::string& url,
                                             const std::string& key);
    std::optional<ScriptValue> findGlobal(const std::string& name) const;

    Actions actions_;
    Fixed answers_;
    Fixed testGlobals_;
    std::string url_;
    std::map<std::string, ScriptValue> pageGlobals_;
    std::vector<std::string> scripts_;
    std::vector<ScriptCall> calls_;
};

}  // namespace platform
