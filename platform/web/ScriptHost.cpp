/*
 * Evaluates scripts against a page's document and turns what they did into values, errors and
 * actions for the app. One context is open at a time and is replaced when the document changes;
 * the list of installed test globals describes that context alone, so the two are reset together.
 * Script source goes through run, which queues page actions while a script is under way and
 * carries them out after the outermost one ends. For a shown page, pageShown must come before
 * runScripts, which works through the script elements in order, pausing at each one it fetches.
 * Evaluations by the app first try a fixed answer, then the context.
 */
#include "platform/web/ScriptHost.h"

#include <duktape.h>

#include <cctype>
#include <set>

#include "platform/foundation/JsonText.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/URL.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/WebAddress.h"

namespace platform {

namespace {

// Duktape treats a key that starts with byte 0xFF as hidden, so script code can neither list nor
// read this mark, and a page property with the same visible name cannot be mistaken for it.
constexpr const char* kStubKey =
    "\xFF"
    "kibStub";

// Text that is all blanks gives an empty string. The casts matter because std::isspace is
// undefined for a negative char, which a byte of non-ASCII text can be.
std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

bool isNamePart(char c) {
    return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

// The names a script calls as plain functions ("name(" not after a "."), keywords aside.
std::set<std::string> calledNames(const std::string& script) {
    static const std::set<std::string> kKeywords{
        "if",    "for",    "while", "switch", "catch", "function", "return", "typeof",
        "void",  "delete", "new",   "in",     "of",    "with",     "do",     "else",
        "throw", "case",   "await", "yield",  "super", "import",   "this",   "instanceof"};
    std::set<std::string> names;
    char before = ' ';  // the last character that is no blank
    for (std::size_t at = 0; at < script.size();) {
        const char c = script[at];
        // A letter right after a name part does not begin a name, so in "2px(" neither p nor x is
        // taken as a start.
        if (!isNameStart(c) || (at > 0 && isNamePart(script[at - 1]))) {
            if (!std::isspace(static_cast<unsigned char>(c))) before = c;
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < script.size() && isNamePart(script[at])) ++at;
        std::size_t next = at;
        // Blanks may stand between a name and its bracket, as in "go (1)". The scan looks ahead
        // with its own index, so the main loop still passes over those blanks itself.
        while (next < script.size() && std::isspace(static_cast<unsigned char>(script[next])))
            ++next;
        std::string name = script.substr(start, at - start);
        if (before != '.' && next < script.size() && script[next] == '(' && !kKeywords.count(name))
            names.insert(std::move(name));
        before = script[at - 1];
    }
    return names;
}

// A script that is one plain name (ASCII, no reserved word or literal), else "".
std::string bareName(const std::string& script) {
    static const std::set<std::string> kReserved{
        "break",   "case",       "catch",     "class",    "const",  "continue",   "debugger",
        "default", "delete",     "do",        "else",     "enum",   "export",     "extends",
        "false",   "finally",    "for",       "function", "if",     "implements", "import",
        "in",      "instanceof", "interface", "let",      "new",    "null",       "package",
        "private", "protected",  "public",    "return",   "static", "super",      "switch",
        "this",    "throw",      "true",      "try",      "typeof", "var",        "void",
        "while",   "with",       "yield",     "await"};
    const std::string name = trimmed(script);
    if (name.empty() || !isNameStart(name[0])) return "";
    for (char c : name) {
        if (!isNamePart(c)) return "";
    }
    return kReserved.count(name) ? "" : name;
}

// Builds a text to compare, not an address to load. The host is lowered because host names ignore
// case, and the effective port is used so that an address that spells out its scheme's usual port
// equals one that leaves it out.
std::string scriptHostOriginOf(const std::string& address) {
    auto url = URL::parse(address);
    if (!url) return "";
    const auto port = url->effectivePort();
    std::string host = url->host();
    for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return WebAddress::scheme(address) + "://" + host + ":" + (port ? std::to_string(*port) : "");
}

// Where an external script may come from: a server's page from its own origin, a page of the
// app's own files (or an HTML text the app gave) from the bundle or the sandbox.
std::optional<std::string> scriptAddress(const std::string& pageURL, const std::string& src) {
    auto url = WebAddress::resolve(pageURL, src);
    if (!url) return std::nullopt;
    const std::string scheme = WebAddress::scheme(*url);
    const std::string pageScheme = WebAddress::scheme(pageURL);
    if (scheme == "http" || scheme == "https") {
        // The origin comparison is made only when the page itself is http or https. The scheme is
        // part of the origin, so an https page does not get a script over http even from the same
        // host.
        if ((pageScheme == "http" || pageScheme == "https") &&
            scriptHostOriginOf(*url) != scriptHostOriginOf(pageURL))
            return std::nullopt;
        return url;
    }
    if (scheme == "file" && pageScheme != "http" && pageScheme != "https" &&
        WebAddress::confinedFile(*url))
        return url;
    return std::nullopt;
}

// A missing or empty type means JavaScript, as in HTML. The comparison is exact, and elements with
// another type, such as JSON data blocks, are passed over.
bool isScript(const HTMLElement& script) {
    const std::string type = script.attribute("type").value_or("");
    return type.empty() || type == "text/javascript" || type == "application/javascript" ||
           type == "text/ecmascript";
}

}  // namespace

ScriptHost::ScriptHost() = default;

// Others may still hold the context through a shared pointer, such as one handed to
// contextCreated, so letting go of it here would not be enough to end it.
ScriptHost::~ScriptHost() {
    if (context_) context_->close();
}

std::optional<std::string> ScriptHost::run(ScriptContext& context, const Body& body) {
    // The body may lead to this context being closed and replaced, so a reference is held until
    // the engine has returned.
    auto keep = context.shared_from_this();
    ++depth_;
    auto error = context.engine().protect(body);
    --depth_;
    if (error && context.engine().timedOut())
        KIB_LOG_WARN("a page script ran past its time budget and was stopped");
    // A script can cause another run, for instance through an event handler. If A runs B, B ends
    // with the depth at 1 and returns here, leaving its effects queued; A ends at 0 and handles
    // both lots.
    if (depth_ > 0) return error;
    // The queue is emptied before any effect runs, because an effect may run a script that queues
    // effects of its own. When the outermost script fails, the gathered effects are dropped with
    // it.
    auto effects = std::move(effects_);
    effects_.clear();
    if (error) return error;
    // An effect may end this host's view, so nothing of this object is touched after them.
    for (auto& effect : effects) effect();
    return error;
}

ScriptContext& ScriptHost::contextFor(HTMLDocument* document, const std::string& url) {
    HTMLDocument* page = document;
    if (!page) {
        if (!emptyDocument_) emptyDocument_ = HTMLDocument::parse("");
        page = emptyDocument_.get();
    }
    if (!context_ || &context_->document() != page) open(*page, url);
    // Set on reuse as well, since the same document can be evaluated under another address and
    // test globals are chosen by it.
    context_->setURL(url);
    return *context_;
}

void ScriptHost::open(HTMLDocument& document, const std::string& url) {
    if (context_) context_->close();
    // The new context has none of the test globals yet. A leftover entry would make
    // installTestGlobals think its value was already in place and skip it.
    installed_.clear();
    context_ = std::make_shared<ScriptContext>(*this, document, url, budget_, spare_.take());
    // The next page of this view likely follows.
    spare_.prepare();
}

ScriptOutcome ScriptHost::evaluate(const std::string& script, HTMLDocument* document,
                                   const std::string& url) {
    scripts_.push_back(script);
    // A fixed answer wins over the page, and neither opens a context nor runs the script. The
    // script is already noted in scripts_ by then, so answered ones are listed too.
    if (auto fixed = lookup(answers_, url, trimmed(script))) return {*fixed, {}, false};
    return evaluateIn(contextFor(document, url), script);
}

ScriptOutcome ScriptHost::evaluateIn(ScriptContext& context, const std::string& script) {
    auto keep = context.shared_from_this();
    // Test globals go in before the check for an undefined name; the other way round, reading one
    // by its plain name would be answered with an error.
    installTestGlobals(context);
    if (auto missing = undefinedName(context, script)) return {{}, *missing, false};
    ScriptOutcome outcome;
    std::vector<std::string> stubbed;
    const auto names = calledNames(script);
    auto error = run(context, [&](duk_context* c) {
        duk_push_global_stash(c);
        duk_get_prop_string(c, -1, "entries");
        // Each called name that the global object lacks gets a temporary stub, so that the call
        // does not raise. With the stash and its entries object on the stack, each round must
        // leave entries on top, since the next round reads it at -1.
        for (const auto& name : names) {
            duk_push_global_object(c);
            const bool defined = duk_has_prop_string(c, -1, name.c_str());
            duk_pop(c);
            if (defined || !duk_is_object(c, -1)) continue;
            duk_get_prop_string(c, -1, "stub");
            duk_push_string(c, name.c_str());
            duk_call(c, 1);
            // The mark is what lets the clean-up below, and global(), tell this stub from a
            // function of the page.
            duk_push_true(c);
            duk_put_prop_string(c, -2, kStubKey);
            duk_put_global_string(c, name.c_str());
            // Noted only once the stub is in place, so if a later step raises, the list still
            // holds exactly the stubs to take away.
            stubbed.push_back(name);
        }
        duk_pop_2(c);
        // Pushed with its length, so a NUL character inside the script does not cut it short.
        duk_push_lstring(c, script.data(), script.size());
        duk_eval(c);
        outcome.value = ScriptEngine::read(c, -1, &outcome.hostObject);
    });
    // Stubs go whether or not the script failed, so a later evaluation sees the name as undefined
    // again. One that the script has replaced, say by declaring function foo() itself, no longer
    // carries the mark and stays. The effects have already run by now and may have ended this
    // host, so only locals and the held context are used from here on.
    if (!stubbed.empty()) {
        context.engine().protect([&stubbed](duk_context* c) {
            duk_push_global_object(c);
            for (const auto& name : stubbed) {
                duk_get_prop_string(c, -1, name.c_str());
                const bool stub = duk_is_function(c, -1) && duk_has_prop_string(c, -1, kStubKey);
                duk_pop(c);
                if (stub) duk_del_prop_string(c, -1, name.c_str());
            }
        });
    }
    if (error) return {{}, *error, false};
    return outcome;
}

// The app reads a page's optional globals by name, one evaluation each, and most pages define
// none of them. The engine raises for each, and a raise unwinds through the engine as an
// exception, so a plain name the page does not have is answered here with the error the engine
// gives for it (a name is looked up as `in` the global object sees it, its prototypes included).
std::optional<std::string> ScriptHost::undefinedName(ScriptContext& context,
                                                     const std::string& script) {
    const std::string name = bareName(script);
    if (name.empty()) return std::nullopt;
    // Starts as true so that a check that could not be made never reports a name as missing; the
    // script is then evaluated in the ordinary way.
    bool defined = true;
    auto error = context.engine().protect([&](duk_context* c) {
        duk_push_global_object(c);
        defined = duk_has_prop_lstring(c, -1, name.data(), name.size());
    });
    if (error || defined) return std::nullopt;
    return "ReferenceError: identifier '" + name + "' undefined";
}

void ScriptHost::installTestGlobals(ScriptContext& context) {
    if (testGlobals_.empty()) return;
    // One name can have several values for different addresses, so names are gathered first and
    // each is looked up once for the current address.
    std::set<std::string> names;
    for (const auto& [key, value] : testGlobals_) names.insert(key.second);
    auto error = context.engine().protect([&](duk_context* c) {
        for (const auto& name : names) {
            auto best = lookup(testGlobals_, context.URL(), name);
            if (!best) continue;
            auto was = installed_.find(name);
            const bool ours = was != installed_.end();
            // A value that is already in place is not set again. Otherwise each evaluation would
            // undo what scripts had since done to it, such as a field written on an installed
            // object.
            if (ours && was->second.kind() == best->kind() && was->second.text() == best->text() &&
                was->second.strictlyEquals(*best))
                continue;
            duk_push_global_object(c);
            const bool defined = duk_has_prop_string(c, -1, name.c_str());
            duk_pop(c);
            // What the page itself defines wins.
            if (defined && !ours) continue;
            // An object given as JSON is that object; any other stands for an object whose
            // methods are recorded.
            const auto json = best->kind() == ScriptValue::Kind::Object
                                  ? JsonText::parse(best->text())
                                  : std::nullopt;
            // For an object, text such as {"a":1} or [1,2] is pushed as that value. Text that does
            // not parse, or that parses to a plain value such as 3, gets a recorder instead. A
            // function gets a stub.
            const bool stand = best->kind() == ScriptValue::Kind::Function ||
                               (best->kind() == ScriptValue::Kind::Object &&
                                !(json && (json->is_object() || json->is_array())));
            if (stand) {
                duk_push_global_stash(c);
                duk_get_prop_string(c, -1, "entries");
                duk_get_prop_string(
                    c, -1, best->kind() == ScriptValue::Kind::Function ? "stub" : "recorder");
                duk_push_string(c, name.c_str());
                duk_call(c, 1);
                duk_put_global_string(c, name.c_str());
                duk_pop_2(c);
            } else {
                ScriptEngine::push(c, *best);
                duk_put_global_string(c, name.c_str());
            }
            // Recorded after the value is set. If setting it raises, the name stays unrecorded and
            // is tried again at the next evaluation.
            installed_[name] = *best;
        }
    });
    if (error) KIB_LOG_WARN("a test global could not be set: " + *error);
}

void ScriptHost::pageChanged() {
    // The context works on the document by reference, so it is closed and let go before the
    // document that pageShown kept alive is released.
    if (context_) context_->close();
    context_.reset();
    shownDocument_.reset();
    installed_.clear();
}

void ScriptHost::pageChanged(HTMLDocument* document) {
    pageChanged();
    if (!document) return;
    open(*document, "about:blank");
    auto scripts = std::make_shared<std::vector<PageScript>>();
    // Only inline scripts are taken here; those with a src are left out, so nothing is fetched and
    // the whole list runs before this returns.
    for (HTMLElement* script : document->elementsByTagName("script")) {
        if (!script->hasAttribute("src") && isScript(*script))
            scripts->push_back({std::nullopt, script->textContent()});
    }
    runPageScripts(context_, scripts, 0, [] {});
}

void ScriptHost::pageShown(const std::shared_ptr<HTMLDocument>& document, const std::string& url) {
    pageChanged();
    // Set after pageChanged, which clears it. Holding the document here keeps it alive for as long
    // as the context refers to it.
    shownDocument_ = document;
    open(*document, url);
    // The page's own scripts have not run yet at this point, so what the app adds to the context
    // in this call is there for the first of them.
    if (actions_.contextCreated) actions_.contextCreated(context_);
}

void ScriptHost::runScripts(std::function<void()> done) {
    if (!context_) {
        done();
        return;
    }
    // Sources are copied out before the first script runs, because a script may add or remove
    // elements and so change what is being walked.
    auto scripts = std::make_shared<std::vector<PageScript>>();
    for (HTMLElement* script : context_->document().elementsByTagName("script")) {
        if (!isScript(*script)) continue;
        auto src = script->attribute("src");
        scripts->push_back({src, src ? "" : script->textContent()});
    }
    runPageScripts(context_, scripts, 0, std::move(done));
}

// Keeps document order across fetches by stopping at an external script and resuming from its
// callback. With inline, external, inline: 0 runs, 1 is fetched and the method returns, and the
// callback runs 1 and calls again with next at 2. A script that is refused, fails or cannot be
// loaded is logged, and the rest go on.
void ScriptHost::runPageScripts(std::shared_ptr<ScriptContext> context,
                                std::shared_ptr<std::vector<PageScript>> scripts, std::size_t next,
                                std::function<void()> done) {
    for (; next < scripts->size(); ++next) {
        // A script's effects may have moved the view to another page. The remaining scripts belong
        // to the old one, so they are dropped; done is still called, but the loaded event is not
        // sent.
        if (context_ != context) break;
        const PageScript& script = (*scripts)[next];
        if (!script.src) {
            runPageScript(*context, script.text);
            continue;
        }
        auto address = scriptAddress(context->URL(), *script.src);
        if (!address || !actions_.fetchScript) {
            KIB_LOG_WARN("a page's script from elsewhere was not loaded");
            continue;
        }
        // The pending fetch holds the page weakly, so a slow server does not keep a closed page
        // alive. The host is taken from the page when the text arrives, as this one may be gone by
        // then.
        std::weak_ptr<ScriptContext> weak = context;
        actions_.fetchScript(*address,
                             [weak, scripts, next, done](std::optional<std::string> text) {
                                 auto page = weak.lock();
                                 if (!page || !page->host()) {
                                     done();
                                     return;
                                 }
                                 ScriptHost& host = *page->host();
                                 if (text) {
                                     host.runPageScript(*page, *text);
                                 } else {
                                     KIB_LOG_WARN("a page's script could not be loaded");
                                 }
                                 host.runPageScripts(page, scripts, next + 1, done);
                             });
        return;
    }
    if (context_ == context) context->dispatchLoaded();
    done();
}

void ScriptHost::runPageScript(ScriptContext& context, const std::string& source) {
    auto error = run(context, [&source](duk_context* c) {
        duk_push_lstring(c, source.data(), source.size());
        duk_push_string(c, "page");
        // Compiled as a program rather than a function, so its top-level var and function
        // declarations become globals that later scripts and evaluations can see.
        duk_compile(c, 0);
        duk_call(c, 0);
    });
    if (error) KIB_LOG_WARN("a page script failed: " + *error);
}

bool ScriptHost::dispatchClick(HTMLElement& element) {
    // With no context there is no script handler to run, so the answer is true. The submit case
    // below follows the same rule.
    return context_ ? context_->dispatchClick(element) : true;
}

bool ScriptHost::dispatchSubmit(HTMLElement& form) {
    return context_ ? context_->dispatchSubmit(form) : true;
}

bool ScriptHost::hasClickHandler(HTMLElement& element) const {
    // Handlers added by a script exist only in a context; without one, the onclick attribute is
    // all there is to go by.
    return context_ ? context_->hasClickHandler(element) : element.hasAttribute("onclick");
}

// Gives a way to reach the element later without holding on to it. With a context the element is
// looked up by id at each call, and null comes back once the page is gone or the id no longer
// finds it. Without one the reference itself is captured, so the caller must not use the result
// after the element has gone.
std::function<HTMLElement*()> ScriptHost::keep(HTMLElement& element) const {
    if (!context_) return [&element] { return &element; };
    std::weak_ptr<ScriptContext> weak = context_;
    const int id = context_->idOf(element);
    return [weak, id]() -> HTMLElement* {
        auto page = weak.lock();
        return page ? page->elementWithId(id) : nullptr;
    };
}

void ScriptHost::deferClick(ScriptContext& context, HTMLElement& element) {
    deferOnElement(context, element, [](ScriptHost& host, HTMLElement& target) {
        if (host.actions_.click) host.actions_.click(target);
    });
}

void ScriptHost::deferSubmit(ScriptContext& context, HTMLElement& form) {
    deferOnElement(context, form, [](ScriptHost& host, HTMLElement& target) {
        if (host.actions_.submit) host.actions_.submit(target, nullptr);
    });
}

// The element is found again when the effect runs: the script may have taken it off the page.
void ScriptHost::deferOnElement(ScriptContext& context, HTMLElement& element,
                                std::function<void(ScriptHost&, HTMLElement&)> effect) {
    std::weak_ptr<ScriptContext> weak = context.shared_from_this();
    const int id = context.idOf(element);
    // Holds a weak page and an id instead of this host or the element, as an effect that runs
    // earlier may end either. If one cannot be found, the effect does nothing.
    effects_.push_back([weak, id, effect = std::move(effect)] {
        auto page = weak.lock();
        HTMLElement* target = page ? page->elementWithId(id) : nullptr;
        ScriptHost* host = page ? page->host() : nullptr;
        if (target && host) effect(*host, *target);
    });
}

void ScriptHost::deferNavigation(const std::string& url, bool replace) {
    // The action is copied into the effect, so running it does not touch this host, which an
    // earlier effect may have ended. The frame navigation and the alert below do the same.
    auto go = actions_.navigate;
    effects_.push_back([go, url, replace] {
        if (go) go(url, replace);
    });
}

void ScriptHost::deferFrameNavigation(const std::string& url) {
    auto go = actions_.navigateFrame;
    effects_.push_back([go, url] {
        if (go) go(url);
    });
}

void ScriptHost::deferAlert(const std::string& message) {
    auto show = actions_.alert;
    effects_.push_back([show, message] {
        if (show) show(message);
    });
}

void ScriptHost::record(const std::string& function, std::vector<ScriptValue> arguments) {
    calls_.push_back({function, std::move(arguments)});
}

void ScriptHost::setAnswer(const std::string& script, ScriptValue value,
                           const std::string& forURLContaining) {
    // Trimmed in the same way as in evaluate, so blanks around either script do not prevent a
    // match. Setting the same script and fragment again replaces the value.
    answers_[{forURLContaining, trimmed(script)}] = std::move(value);
}

void ScriptHost::setGlobal(const std::string& name, ScriptValue value,
                           const std::string& forURLContaining) {
    testGlobals_[{forURLContaining, name}] = std::move(value);
}

void ScriptHost::removeGlobal(const std::string& name) {
    std::erase_if(testGlobals_, [&](const auto& entry) { return entry.first.second == name; });
    // Were the name still listed as installed, setting the same value again later would be skipped
    // as already in place, though the global has been deleted below.
    installed_.erase(name);
    if (!context_) return;
    context_->engine().protect([&name](duk_context* c) {
        duk_push_global_object(c);
        duk_del_prop_string(c, -1, name.c_str());
    });
}

// The longest matching fragment wins, as the most specific one. For the address "shop/cart/1", the
// fragment "shop/cart" (9) beats "shop" (4). An empty fragment is found in every address and has
// length 0, so it serves as the fallback; between equal lengths the first one met stays.
std::optional<ScriptValue> ScriptHost::lookup(const Fixed& fixed, const std::string& url,
                                              const std::string& key) {
    const ScriptValue* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [where, value] : fixed) {
        if (where.second != key || url.find(where.first) == std::string::npos) continue;
        if (!best || where.first.size() > bestLength) {
            best = &value;
            bestLength = where.first.size();
        }
    }
    return best ? std::optional<ScriptValue>(*best) : std::nullopt;
}

std::optional<ScriptValue> ScriptHost::global(const std::string& name,
                                              const std::string& url) const {
    // A name that was not installed from the test values may belong to the page, and then the
    // page's live value is the answer. An installed one is answered from the test values for the
    // given address.
    if (context_ && !installed_.count(name)) {
        std::optional<ScriptValue> found;
        context_->engine().protect([&](duk_context* c) {
            duk_push_global_object(c);
            if (!duk_has_prop_string(c, -1, name.c_str())) return;
            duk_get_prop_string(c, -1, name.c_str());
            // A temporary stub, present while an evaluation is under way, is not a value of the
            // page. Returning here leaves found empty, and the test values are asked instead.
            if (duk_is_function(c, -1) && duk_has_prop_string(c, -1, kStubKey)) return;
            found = ScriptEngine::read(c, -1);
        });
        if (found) return found;
    }
    return lookup(testGlobals_, url, name);
}

}  // namespace platform
