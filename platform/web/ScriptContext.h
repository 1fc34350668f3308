#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/web/HTMLElement.h"
#include "platform/web/ScriptEngine.h"
#include "platform/web/ScriptExport.h"

namespace platform {

class HTMLDocument;
class HTMLElement;
class ScriptHost;
class Timer;
struct ScriptOutcome;

namespace net {
class HTTPOperation;
}

// The script context of one loaded page: an engine with the page's document bound to it
// (ScriptDOM), its timers on the main run loop, its requests, and the native objects the app
// exports to it. It lives as long as the page is shown; once closed (another page shown, the
// view gone) every call does nothing and an evaluation raises.
class ScriptContext : public std::enable_shared_from_this<ScriptContext> {
  public:
    // `prepared`: a heap whose prelude has run (ScriptEngineSpare); null makes one here.
    ScriptContext(ScriptHost& host, HTMLDocument& document, std::string url, double budget,
                  std::unique_ptr<ScriptEngine> prepared = nullptr);
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    // The page's address.
    const std::string& URL() const { return url_; }
    bool isOpen() const { return host_ != nullptr; }
    // Installs `object` as the global `name` (replacing one of that name).
    void setObject(const std::string& name, std::shared_ptr<ScriptExport> object);
    // Runs the script in the page as the app's own evaluation does.
    ScriptOutcome evaluateScript(const std::string& script);

    // What the script host and the binding use.
    void setURL(std::string url) { url_ = std::move(url); }
    void close();
    ScriptHost* host() const { return host_; }
    HTMLDocument& document() const { return *document_; }
    ScriptEngine& engine() { return *engine_; }
    static ScriptContext& of(ScriptEngine::Context* context);
    // Runs `body` with the stash's entry object (the prelude's answer) at index -1.
    std::optional<std::string> withEntries(const std::function<void(ScriptEngine::Context*)>& body);
    // Pushes the element's one script object (null for none); reads one back (null when the
    // value is no element, or its element has left the page).
    void pushElement(ScriptEngine::Context* context, HTMLElement* element);
    HTMLElement* elementAt(ScriptEngine::Context* context, int index) const;
    void pushElements(ScriptEngine::Context* context, const std::vector<HTMLElement*>& elements);
    // Before the subtree's nodes are destroyed: their script objects let go of them.
    void forget(const HTMLElement& subtree);
    int idOf(HTMLElement& element);
    // An element a script made, off the page until a script adds it (null past a limit).
    HTMLElement* createElement(const std::string& tag);
    // Moves the element made by a script (or taken off the page) under `parent`.
    bool adopt(HTMLElement& parent, HTMLElement& child);
    // Takes the child off the page; the script keeps it.
    bool release(HTMLElement& parent, HTMLElement& child);
    HTMLElement* elementWithId(int id) const;
    // Whether a script gave the element a click handler.
    bool hasClickHandler(HTMLElement& element);
    // Fires a click at the element; false when a handler prevented its default action.
    bool dispatchClick(HTMLElement& element);
    bool dispatchSubmit(HTMLElement& form);
    void dispatchLoaded();

    // Timers and requests scripts start.
    void startTimer(int id, double seconds, bool repeats);
    void stopTimer(int id);
    void startRequest(int id, const std::string& method, const std::string& url,
                      const std::vector<std::pair<std::string, std::string>>& headers,
                      const std::string& body);
    void abortRequest(int id);
    ScriptValue callExport(const std::string& object, const std::string& method,
                           const std::vector<ScriptValue>& arguments);

  private:
    void install(bool prepared);
    void fireTimer(int id);
    // `crossOrigin`: the answer reads only when the server allowed any origin to read it.
    void answerRequest(int id, const std::shared_ptr<net::HTTPOperation>& op, bool failed,
                       bool crossOrigin);

    ScriptHost* host_;
    HTMLDocument* document_;
    std::string url_;
    std::unique_ptr<ScriptEngine> engine_;
    std::unordered_map<const HTMLElement*, int> ids_;
    std::unordered_map<int, HTMLElement*> elements_;
    int nextId_ = 1;
    std::map<int, std::shared_ptr<Timer>> timers_;
    std::map<int, std::shared_ptr<net::HTTPOperation>> requests_;
    std::map<std::string, std::shared_ptr<ScriptExport>> exports_;
    std::vector<std::unique_ptr<HTMLElement>> detached_;
    std::size_t created_ = 0;
};

}  // namespace platform
