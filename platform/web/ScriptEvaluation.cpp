/*
 * Evaluates a small part of JavaScript straight from its tokens, by recursive descent and with no
 * syntax tree. run strips the scheme, tries one known loop by pattern, then has program read the
 * statements, each giving a Val. Names and members are held as a Ref until get reads, set writes
 * or call invokes them against the window, the document and its elements. Attribute, value and
 * variable writes happen at once, while alerts, navigation, submits and clicks are queued in
 * effects_. Errors are thrown as ScriptError and end in run, which empties that queue.
 */
#include "platform/web/ScriptEvaluation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

#include "platform/foundation/Utf16.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/HTMLElement.h"
#include "platform/web/HTMLForm.h"

namespace platform {

namespace {

// Raised inside one evaluation only; ScriptEvaluation::run turns it into the outcome.
struct ScriptError {
    std::string message;
};

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string interfaceName(const HTMLElement& e) {
    const std::string& tag = e.tagName();
    if (tag == "form") return "HTMLFormElement";
    if (tag == "input") return "HTMLInputElement";
    if (tag == "a") return "HTMLAnchorElement";
    if (tag == "select") return "HTMLSelectElement";
    if (tag == "textarea") return "HTMLTextAreaElement";
    if (tag == "button") return "HTMLButtonElement";
    if (tag == "div") return "HTMLDivElement";
    return "HTMLElement";
}

// The one loop apps run in pages: setting an attribute on every element of a tag, as in
// "var a = document.getElementsByTagName('a');for(var
// i=0;i<a.length;i++){a[i].setAttribute('target','');}".
bool setsAttributeOnEveryElement(std::string_view script, HTMLDocument* document) {
    // White space goes first so that one pattern fits any layout; `var a` becomes `vara`, which
    // the optional `var` in the pattern splits again.
    std::string compact;
    for (char c : script) {
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    }
    // Groups 1 and 4 are the list and index variables, 3 the tag, 6 and 8 the attribute's name and
    // value; 2, 5 and 7 make each closing quote match its opening one. The pattern is compiled
    // once.
    static const std::regex loop(
        R"(^(?:var)?([A-Za-z_$][\w$]*)=document\.getElementsByTagName\((['"])(\w+)\2\);)"
        R"(for\((?:var)?([A-Za-z_$][\w$]*)=0;\4<\1\.length;\4\+\+\)\{)"
        R"(\1\[\4\]\.setAttribute\((['"])([\w-]+)\5,(['"])([^'"]*)\7\);?\};?$)");
    std::smatch match;
    if (!std::regex_match(compact, match, loop)) return false;
    // The loop is still recognised without a document, so run does not pass it on to a grammar
    // that has no `for`.
    if (!document) return true;
    std::string tag = match[3];
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (HTMLElement* element : document->elementsByTagName(tag))
        element->setAttribute(std::string(match[6]), std::string(match[8]));
    return true;
}

}  // namespace

// kind says which fields count: plain for Plain, element for Element, list for List, and method,
// receiver and element for Method. Window, Document and Location need no field. Elements are bare
// pointers that a Val does not own.
struct ScriptEvaluation::Val {
    enum class Kind { Plain, Window, Document, Location, Element, List, Method };
    Kind kind = Kind::Plain;
    ScriptValue plain;
    HTMLElement* element = nullptr;
    std::vector<HTMLElement*> list;
    // A method: its name, and the receiver's kind and element.
    std::string method;
    Kind receiver = Kind::Plain;

    static Val of(ScriptValue v) {
        Val out;
        out.plain = std::move(v);
        return out;
    }
    static Val host(Kind kind) {
        Val out;
        out.kind = kind;
        return out;
    }
    static Val of(HTMLElement* e) {
        // A lookup that found no element thus becomes the script's null and can be compared or
        // tested as such.
        if (!e) return of(ScriptValue::null());
        Val out = host(Kind::Element);
        out.element = e;
        return out;
    }
    static Val of(std::vector<HTMLElement*> list) {
        Val out = host(Kind::List);
        out.list = std::move(list);
        return out;
    }
    static Val methodOf(const Val& receiver, std::string name) {
        Val out = host(Kind::Method);
        out.method = std::move(name);
        out.receiver = receiver.kind;
        out.element = receiver.element;
        return out;
    }
    bool isPlain() const { return kind == Kind::Plain; }
};

// Where a value came from, so that it can be assigned to or called.
struct ScriptEvaluation::Ref {
    // Value is a finished result and cannot be assigned to. Property has its base read but its
    // last member unread, and Bare keeps only a name, so `a.b = 1` does not read `a.b` first.
    enum class Kind { Value, Property, Bare };
    Kind kind = Kind::Value;
    Val value;  // Value: the value; Property: the base
    std::string name;
    std::string path;  // the callee as written ("JSKitOnClient.method")
};

ScriptOutcome ScriptEvaluation::run(const std::string& script) {
    std::string_view text = script;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (text.size() >= 11) {
        std::string head(text.substr(0, 11));
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (head == "javascript:") text.remove_prefix(11);
    }
    if (setsAttributeOnEveryElement(text, document_)) return {};
    auto tokens = ScriptLexer::tokenize(text);
    if (!tokens) return {{}, "SyntaxError: Unexpected token", false};
    tokens_ = std::move(*tokens);
    try {
        return program();
    } catch (const ScriptError& error) {
        // Queued effects are dropped, so a failed script shows no alert and starts no navigation;
        // writes already made to elements and variables stay.
        effects_.clear();
        return {{}, error.message, false};
    }
}

ScriptOutcome ScriptEvaluation::program() {
    Val last;
    while (peek().kind != ScriptToken::Kind::End) {
        if (accept(";")) continue;
        last = statement();
        // Only ";" or the end may follow a statement: `a=1 b=2` fails at `b`.
        if (peek().kind != ScriptToken::Kind::End) expect(";");
    }
    // A host value is given in its plain form, with the last field true to mark it.
    ScriptOutcome out{plain(last), std::nullopt, !last.isPlain()};
    return out;
}

ScriptEvaluation::Val ScriptEvaluation::statement() {
    if (peek().kind == ScriptToken::Kind::Name && peek().text == "var") {
        ++pos_;
        if (peek().kind != ScriptToken::Kind::Name) fail("SyntaxError: Unexpected token");
        // A Bare target sends the declaration through set, as a plain assignment does, so `var
        // location = 'x'` also navigates. Each `var` takes one name: the comma in `var a = 1, b =
        // 2` is a syntax error.
        Ref target{Ref::Kind::Bare, {}, peek().text, peek().text};
        ++pos_;
        set(target, accept("=") ? expression() : Val{});
        return {};
    }
    // An assignment's target must stay unread, and expression would read it, so the choice is made
    // before a token is consumed.
    if (!assigns()) return expression();
    Ref target = postfix();
    expect("=");
    // expression stops at `=`, so a chained `a = b = 1` is not accepted.
    Val value = expression();
    set(target, value);
    return value;
}

// Looks ahead, without moving pos_, for an `=` outside brackets before the next `;`. In
// `a[0].value = 'x'` the depth goes to 1 and back to 0, and the `=` counts; in `f(a) == b` the
// operator is another token, `==`, and the answer is no. The closing End token stops the scan.
bool ScriptEvaluation::assigns() const {
    int depth = 0;
    for (std::size_t i = pos_; tokens_[i].kind != ScriptToken::Kind::End; ++i) {
        if (tokens_[i].kind != ScriptToken::Kind::Punctuator) continue;
        const std::string& p = tokens_[i].text;
        if (p == "(" || p == "[") ++depth;
        if (p == ")" || p == "]") --depth;
        if (depth == 0 && p == ";") return false;
        if (depth == 0 && p == "=") return true;
    }
    return false;
}

// Equality is the only binary operation and groups from the left: `1 == 1 == true` ends by
// comparing true with true. Anything else ends the expression and is left for the caller to accept
// or reject.
ScriptEvaluation::Val ScriptEvaluation::expression() {
    Val left = unary();
    for (;;) {
        bool strict = false, negate = false;
        if (accept("===")) {
            strict = true;
        } else if (accept("!==")) {
            strict = negate = true;
        } else if (accept("==")) {
        } else if (accept("!=")) {
            negate = true;
        } else {
            return left;
        }
        Val right = unary();
        // negate flips the answer: for `1 != 2` equals gives false, negate is true, and the result
        // is true.
        left = Val::of(ScriptValue::boolean(equals(left, right, strict) != negate));
    }
}

ScriptEvaluation::Val ScriptEvaluation::unary() {
    // Nesting is bounded, so that no script can exhaust the stack.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } nested(depth_);
    // Parentheses, indexes, arguments and `!` all recurse through unary, so this one count covers
    // them. The destructor also lowers it when an error is thrown.
    if (depth_ > kMaxNesting) fail("RangeError: Maximum call stack size exceeded.");
    if (accept("!")) return Val::of(ScriptValue::boolean(!plain(unary()).truthy()));
    if (peek().kind == ScriptToken::Kind::Name && peek().text == "typeof") {
        ++pos_;
        Ref ref = postfix();
        // typeof of an unknown name is "undefined", where get would raise a ReferenceError.
        if (ref.kind == Ref::Kind::Bare && !host_.findGlobal(ref.name)) {
            Val named = windowName(ref.name, false);
            if (named.isPlain() && named.plain.isUndefined())
                return Val::of(ScriptValue::string("undefined"));
        }
        Val value = get(ref);
        if (value.kind == Val::Kind::Method) return Val::of(ScriptValue::string("function"));
        return Val::of(ScriptValue::string(value.isPlain() ? value.plain.typeOf() : "object"));
    }
    return get(postfix());
}

// `document.forms[0].submit()` starts as Bare document, becomes Property forms of the document,
// then Property "0" of that list, then Property submit of the element, and at `(` the Value that
// call returns. Each step reads its base through get and leaves the newest member unread. path
// grows alongside, for messages and recorded names.
ScriptEvaluation::Ref ScriptEvaluation::postfix() {
    Ref ref = primary();
    for (;;) {
        if (accept(".")) {
            if (peek().kind != ScriptToken::Kind::Name) fail("SyntaxError: Unexpected token");
            Ref next{Ref::Kind::Property, get(ref), peek().text, ref.path + "." + peek().text};
            ++pos_;
            ref = std::move(next);
        } else if (accept("[")) {
            Val base = get(ref);
            // The key becomes text, so `a[0]` and `a['0']` are the same member; path shows only
            // `[]`.
            ScriptValue key = plain(expression());
            expect("]");
            ref = Ref{Ref::Kind::Property, std::move(base), key.toString(), ref.path + "[]"};
        } else if (at("(")) {
            std::vector<Val> args = arguments();
            ref = Ref{Ref::Kind::Value, call(ref, args), "", ref.path + "()"};
        } else {
            return ref;
        }
    }
}

ScriptEvaluation::Ref ScriptEvaluation::primary() {
    const ScriptToken token = peek();
    ++pos_;
    switch (token.kind) {
        case ScriptToken::Kind::String:
            return {Ref::Kind::Value, Val::of(ScriptValue::string(token.text)), "", "\"\""};
        case ScriptToken::Kind::Number:
            return {Ref::Kind::Value, Val::of(ScriptValue::number(token.number)), "", "0"};
        case ScriptToken::Kind::Literal:
            return {Ref::Kind::Value, Val::of(ScriptValue::object(token.text)), "", "{}"};
        case ScriptToken::Kind::Name: {
            const std::string& n = token.text;
            if (n == "true" || n == "false")
                return {Ref::Kind::Value, Val::of(ScriptValue::boolean(n == "true")), "", n};
            if (n == "null") return {Ref::Kind::Value, Val::of(ScriptValue::null()), "", n};
            if (n == "undefined") return {Ref::Kind::Value, Val{}, "", n};
            return {Ref::Kind::Bare, {}, n, n};
        }
        case ScriptToken::Kind::Punctuator:
            // Parentheses give a Value, so `(a) = 1` is refused by set.
            if (token.text == "(") {
                Val inner = expression();
                expect(")");
                return {Ref::Kind::Value, std::move(inner), "", "()"};
            }
            [[fallthrough]];
        default:
            fail("SyntaxError: Unexpected token '" + token.text + "'");
    }
}

// After a comma another argument is required, so `f(a,)` is a syntax error.
std::vector<ScriptEvaluation::Val> ScriptEvaluation::arguments() {
    expect("(");
    std::vector<Val> args;
    if (accept(")")) return args;
    do {
        args.push_back(expression());
    } while (accept(","));
    expect(")");
    return args;
}

ScriptEvaluation::Val ScriptEvaluation::get(const Ref& ref) {
    switch (ref.kind) {
        case Ref::Kind::Value:
            return ref.value;
        case Ref::Kind::Property:
            return property(ref.value, ref.name, ref.path);
        default: {
            // Plain undefined can mean an unknown name or a global that holds undefined;
            // findGlobal tells them apart, and just the unknown name raises.
            Val named = windowName(ref.name, true);
            if (named.isPlain() && named.plain.isUndefined() && !host_.findGlobal(ref.name))
                fail("ReferenceError: Can't find variable: " + ref.name);
            return named;
        }
    }
}

// The order settles clashes: window, self, document and location cannot be replaced by a global, a
// global named alert hides the built-in one, and a form's name wins over an element's id.
ScriptEvaluation::Val ScriptEvaluation::windowName(const std::string& name, bool bare) {
    if (name == "window" || name == "self") return Val::host(Val::Kind::Window);
    if (name == "document") return Val::host(Val::Kind::Document);
    if (name == "location") return Val::host(Val::Kind::Location);
    if (auto value = host_.findGlobal(name)) return Val::of(*value);
    if (name == "alert") return Val::methodOf(Val::host(Val::Kind::Window), "alert");
    if (document_) {
        for (HTMLElement* form : document_->forms()) {
            if (form->name() == name) return Val::of(form);
        }
        if (HTMLElement* byId = document_->elementById(name)) return Val::of(byId);
    }
    (void)bare;
    return {};
}

ScriptEvaluation::Val ScriptEvaluation::property(const Val& base, const std::string& name,
                                                 const std::string& path) {
    switch (base.kind) {
        case Val::Kind::Window:
            return windowName(name, false);
        case Val::Kind::Location:
            if (name == "href") return Val::of(ScriptValue::string(url_));
            return {};
        case Val::Kind::Document:
            if (name == "title")
                return Val::of(ScriptValue::string(document_ ? document_->title() : ""));
            if (name == "URL") return Val::of(ScriptValue::string(url_));
            if (name == "location") return Val::host(Val::Kind::Location);
            if (name == "cookie")
                return Val::of(
                    ScriptValue::string(host_.actions_.cookie ? host_.actions_.cookie() : ""));
            if (name == "forms")
                return Val::of(document_ ? document_->forms() : std::vector<HTMLElement*>{});
            if (name == "body") {
                auto bodies =
                    document_ ? document_->elementsByTagName("body") : std::vector<HTMLElement*>{};
                return bodies.empty() ? Val::of(ScriptValue::null()) : Val::of(bodies.front());
            }
            if (name == "getElementById" || name == "getElementsByName" ||
                name == "getElementsByTagName")
                return Val::methodOf(base, name);
            return {};
        case Val::Kind::Element:
            return elementProperty(*base.element, name);
        case Val::Kind::List: {
            if (name == "length")
                return Val::of(ScriptValue::number(static_cast<double>(base.list.size())));
            // The whole name must parse as a number to be an index: "2" is one, while "2a" is
            // looked up as a name or id, the first match in list order winning. An index past the
            // end gives undefined. The empty name needs its own test, since strtoul stops at its
            // end too.
            char* end = nullptr;
            const unsigned long index = std::strtoul(name.c_str(), &end, 10);
            if (!name.empty() && end && *end == '\0')
                return index < base.list.size() ? Val::of(base.list[index]) : Val{};
            for (HTMLElement* e : base.list) {
                if (e->name() == name || e->id() == name) return Val::of(e);
            }
            return {};
        }
        case Val::Kind::Method:
            return {};
        default:
            break;
    }
    // Only plain values get this far. Reading `value` from a failed lookup names the path as
    // written, as in 'document.getElementById().value'.
    if (base.plain.isNullish())
        fail("TypeError: " + base.plain.toString() + " is not an object (evaluating '" + path +
             "')");
    // Counted in UTF-16 units, as JavaScript does, so a character outside the basic plane counts
    // 2.
    if (base.plain.kind() == ScriptValue::Kind::String && name == "length")
        return Val::of(ScriptValue::number(static_cast<double>(Utf16::length(base.plain.text()))));
    // A named object's members are functions of the page, recorded when called.
    if (base.plain.kind() == ScriptValue::Kind::Object) return Val::of(ScriptValue::function(path));
    return {};
}

// Live control state comes first, then computed members, then methods, and attributes after those,
// so an attribute named `submit` does not hide the method.
ScriptEvaluation::Val ScriptEvaluation::elementProperty(HTMLElement& e, const std::string& name) {
    if (name == "value") return Val::of(ScriptValue::string(e.value()));
    if (name == "checked") return Val::of(ScriptValue::boolean(e.isChecked()));
    if (name == "type" && e.isFormControl()) return Val::of(ScriptValue::string(e.controlType()));
    if (name == "tagName") return Val::of(ScriptValue::string(upper(e.tagName())));
    if (name == "textContent" || name == "innerText")
        return Val::of(ScriptValue::string(e.textContent()));
    if (name == "length" && e.tagName() == "select")
        return Val::of(ScriptValue::number(static_cast<double>(e.options().size())));
    if (name == "length" && e.tagName() == "form")
        return Val::of(ScriptValue::number(static_cast<double>(HTMLForm(e).controls().size())));
    static constexpr const char* kMethods[] = {
        "submit", "click", "focus", "blur", "setAttribute", "getAttribute", "removeAttribute"};
    for (const char* method : kMethods) {
        if (name == method) return Val::methodOf(Val::of(&e), name);
    }
    if (name == "className") return Val::of(ScriptValue::string(e.attribute("class").value_or("")));
    if (auto attribute = e.attribute(name)) return Val::of(ScriptValue::string(*attribute));
    // These names read as an empty string when the attribute is missing; other unknown names are
    // undefined.
    if (name == "id" || name == "name" || name == "href" || name == "action" || name == "method")
        return Val::of(ScriptValue::string(""));
    return {};
}

void ScriptEvaluation::set(const Ref& ref, const Val& value) {
    // Host values are reduced to plain ones before storing, so a variable given a form keeps the
    // text "[object HTMLFormElement]", not the element.
    const ScriptValue v = plain(value);
    if (ref.kind == Ref::Kind::Bare ||
        (ref.kind == Ref::Kind::Property && ref.value.kind == Val::Kind::Window)) {
        if (ref.name == "location") {
            const std::string target = v.toString();
            auto navigate = host_.actions_.navigate;
            effects_.push_back([navigate, target] {
                if (navigate) navigate(target);
            });
            return;
        }
        host_.pageGlobals_[ref.name] = v;
        return;
    }
    if (ref.kind != Ref::Kind::Property)
        fail("SyntaxError: Left side of assignment is not a reference.");
    const Val& base = ref.value;
    switch (base.kind) {
        case Val::Kind::Element:
            // `value` and `checked` go to the control's state; every other name becomes an
            // attribute, with className written as `class`.
            if (ref.name == "value") {
                base.element->setValue(v.toString());
            } else if (ref.name == "checked") {
                base.element->setChecked(v.truthy());
            } else {
                base.element->setAttribute(ref.name == "className" ? "class" : ref.name,
                                           v.toString());
            }
            return;
        case Val::Kind::Document:
            if (ref.name == "title" && document_) document_->setTitle(v.toString());
            // document.location, like location.href below, is passed on as the bare name, so
            // navigation is queued in one place.
            if (ref.name == "location")
                set(Ref{Ref::Kind::Bare, {}, "location", "location"}, value);
            return;
        case Val::Kind::Location:
            if (ref.name == "href") set(Ref{Ref::Kind::Bare, {}, "location", "location"}, value);
            return;
        case Val::Kind::Plain:
            if (base.plain.isNullish())
                fail("TypeError: " + base.plain.toString() + " is not an object (evaluating '" +
                     ref.path + "')");
            return;
        default:
            return;
    }
}

ScriptEvaluation::Val ScriptEvaluation::call(const Ref& callee, const std::vector<Val>& args) {
    if (callee.kind == Ref::Kind::Bare ||
        (callee.kind == Ref::Kind::Property && callee.value.kind == Val::Kind::Window)) {
        Val target = windowName(callee.name, true);
        if (target.kind == Val::Kind::Method) return alert(args);
        if (!target.isPlain()) fail("TypeError: " + callee.name + " is not a function");
        // Undefined passes, as a page function may be unknown here; a known value of another kind
        // does not: after `var n = 3`, `n()` is a TypeError.
        if (!target.plain.isUndefined() && target.plain.kind() != ScriptValue::Kind::Function &&
            target.plain.kind() != ScriptValue::Kind::Object)
            fail("TypeError: " + callee.name + " is not a function");
        // A function of the page's own scripts, which are not run here: the call is recorded.
        return record(callee.name, args);
    }
    // A Method carries its receiver, which picks the handler; `(alert)('x')` also comes this way,
    // since its parentheses left a Value.
    Val target = get(callee);
    if (target.kind == Val::Kind::Method) {
        if (target.receiver == Val::Kind::Document) return documentMethod(target.method, args);
        if (target.receiver == Val::Kind::Element)
            return elementMethod(*target.element, target.method, args);
        if (target.method == "alert") return alert(args);
    }
    // Members of a plain object read as functions named by their path, so
    // `JSKitOnClient.method(1)` on such a global is recorded as "JSKitOnClient.method" with the
    // argument 1.
    if (target.isPlain() && target.plain.kind() == ScriptValue::Kind::Function)
        return record(callee.path, args);
    fail("TypeError: " + callee.path + " is not a function");
}

ScriptEvaluation::Val ScriptEvaluation::record(const std::string& name,
                                               const std::vector<Val>& args) {
    // Arguments are kept as plain values, so the record holds no element pointers; the script sees
    // undefined as the call's result.
    ScriptCall call{name, {}};
    for (const Val& arg : args) call.arguments.push_back(plain(arg));
    host_.calls_.push_back(std::move(call));
    return {};
}

ScriptEvaluation::Val ScriptEvaluation::alert(const std::vector<Val>& args) {
    const std::string message = args.empty() ? "" : plain(args[0]).toString();
    auto show = host_.actions_.alert;
    effects_.push_back([show, message] {
        if (show) show(message);
    });
    return {};
}

ScriptEvaluation::Val ScriptEvaluation::documentMethod(const std::string& name,
                                                       const std::vector<Val>& args) {
    // A missing argument becomes the text "undefined", as JavaScript converts it.
    const std::string arg = args.empty() ? "undefined" : plain(args[0]).toString();
    if (!document_)
        return name == "getElementById" ? Val::of(ScriptValue::null())
                                        : Val::of(std::vector<HTMLElement*>{});
    if (name == "getElementById") return Val::of(document_->elementById(arg));
    if (name == "getElementsByName") return Val::of(document_->elementsByName(arg));
    // Lowered so that a script asking for 'A' and one asking for 'a' make the same lookup.
    std::string tag = arg;
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Val::of(document_->elementsByTagName(tag));
}

ScriptEvaluation::Val ScriptEvaluation::elementMethod(HTMLElement& e, const std::string& name,
                                                      const std::vector<Val>& args) {
    const auto text = [&](std::size_t i) {
        return i < args.size() ? plain(args[i]).toString() : std::string("undefined");
    };
    if (name == "submit") {
        if (e.tagName() != "form") fail("TypeError: submit is not a function");
        auto submit = host_.actions_.submit;
        // The effect keeps a bare pointer, so the element must still exist when it runs.
        HTMLElement* form = &e;
        effects_.push_back([submit, form] {
            if (submit) submit(*form, nullptr);
        });
        return {};
    }
    if (name == "click") {
        auto click = host_.actions_.click;
        HTMLElement* element = &e;
        effects_.push_back([click, element] {
            if (click) click(*element);
        });
        return {};
    }
    if (name == "setAttribute") {
        e.setAttribute(text(0), text(1));
        return {};
    }
    if (name == "getAttribute") {
        auto value = e.attribute(text(0));
        return Val::of(value ? ScriptValue::string(*value) : ScriptValue::null());
    }
    if (name == "removeAttribute") {
        e.setAttribute(text(0), "");
        return {};
    }
    return {};  // focus, blur
}

ScriptValue ScriptEvaluation::plain(const Val& value) const {
    switch (value.kind) {
        case Val::Kind::Plain:
            return value.plain;
        case Val::Kind::Window:
            return ScriptValue::object("[object Window]");
        case Val::Kind::Document:
            return ScriptValue::object("[object HTMLDocument]");
        case Val::Kind::Location:
            return ScriptValue::object(url_);
        case Val::Kind::Element:
            return ScriptValue::object("[object " + interfaceName(*value.element) + "]");
        case Val::Kind::List:
            return ScriptValue::object("[object HTMLCollection]");
        default:
            return ScriptValue::function(value.method);
    }
}

bool ScriptEvaluation::equals(const Val& a, const Val& b, bool strict) const {
    if (a.kind == Val::Kind::Element && b.kind == Val::Kind::Element) return a.element == b.element;
    // Two host values of one kind are equal, except lists: each lookup builds a new one, so no two
    // lists are.
    if (!a.isPlain() && !b.isPlain()) return a.kind == b.kind && a.kind != Val::Kind::List;
    const ScriptValue x = plain(a), y = plain(b);
    // A host value against a plain one is never strictly equal and never equal to null or
    // undefined, so `document.getElementById('x') != null` is true when the element was found.
    // Otherwise the host's plain form is compared loosely.
    if (!a.isPlain() || !b.isPlain())
        return !strict && x.looselyEquals(y) && !(x.isNullish() || y.isNullish());
    return strict ? x.strictlyEquals(y) : x.looselyEquals(y);
}

// The kind is checked too, so a string token holding "(" is not taken for a bracket.
bool ScriptEvaluation::at(const char* p) const {
    return peek().kind == ScriptToken::Kind::Punctuator && peek().text == p;
}

bool ScriptEvaluation::accept(const char* p) {
    if (!at(p)) return false;
    ++pos_;
    return true;
}

void ScriptEvaluation::expect(const char* p) {
    if (!accept(p)) fail("SyntaxError: Unexpected token '" + peek().text + "'");
}

// Does not return; functions such as call and primary end on it without a value of their own.
void ScriptEvaluation::fail(const std::string& message) const {
    throw ScriptError{message};
}

}  // namespace platform
