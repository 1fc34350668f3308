/*
 * Connects one page's document to the JavaScript heap its scripts run in. Clicks, submits, the
 * load event, timers and HTTP answers go in through withEntries, which calls functions kept in the
 * heap's stash under "entries". Scripts see elements as wrapper objects that carry an integer id,
 * and ids_, elements_ and the stash's "wrappers" must agree on those ids. close clears host_ and
 * stops timers and requests; late callbacks hold only weak references and check host_ before they
 * enter the heap.
 */
#include "platform/web/ScriptContext.h"

#include <duktape.h>

#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/URL.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPError.h"
#include "platform/net/HTTPOperation.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/ScriptDOM.h"
#include "platform/web/ScriptEngineSpare.h"
#include "platform/web/ScriptHost.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebPageLoader.h"

namespace platform {

namespace {

// The leading 0xFF byte makes each of these keys a hidden symbol in Duktape, so scripts cannot
// read or set the property by ordinary access.
constexpr const char* kElementKey =
    "\xFF"
    "kibElement";
constexpr const char* kExportKey =
    "\xFF"
    "kibExport";
constexpr const char* kMethodKey =
    "\xFF"
    "kibMethod";
constexpr double kMinimumInterval = 0.01;
constexpr std::size_t kMaxRequests = 16;
constexpr std::size_t kMaxCreated = 10000;

std::string scriptContextLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

// Fields a page may not set on its own requests, as browsers keep them: the cookies and the
// connection are the client's.
bool isForbiddenHeader(const std::string& name) {
    static constexpr const char* kForbidden[] = {
        "cookie",     "cookie2", "host",    "content-length",
        "connection", "origin",  "referer", "transfer-encoding",
        "te",         "trailer", "upgrade", "keep-alive",
        "expect",     "date",    "via"};
    const std::string key = scriptContextLower(name);
    if (key.starts_with("proxy-") || key.starts_with("sec-")) return true;
    for (const char* forbidden : kForbidden) {
        if (key == forbidden) return true;
    }
    // A line break or colon in a name would change where the header field ends, so such a name is
    // refused as well.
    return key.find_first_of("\r\n:") != std::string::npos;
}

// Scheme, host and port together, lower-cased so that two origins can be compared as strings. As
// the scheme is part of it, the same host over http and over https gives two origins.
std::string originOf(const std::string& address) {
    auto url = URL::parse(address);
    if (!url) return "";
    const auto port = url->effectivePort();
    return scriptContextLower(url->scheme()) + "://" + scriptContextLower(url->host()) + ":" +
           (port ? std::to_string(*port) : "");
}

// Whether a cross-origin answer may be read by the page: only with the server's explicit leave
// for every origin, as the page's origin (a file's is opaque) is no one the server can name.
bool allowsAnyOrigin(const net::HTTPOperation& op) {
    for (const auto& [name, value] : op.responseHeaders().fields()) {
        // The first field of this name decides, and only a bare "*" will do; a named origin counts
        // as a refusal.
        if (scriptContextLower(name) == "access-control-allow-origin") return value == "*";
    }
    return false;
}

// One native function serves the methods of all exported objects. setObject stores the object's
// and the method's name on each function it makes, and they are read back here from the function
// being called.
duk_ret_t exportCall(duk_context* c) {
    const duk_idx_t count = duk_get_top(c);
    std::vector<ScriptValue> arguments;
    // The arguments are read before anything else is pushed, while the stack holds nothing but
    // them.
    for (duk_idx_t i = 0; i < count; ++i) arguments.push_back(ScriptEngine::read(c, i));
    duk_push_current_function(c);
    duk_get_prop_string(c, -1, kExportKey);
    // The function is now at -2, as the object's name was pushed on top of it.
    duk_get_prop_string(c, -2, kMethodKey);
    const std::string object = duk_safe_to_string(c, -2);
    const std::string method = duk_safe_to_string(c, -1);
    duk_pop_3(c);
    ScriptEngine::push(c, ScriptContext::of(c).callExport(object, method, arguments));
    return 1;
}

}  // namespace

ScriptContext::ScriptContext(ScriptHost& host, HTMLDocument& document, std::string url,
                             double budget, std::unique_ptr<ScriptEngine> prepared)
    : host_(&host), document_(&document), url_(std::move(url)), engine_(std::move(prepared)) {
    const bool isPrepared = engine_ != nullptr;
    if (isPrepared) {
        // of finds the page through the engine's owner, so the owner is set before install runs
        // code in the heap.
        engine_->setOwner(this);
        engine_->setBudget(budget);
    } else {
        engine_ = std::make_unique<ScriptEngine>(budget, this);
    }
    install(isPrepared);
}

// The heap is torn down off the main thread: nothing in it reaches this page any more.
ScriptContext::~ScriptContext() {
    // Runs before the engine is moved out, as engine_ is null afterwards and must not be entered
    // by a timer or an answer.
    close();
    ScriptEngineSpare::discard(std::move(engine_));
}

ScriptContext& ScriptContext::of(ScriptEngine::Context* context) {
    // A finalizer the heap's teardown runs finds no page (its maps may be gone already): the
    // natives it calls raise.
    auto* page = static_cast<ScriptContext*>(ScriptEngine::ownerOf(context));
    // duk_error does not return: it unwinds to the nearest protected call, so the null pointer
    // below is never dereferenced.
    if (!page) (void)duk_error(context, DUK_ERR_ERROR, "the page is gone");
    return *page;
}

void ScriptContext::install(bool prepared) {
    // A prepared engine skips the general DOM setup and is only bound to this page. An error is
    // logged and the context lives on; if "entries" is missing then, withEntries reports it on
    // each call.
    if (auto error = engine_->protectUnbounded([this, prepared](duk_context* c) {
            if (!prepared) ScriptDOM::prepare(c);
            ScriptDOM::bind(*this, c);
        }))
        KIB_LOG_ERROR("the page's script context could not be set up: " + *error);
}

void ScriptContext::close() {
    // Cleared first, because the request handlers check it before they answer. A handler set off
    // by cancel therefore cannot erase from requests_ while the loop below walks it. A second
    // close finds the maps empty and does nothing more.
    host_ = nullptr;
    for (auto& [id, timer] : timers_) timer->invalidate();
    timers_.clear();
    for (auto& [id, op] : requests_) op->cancel();
    requests_.clear();
    exports_.clear();
}

// Runs the body with "entries" on top of the stack and gives back the error text if it raised.
// While the page is open the call goes through the host; after close it goes straight to the
// engine.
std::optional<std::string> ScriptContext::withEntries(
    const std::function<void(ScriptEngine::Context*)>& body) {
    const auto entered = [&body](duk_context* c) {
        duk_push_global_stash(c);
        duk_get_prop_string(c, -1, "entries");
        // Raised here, so that bodies can fetch their function from "entries" without checking it
        // themselves.
        if (!duk_is_object(c, -1)) (void)duk_error(c, DUK_ERR_ERROR, "the page has no scripts");
        body(c);
    };
    if (!host_) return engine_->protect(entered);
    return host_->run(*this, entered);
}

int ScriptContext::idOf(HTMLElement& element) {
    // emplace leaves a known element's id as it is. nextId_ moves on only for a new one, and ids
    // dropped by forget are not handed out again, so an old wrapper cannot come to mean another
    // element.
    auto [it, added] = ids_.emplace(&element, nextId_);
    if (added) elements_[nextId_++] = &element;
    return it->second;
}

HTMLElement* ScriptContext::createElement(const std::string& tag) {
    // Counts the elements created over the whole life of the page, not those alive now: attaching
    // or removing one gives nothing back. After 10000 the caller gets null.
    if (++created_ > kMaxCreated) return nullptr;
    // The context owns the element until adopt hands it to a parent.
    detached_.push_back(std::make_unique<HTMLElement>(tag, HTMLElement::Attributes{}, nullptr));
    return detached_.back().get();
}

// Moves a detached element into the tree. One that already has a parent is not in detached_ and is
// refused, so it has to go through release first.
bool ScriptContext::adopt(HTMLElement& parent, HTMLElement& child) {
    auto it = std::find_if(detached_.begin(), detached_.end(),
                           [&](const auto& own) { return own.get() == &child; });
    if (it == detached_.end()) return false;
    // The walk starts at the parent itself, so an element can be put neither into itself nor into
    // its own descendant. Either would make a subtree own itself.
    for (const HTMLElement* up = &parent; up; up = up->parent()) {
        if (up == &child) return false;
    }
    // The pointer is taken out before the slot is erased, as erasing it first would destroy the
    // element.
    auto moved = std::move(*it);
    detached_.erase(it);
    parent.appendChild(std::move(moved));
    return true;
}

// The removed element stays alive in detached_, so its id and wrapper go on working for scripts
// that hold it. False when removeChild gives nothing back.
bool ScriptContext::release(HTMLElement& parent, HTMLElement& child) {
    auto taken = parent.removeChild(child);
    if (!taken) return false;
    detached_.push_back(std::move(taken));
    return true;
}

HTMLElement* ScriptContext::elementWithId(int id) const {
    auto it = elements_.find(id);
    return it == elements_.end() ? nullptr : it->second;
}

// Leaves exactly one value on the stack: null or the element's wrapper. The wrapper is made once
// and kept by id, so the same element is the same object each time a script gets it.
void ScriptContext::pushElement(ScriptEngine::Context* c, HTMLElement* element) {
    if (!element) {
        duk_push_null(c);
        return;
    }
    const int id = idOf(*element);
    duk_push_global_stash(c);
    duk_get_prop_string(c, -1, "wrappers");
    // Duktape pushes undefined even when the property is missing, so that has to be popped before
    // the wrapper is built.
    if (!duk_get_prop_index(c, -1, static_cast<duk_uarridx_t>(id))) {
        duk_pop(c);
        duk_push_object(c);
        // The stack is stash, wrappers, new object at this point, so -3 is the stash.
        duk_get_prop_string(c, -3, "entries");
        duk_get_prop_string(c, -1, "proto");
        duk_set_prototype(c, -3);
        duk_pop(c);
        duk_push_int(c, id);
        duk_put_prop_string(c, -2, kElementKey);
        duk_push_string(c, ScriptDOM::interfaceName(*element));
        duk_put_prop_string(c, -2, ScriptEngine::kClassKey);
        // One reference goes into the table and the other stays on the stack as the result.
        duk_dup(c, -1);
        duk_put_prop_index(c, -3, static_cast<duk_uarridx_t>(id));
    }
    // The stack is stash, wrappers, wrapper. The wrapper takes the place of the stash, and the pop
    // removes the table above it.
    duk_replace(c, -3);
    duk_pop(c);
}

void ScriptContext::pushElements(ScriptEngine::Context* c,
                                 const std::vector<HTMLElement*>& elements) {
    duk_push_array(c);
    duk_uarridx_t index = 0;
    for (HTMLElement* e : elements) {
        pushElement(c, e);
        duk_put_prop_index(c, -2, index++);
    }
    // A collection also names its elements, as forms["name"] reads.
    for (HTMLElement* e : elements) {
        for (const std::string& key : {e->name(), e->id()}) {
            // A key that could pass for an index or for the length is left out. So is one the
            // array already answers to, inherited methods such as "map" included, which means the
            // first element with a given name keeps it.
            if (key.empty() || key == "length" ||
                std::isdigit(static_cast<unsigned char>(key[0])) ||
                duk_has_prop_string(c, -1, key.c_str()))
                continue;
            pushElement(c, e);
            duk_put_prop_string(c, -2, key.c_str());
        }
    }
    duk_push_string(c, "HTMLCollection");
    duk_put_prop_string(c, -2, ScriptEngine::kClassKey);
}

// Null for a value that is no object, for an object that is no wrapper, and for a wrapper whose
// element was forgotten.
HTMLElement* ScriptContext::elementAt(ScriptEngine::Context* c, int index) const {
    if (!duk_is_object(c, index)) return nullptr;
    // The lookup pushes a value in either case, so both ways out pop it.
    if (!duk_get_prop_string(c, index, kElementKey)) {
        duk_pop(c);
        return nullptr;
    }
    const int id = duk_get_int(c, -1);
    duk_pop(c);
    return elementWithId(id);
}

// Drops the ids of everything below this element, but not its own. It walks the children, so it
// has to run while they still exist. The maps are keyed by address, and an entry left behind could
// give a new element at the same address the id of a dead one.
void ScriptContext::forget(const HTMLElement& subtree) {
    std::vector<int> gone;
    std::vector<const HTMLElement*> stack;
    for (const auto& child : subtree.children()) stack.push_back(child.get());
    while (!stack.empty()) {
        const HTMLElement* at = stack.back();
        stack.pop_back();
        if (auto it = ids_.find(at); it != ids_.end()) {
            gone.push_back(it->second);
            elements_.erase(it->second);
            ids_.erase(it);
        }
        // Children are followed even below an element without an id, as a script may have been
        // given a deeper one directly.
        for (const auto& child : at->children()) stack.push_back(child.get());
    }
    // The heap is entered only when some element below had been given an id.
    if (gone.empty()) return;
    engine_->protect([&gone](duk_context* c) {
        duk_push_global_stash(c);
        duk_get_prop_string(c, -1, "wrappers");
        for (int id : gone) duk_del_prop_index(c, -1, static_cast<duk_uarridx_t>(id));
    });
}

bool ScriptContext::hasClickHandler(HTMLElement& element) {
    if (element.hasAttribute("onclick")) return true;
    // An element without an id has no wrapper yet, so no script can have added a listener through
    // one. This also avoids making a wrapper just to ask.
    if (ids_.find(&element) == ids_.end()) return false;
    bool has = false;
    engine_->protect([&](duk_context* c) {
        duk_push_global_stash(c);
        duk_get_prop_string(c, -1, "entries");
        // No scripts means no handler, which is not an error here as it is in withEntries.
        if (!duk_is_object(c, -1)) return;
        duk_get_prop_string(c, -1, "hasClick");
        pushElement(c, &element);
        duk_call(c, 1);
        has = duk_to_boolean(c, -1);
    });
    return has;
}

// Returns whether the click's default action should go ahead, as the "click" entry answers. The
// result is set only after the call has returned, so a handler that raises leaves it true.
bool ScriptContext::dispatchClick(HTMLElement& element) {
    bool proceed = true;
    auto error = withEntries([&](duk_context* c) {
        duk_get_prop_string(c, -1, "click");
        pushElement(c, &element);
        duk_call(c, 1);
        proceed = duk_to_boolean(c, -1);
    });
    if (error) KIB_LOG_WARN("a page's click handler failed: " + *error);
    return proceed;
}

// Works like dispatchClick: a submit handler that raises does not hold the form back.
bool ScriptContext::dispatchSubmit(HTMLElement& form) {
    bool proceed = true;
    auto error = withEntries([&](duk_context* c) {
        duk_get_prop_string(c, -1, "submitting");
        pushElement(c, &form);
        duk_call(c, 1);
        proceed = duk_to_boolean(c, -1);
    });
    if (error) KIB_LOG_WARN("a page's submit handler failed: " + *error);
    return proceed;
}

void ScriptContext::dispatchLoaded() {
    auto error = withEntries([](duk_context* c) {
        duk_get_prop_string(c, -1, "loaded");
        duk_call(c, 0);
    });
    if (error) KIB_LOG_WARN("a page's load handler failed: " + *error);
}

void ScriptContext::startTimer(int id, double seconds, bool repeats) {
    // The timer holds a weak reference and the id, so a pending timer does not keep the page
    // alive.
    std::weak_ptr<ScriptContext> weak = weak_from_this();
    // Only repeating timers have a lower limit: a repeat every 0 seconds becomes one every 0.01,
    // while a single shot after 0 stays at 0.
    const double interval = repeats ? std::max(seconds, kMinimumInterval) : seconds;
    auto timer = RunLoop::main().scheduleTimer(interval, repeats, [weak, id](Timer&) {
        if (auto context = weak.lock()) context->fireTimer(id);
    });
    // A timer started under an id in use replaces the old one, which would otherwise go on firing
    // under the same id.
    if (auto old = timers_.find(id); old != timers_.end()) old->second->invalidate();
    timers_[id] = std::move(timer);
}

void ScriptContext::stopTimer(int id) {
    if (auto it = timers_.find(id); it != timers_.end()) {
        it->second->invalidate();
        timers_.erase(it);
    }
}

void ScriptContext::fireTimer(int id) {
    // Held until the end, as the handler may let go of the last other reference to this context.
    auto keep = shared_from_this();
    auto it = timers_.find(id);
    if (!host_ || it == timers_.end()) return;
    // Removed before the handler runs, so the handler may start a new timer under the same id. The
    // iterator is not used after this, because the handler may change timers_.
    if (!it->second->repeats()) timers_.erase(it);
    auto error = withEntries([id](duk_context* c) {
        duk_get_prop_string(c, -1, "fireTimer");
        duk_push_int(c, id);
        duk_call(c, 1);
    });
    if (error) KIB_LOG_WARN("a page's timer failed: " + *error);
}

void ScriptContext::startRequest(int id, const std::string& method, const std::string& address,
                                 const std::vector<std::pair<std::string, std::string>>& headers,
                                 const std::string& body) {
    auto keep = shared_from_this();
    // Answers by way of the run loop, so the script hears of the refusal only after its own call
    // has returned, as with a request that was really sent.
    const auto refuse = [this, id](const std::string& why) {
        KIB_LOG_WARN("a page's request was refused: " + why);
        std::weak_ptr<ScriptContext> weak = weak_from_this();
        RunLoop::main().post([weak, id] {
            if (auto context = weak.lock(); context && context->host_)
                context->answerRequest(id, nullptr, true, false);
        });
    };
    auto url = WebAddress::resolve(url_, address);
    const std::string scheme = url ? WebAddress::scheme(*url) : "";
    if (!url || (scheme != "http" && scheme != "https")) return refuse("not an http address");
    // A page from a server reaches only its own origin. Any other page (a file's is an origin
    // of its own) may send, as a browser lets it, but without the user's cookies, and reads
    // the answer only with the server's leave.
    const std::string pageScheme = WebAddress::scheme(url_);
    const bool fromServer = pageScheme == "http" || pageScheme == "https";
    const bool crossOrigin = !fromServer || originOf(*url) != originOf(url_);
    if (fromServer && crossOrigin) return refuse("another origin");
    // A request holds its place until it is answered or aborted, so the seventeenth at one time is
    // refused.
    if (requests_.size() >= kMaxRequests) return refuse("too many requests at once");
    auto op = WebPageLoader::httpClient()->operation(*url, {}, method.empty() ? "GET" : method);
    // Used unless the page names a content type. That one goes in with the body and is not set as
    // a header of its own.
    std::string contentType = "text/plain;charset=UTF-8";
    for (const auto& [name, value] : headers) {
        // A field the page may not set is left out without a word, and the request still goes.
        if (isForbiddenHeader(name) || value.find_first_of("\r\n") != std::string::npos) continue;
        if (scriptContextLower(name) == "content-type") {
            contentType = value;
            continue;
        }
        op->setHeader(name, value);
    }
    if (crossOrigin) {
        op->setSkipsCookies(true);
        // Set after the page's own fields, and isForbiddenHeader keeps the page from setting it.
        // The word null stands for an origin that has no name.
        op->setHeader("Origin", "null");
    }
    // A body given with GET or HEAD is not sent.
    if (method != "GET" && method != "HEAD")
        op->setCustomBodyEncoder([body](const net::HTTPParameters&) { return body; }, contentType);
    op->setTimeout(60);
    std::weak_ptr<ScriptContext> weak = weak_from_this();
    op->addCompletionHandler([weak, id, crossOrigin](const net::HTTPOperation::Ptr& done) {
        if (auto context = weak.lock(); context && context->host_)
            context->answerRequest(id, done, false, crossOrigin);
    });
    // An error for which isStatus holds is still an answer: the script gets its status code and
    // text. The others reach it as a failure.
    op->addErrorHandler(
        [weak, id, crossOrigin](const net::HTTPOperation::Ptr& done, const net::HTTPError& e) {
            if (auto context = weak.lock(); context && context->host_)
                context->answerRequest(id, done, !e.isStatus(), crossOrigin);
        });
    // Recorded before the request is queued, so that an answer or an abort finds the entry to
    // remove.
    requests_[id] = op;
    WebPageLoader::httpClient()->enqueue(op);
}

// Removes the request without calling the script from here; an unknown id is ignored.
void ScriptContext::abortRequest(int id) {
    if (auto it = requests_.find(id); it != requests_.end()) {
        it->second->cancel();
        requests_.erase(it);
    }
}

void ScriptContext::answerRequest(int id, const std::shared_ptr<net::HTTPOperation>& op,
                                  bool failed, bool crossOrigin) {
    auto keep = shared_from_this();
    // Erased before the script runs, so its place is free if the handler starts another request.
    requests_.erase(id);
    // An answer the page may not read is a network failure to it: no status, text or fields.
    if (crossOrigin && op && !failed && !allowsAnyOrigin(*op)) {
        KIB_LOG_WARN("a page's request to another origin came back without leave to read it");
        failed = true;
    }
    auto error = withEntries([&](duk_context* c) {
        // The entry takes five arguments in this order: id, status, text, an object of header
        // fields, and whether the request failed. A refused or failed request gets status 0, an
        // empty text and no fields.
        duk_get_prop_string(c, -1, "answered");
        duk_push_int(c, id);
        duk_push_number(c, op && !failed ? static_cast<double>(op->statusCode()) : 0);
        const std::string text = op && !failed ? op->responseData() : "";
        // Pushed with its length, so that a zero byte in the answer does not cut it short.
        duk_push_lstring(c, text.data(), text.size());
        duk_push_object(c);
        if (op && !failed) {
            for (const auto& [name, value] : op->responseHeaders().fields()) {
                duk_push_lstring(c, value.data(), value.size());
                // Names go in lower case. When a field comes more than once, the last value
                // replaces the ones before it.
                duk_put_prop_string(c, -2, scriptContextLower(name).c_str());
            }
        }
        duk_push_boolean(c, failed);
        duk_call(c, 5);
    });
    if (error) KIB_LOG_WARN("a page's request handler failed: " + *error);
}

// Puts a global object into the heap with one function for each exported method. The functions
// hold names and not pointers, so callExport looks the object up on each call: setting the same
// name again also redirects functions a script has kept.
void ScriptContext::setObject(const std::string& name, std::shared_ptr<ScriptExport> object) {
    if (!host_ || !object) return;
    exports_[name] = object;
    auto error = engine_->protect([&](duk_context* c) {
        duk_push_object(c);
        duk_push_string(c, "Object");
        duk_put_prop_string(c, -2, ScriptEngine::kClassKey);
        for (const auto& [method, unused] : object->methods()) {
            // With a variable argument count, exportCall sees exactly the arguments the script
            // passed.
            duk_push_c_function(c, exportCall, DUK_VARARGS);
            duk_push_string(c, name.c_str());
            duk_put_prop_string(c, -2, kExportKey);
            duk_push_string(c, method.c_str());
            duk_put_prop_string(c, -2, kMethodKey);
            duk_put_prop_string(c, -2, method.c_str());
        }
        duk_put_global_string(c, name.c_str());
    });
    if (error) KIB_LOG_WARN("a native object could not be exported: " + *error);
}

// Gives an empty value, not an error, for a closed page, an unknown object or an unknown method.
ScriptValue ScriptContext::callExport(const std::string& object, const std::string& method,
                                      const std::vector<ScriptValue>& arguments) {
    auto it = exports_.find(object);
    if (!host_ || it == exports_.end()) return {};
    // A copy of the shared pointer, since the method may close the page or replace the export and
    // so drop the map's own.
    auto exported = it->second;
    // Recorded before the method is looked up, so a call to one that does not exist is recorded
    // too.
    host_->record(object + "." + method, arguments);
    const ScriptExport::Method* call = exported->method(method);
    return call ? (*call)(arguments) : ScriptValue();
}

// Running goes through the host, which close takes away; from then on each script gets the same
// error outcome.
ScriptOutcome ScriptContext::evaluateScript(const std::string& script) {
    if (!host_) return {{}, std::string("Error: the page is gone"), false};
    return host_->evaluateIn(*this, script);
}

}  // namespace platform
