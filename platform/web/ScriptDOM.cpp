/*
 * Gives page scripts their native side: C functions that read and change the document, start
 * timers and requests, and pass dialogs, clicks and navigation to the host. ScriptDOM::prepare
 * loads the compiled prelude, calls it with a table of these functions and the global object, and
 * keeps its answer in the stash as "entries". ScriptDOM::bind then calls "nameItems" from there,
 * so it needs prepare to have run on the same heap. The natives keep no state here; those that
 * need the page find it through the Duktape context on each call.
 */
#include "platform/web/ScriptDOM.h"

#include <duktape.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/foundation/Logger.h"
#include "platform/foundation/URL.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/HTMLForm.h"
#include "platform/web/HTMLMarkup.h"
#include "platform/web/HTMLSelector.h"
#include "platform/web/HTMLText.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/ScriptHost.h"
#include "platform/web/ScriptPrelude.h"
#include "platform/web/WebAddress.h"

namespace platform {

namespace {

using Ctx = duk_context;

// The limit is 1,048,576 bytes, counted on the string before it is parsed.
constexpr std::size_t kMaxContent = std::size_t(1) << 20;

// Looked up on every call, since a native receives nothing but the Duktape context.
ScriptContext& page(Ctx* c) {
    return ScriptContext::of(c);
}

// Raises a script error once the page is closed, because close leaves the context without a host.
// duk_error does not return, so the dereference below it is reached with a host only.
ScriptHost& host(Ctx* c) {
    ScriptHost* h = page(c).host();
    if (!h) (void)duk_error(c, DUK_ERR_ERROR, "the page is gone");
    return *h;
}

// Coerces the stack slot in place: afterwards the slot holds a string, whatever it held before.
// The safe variant turns a failing toString into text instead of raising, and the explicit length
// keeps embedded zero bytes.
std::string text(Ctx* c, duk_idx_t at) {
    duk_size_t length = 0;
    const char* s = duk_safe_to_lstring(c, at, &length);
    return std::string(s, length);
}

// Without changing the value on the stack, as the coercions do.
bool truthy(Ctx* c, duk_idx_t at) {
    // duk_to_boolean replaces the slot it works on, so it gets a copy and the original stays as it
    // was for later reads.
    duk_dup(c, at);
    const bool value = duk_to_boolean(c, -1);
    duk_pop(c);
    return value;
}

// Works byte by byte. The unsigned char parameter matters because std::tolower is undefined for
// negative values, which bytes above 127 would become where char is signed.
std::string scriptDOMLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

// Null when the value is no element of this page. Reading natives take that as an empty answer,
// while those that cannot go on without an element use required instead.
HTMLElement* element(Ctx* c, duk_idx_t at) {
    return page(c).elementAt(c, at);
}

// An element argument that must be there.
HTMLElement& required(Ctx* c, duk_idx_t at) {
    HTMLElement* e = element(c, at);
    if (!e) (void)duk_error(c, DUK_ERR_TYPE_ERROR, "not an element of this page");
    return *e;
}

// Passes the length explicitly, so text with a zero byte inside is not cut short.
void pushText(Ctx* c, const std::string& s) {
    duk_push_lstring(c, s.data(), s.size());
}

// Finds the nearest enclosing form. The climb starts at the parent, so a form is never reported as
// its own form.
HTMLElement* formOf(HTMLElement& e) {
    for (HTMLElement* up = e.parent(); up; up = up->parent()) {
        if (up->tagName() == "form") return up;
    }
    return nullptr;
}

// Skips text nodes and keeps document order. The pointers are borrowed from the tree, so they hold
// only while the children stay in place.
std::vector<HTMLElement*> elementChildren(const HTMLElement& e) {
    std::vector<HTMLElement*> out;
    for (const auto& child : e.children()) {
        if (!child->isText()) out.push_back(child.get());
    }
    return out;
}

// Rewrites a style attribute with one property changed: every declaration of that name is dropped
// and the new one goes at the end. With "color: red; width: 5px", setting color to blue gives
// "width: 5px; color: blue;". An empty value only removes, giving "width: 5px;". The property must
// come in lower case, as it is compared with lowercased names.
std::string withStyle(const std::string& style, const std::string& property,
                      const std::string& value) {
    std::string out;
    std::size_t at = 0;
    while (at < style.size()) {
        std::size_t end = style.find(';', at);
        // The last declaration may lack its semicolon; it then runs to the end of the string, and
        // the step past it ends the loop.
        if (end == std::string::npos) end = style.size();
        const std::string part = HTMLText::collapse(style.substr(at, end - at));
        const auto colon = part.find(':');
        const bool same = colon != std::string::npos &&
                          scriptDOMLower(HTMLText::collapse(part.substr(0, colon))) == property;
        // Empty parts, as from ";;" or a trailing semicolon, are dropped here, so repeated changes
        // do not pile up separators.
        if (!part.empty() && !same) out += part + "; ";
        at = end + 1;
    }
    if (!value.empty()) out += property + ": " + value + ";";
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Replaces the element's content with what `html` reads as.
void setContent(Ctx* c, HTMLElement& e, const std::string& html, bool asText) {
    // Native work is outside the time budget, so one call's share of it is bounded.
    if (html.size() > kMaxContent)
        (void)duk_error(c, DUK_ERR_RANGE_ERROR, "the content is too long");
    // Children would sit one level below this element, so an element already at the limit may not
    // receive any.
    if (e.depth() >= HTMLDocument::kMaxDepth)
        (void)duk_error(c, DUK_ERR_RANGE_ERROR, "the page nests too deeply");
    // Must come before the old children go: script objects still pointing at them would otherwise
    // outlive the nodes. The removed nodes are destroyed when `old` goes out of scope.
    page(c).forget(e);
    auto old = e.takeChildren();
    if (asText) {
        // Empty text leaves the element with no children rather than with an empty text node.
        if (!html.empty()) e.appendChild(HTMLElement::makeText(html, nullptr));
        return;
    }
    // The markup is read as a document of its own, and its top-level nodes are then moved over, so
    // they survive when the temporary document is destroyed on return.
    auto fragment = HTMLDocument::parse(html);
    for (auto& child : fragment->root().takeChildren()) e.appendChild(std::move(child));
}

// Gives the attribute as an address resolved against the page's own. A missing attribute gives an
// empty string; one that cannot be resolved comes back exactly as written.
std::string resolved(Ctx* c, const HTMLElement& e, const char* name) {
    auto value = e.attribute(name);
    if (!value) return "";
    auto url = WebAddress::resolve(page(c).URL(), HTMLText::collapse(*value));
    return url.value_or(*value);
}

// Derived by matching the select's current value against its options, so with values "a", "b", "b"
// and "b" chosen the answer is 1, the first match. No match gives -1.
long selectedIndex(const HTMLElement& e) {
    const auto options = e.options();
    const std::string chosen = e.value();
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->optionValue() == chosen) return static_cast<long>(i);
    }
    return -1;
}

// A tree that a script made or took off the page has some other element at its top, so reaching
// "#document" is what tells the two apart.
bool onPage(const HTMLElement& e) {
    const HTMLElement* top = &e;
    while (top->parent()) top = top->parent();
    return top->tagName() == "#document";
}

// An inner frame on the page sent to its address: the web view is asked about it.
void frameMoved(Ctx* c, HTMLElement& e) {
    if (e.tagName() != "iframe" || !onPage(e)) return;
    const std::string src = resolved(c, e, "src");
    if (!src.empty()) host(c).deferFrameNavigation(src);
}

// The tag must read as a selector and hold none of the characters that make it more than a plain
// name: "div" passes, while "div.a" raises although the selector parser could accept it.
duk_ret_t create(Ctx* c) {
    const std::string tag = scriptDOMLower(text(c, 0));
    if (!HTMLSelector::parse(tag) || tag.find_first_of("#.[>, *") != std::string::npos)
        (void)duk_error(c, DUK_ERR_ERROR, "InvalidCharacterError");
    HTMLElement* made = page(c).createElement(tag);
    if (!made) (void)duk_error(c, DUK_ERR_RANGE_ERROR, "too many elements made");
    page(c).pushElement(c, made);
    return 1;
}

// Once adopt has moved the child, a frame may be on the page for the first time, which is why
// frameMoved comes after it. The child is returned, as appendChild does.
duk_ret_t append(Ctx* c) {
    HTMLElement& parent = required(c, 0);
    HTMLElement& child = required(c, 1);
    if (parent.depth() >= HTMLDocument::kMaxDepth)
        (void)duk_error(c, DUK_ERR_RANGE_ERROR, "the page nests too deeply");
    if (!page(c).adopt(parent, child)) (void)duk_error(c, DUK_ERR_ERROR, "HierarchyRequestError");
    frameMoved(c, child);
    duk_dup(c, 1);
    return 1;
}

// A false answer from release becomes NotFoundError; otherwise the removed child is returned to
// the script.
duk_ret_t remove(Ctx* c) {
    if (!page(c).release(required(c, 0), required(c, 1)))
        (void)duk_error(c, DUK_ERR_ERROR, "NotFoundError");
    duk_dup(c, 1);
    return 1;
}

// Answers property reads. Keys with a live or computed meaning are handled first and anything else
// falls back to the attribute of that name, or an empty string. Returning 0 gives the script
// undefined, as happens for a missing element and for "length" on anything but a select or form.
duk_ret_t get(Ctx* c) {
    HTMLElement* found = element(c, 0);
    if (!found) return 0;
    HTMLElement& e = *found;
    const std::string key = text(c, 1);
    if (key == "value") {
        pushText(c, e.value());
    } else if (key == "checked") {
        duk_push_boolean(c, e.isChecked());
    } else if (key == "innerText" || key == "textContent") {
        pushText(c, e.textContent());
    } else if (key == "innerHTML") {
        pushText(c, HTMLMarkup::inner(e));
    } else if (key == "outerHTML") {
        pushText(c, HTMLMarkup::outer(e));
    } else if (key == "className") {
        pushText(c, e.attribute("class").value_or(""));
    } else if (key == "tagName" || key == "nodeName") {
        pushText(c, upper(e.tagName()));
    } else if (key == "type" && e.isFormControl()) {
        // Other elements fail the form control test and reach the plain attribute lookup at the
        // end.
        pushText(c, e.controlType());
    } else if (key == "href" || key == "src") {
        pushText(c, resolved(c, e, key.c_str()));
    } else if (key == "action") {
        // A form without an action submits to the page itself, so the page's address stands in for
        // the missing attribute.
        pushText(c, e.hasAttribute("action") ? resolved(c, e, "action") : page(c).URL());
    } else if (key == "disabled") {
        duk_push_boolean(c, e.hasAttribute("disabled"));
    } else if (key == "readOnly") {
        duk_push_boolean(c, e.hasAttribute("readonly"));
    } else if (key == "selectedIndex") {
        duk_push_number(c, static_cast<double>(selectedIndex(e)));
    } else if (key == "length" && e.tagName() == "select") {
        duk_push_number(c, static_cast<double>(e.options().size()));
    } else if (key == "length" && e.tagName() == "form") {
        duk_push_number(c, static_cast<double>(HTMLForm(e).controls().size()));
    } else if (key == "length") {
        return 0;
    } else {
        pushText(c, e.attribute(key).value_or(""));
    }
    return 1;
}

// Answers property writes, the counterpart of get. A missing element is ignored without an error,
// and so are writes to "tagName", "nodeName", "length" and "outerHTML".
duk_ret_t set(Ctx* c) {
    HTMLElement* found = element(c, 0);
    if (!found) return 0;
    HTMLElement& e = *found;
    const std::string key = text(c, 1);
    // Must be read before the text below, which turns the slot into a string: false would become
    // "false", and a non-empty string counts as true.
    const bool on = truthy(c, 2);
    const std::string value = text(c, 2);
    if (key == "value") {
        e.setValue(value);
    } else if (key == "checked") {
        e.setChecked(on);
    } else if (key == "innerText" || key == "textContent") {
        setContent(c, e, value, true);
    } else if (key == "innerHTML") {
        setContent(c, e, value, false);
    } else if (key == "className") {
        e.setAttribute("class", value);
    } else if (key == "disabled" || key == "readOnly") {
        // Boolean attributes count by presence, not by value, so true stores an empty value and
        // false removes the attribute. Lowercasing maps "readOnly" to "readonly", the name that
        // get checks.
        const std::string name = scriptDOMLower(key);
        if (on) {
            e.setAttribute(name, "");
        } else {
            e.removeAttribute(name);
        }
    } else if (key == "selectedIndex") {
        const auto options = e.options();
        // The slot is a string by now and is converted back to a number. With three options, 2
        // selects the last and 2.7 does too, since the fraction is cut off; -1, 3 and NaN fail the
        // range test and change nothing.
        const double index = duk_to_number(c, 2);
        if (index >= 0 && index < static_cast<double>(options.size()))
            e.setValue(options[static_cast<std::size_t>(index)]->optionValue());
    } else if (key != "tagName" && key != "nodeName" && key != "length" && key != "outerHTML") {
        e.setAttribute(key, value);
        // Runs after the attribute is stored, because frameMoved reads the address back from the
        // element.
        if (key == "src") frameMoved(c, e);
    }
    return 0;
}

// Null means no such attribute or no such element; an attribute that is present but empty gives an
// empty string.
duk_ret_t attr(Ctx* c) {
    HTMLElement* e = element(c, 0);
    auto value = e ? e->attribute(text(c, 1)) : std::nullopt;
    if (!value) {
        duk_push_null(c);
    } else {
        pushText(c, *value);
    }
    return 1;
}

duk_ret_t setAttr(Ctx* c) {
    HTMLElement& e = required(c, 0);
    const std::string name = scriptDOMLower(text(c, 1));
    e.setAttribute(name, text(c, 2));
    if (name == "src") frameMoved(c, e);
    return 0;
}

duk_ret_t removeAttr(Ctx* c) {
    required(c, 0).removeAttribute(scriptDOMLower(text(c, 1)));
    return 0;
}

duk_ret_t byId(Ctx* c) {
    page(c).pushElement(c, page(c).document().elementById(text(c, 0)));
    return 1;
}

duk_ret_t byName(Ctx* c) {
    page(c).pushElements(c, page(c).document().elementsByName(text(c, 0)));
    return 1;
}

// Elements inside the scope (an element at `scopeAt`, else the whole page).
std::vector<HTMLElement*> selected(Ctx* c, const HTMLSelector& selector, duk_idx_t scopeAt,
                                   bool firstOnly) {
    // Any object counts as a scope, so one that is not an element of this page finds nothing
    // instead of widening the search to the whole page.
    if (duk_is_object(c, scopeAt)) {
        HTMLElement* scope = element(c, scopeAt);
        return scope ? selector.select(*scope, firstOnly) : std::vector<HTMLElement*>{};
    }
    return selector.select(page(c).document().root(), firstOnly);
}

// A name that is not a plain tag gives an empty list, where query would raise. Unlike in create,
// "*" is not among the refused characters.
duk_ret_t byTag(Ctx* c) {
    const std::string tag = scriptDOMLower(text(c, 0));
    auto selector = HTMLSelector::parse(tag.empty() ? "-" : tag);
    if (!selector || tag.find_first_of("#.[>, ") != std::string::npos) {
        page(c).pushElements(c, {});
        return 1;
    }
    page(c).pushElements(c, selected(c, *selector, 1, false));
    return 1;
}

// The third argument chooses between a list of all matches and the first match or null; in the
// latter case the search is told to stop at the first.
duk_ret_t query(Ctx* c) {
    auto selector = HTMLSelector::parse(text(c, 0));
    if (!selector) (void)duk_error(c, DUK_ERR_SYNTAX_ERROR, "unsupported selector");
    const bool all = duk_to_boolean(c, 2);
    auto found = selected(c, *selector, 1, !all);
    if (all) {
        page(c).pushElements(c, found);
    } else {
        page(c).pushElement(c, found.empty() ? nullptr : found.front());
    }
    return 1;
}

duk_ret_t parent(Ctx* c) {
    HTMLElement* e = element(c, 0);
    HTMLElement* up = e ? e->parent() : nullptr;
    // The document node is hidden from scripts here, so a top-level element has null as its
    // parent.
    page(c).pushElement(c, up && up->tagName() != "#document" ? up : nullptr);
    return 1;
}

duk_ret_t children(Ctx* c) {
    HTMLElement* e = element(c, 0);
    page(c).pushElements(c, e ? elementChildren(*e) : std::vector<HTMLElement*>{});
    return 1;
}

duk_ret_t controls(Ctx* c) {
    HTMLElement* e = element(c, 0);
    page(c).pushElements(
        c, e && e->tagName() == "form" ? HTMLForm(*e).controls() : std::vector<HTMLElement*>{});
    return 1;
}

duk_ret_t options(Ctx* c) {
    HTMLElement* e = element(c, 0);
    page(c).pushElements(c, e ? e->options() : std::vector<HTMLElement*>{});
    return 1;
}

duk_ret_t form(Ctx* c) {
    HTMLElement* e = element(c, 0);
    page(c).pushElement(c, e ? formOf(*e) : nullptr);
    return 1;
}

duk_ret_t root(Ctx* c) {
    page(c).pushElement(c, &page(c).document().root());
    return 1;
}

duk_ret_t forms(Ctx* c) {
    page(c).pushElements(c, page(c).document().forms());
    return 1;
}

duk_ret_t style(Ctx* c) {
    HTMLElement* e = element(c, 0);
    pushText(c, e ? HTMLText::styleValue(e->attribute("style").value_or(""), text(c, 1)) : "");
    return 1;
}

// Reads the attribute, rewrites it with withStyle and stores it whole, so the other declarations
// are kept.
duk_ret_t setStyle(Ctx* c) {
    HTMLElement& e = required(c, 0);
    e.setAttribute("style", withStyle(e.attribute("style").value_or(""), text(c, 1), text(c, 2)));
    return 0;
}

duk_ret_t className(Ctx* c) {
    HTMLElement* e = element(c, 0);
    duk_push_string(c, e ? ScriptDOM::interfaceName(*e) : "HTMLElement");
    return 1;
}

duk_ret_t activate(Ctx* c) {
    host(c).deferClick(page(c), required(c, 0));
    return 0;
}

duk_ret_t submit(Ctx* c) {
    HTMLElement& e = required(c, 0);
    // The message is the one a script gets when calling a method that is not there, since only
    // forms have submit.
    if (e.tagName() != "form") (void)duk_error(c, DUK_ERR_TYPE_ERROR, "submit is not a function");
    host(c).deferSubmit(page(c), e);
    return 0;
}

duk_ret_t navigate(Ctx* c) {
    host(c).deferNavigation(text(c, 0), duk_to_boolean(c, 1));
    return 0;
}

duk_ret_t alert(Ctx* c) {
    host(c).deferAlert(text(c, 0));
    return 0;
}

// With no confirm action set by the app, the script gets false, as if the user had cancelled.
duk_ret_t confirm(Ctx* c) {
    const auto& ask = host(c).actions().confirm;
    duk_push_boolean(c, ask ? ask(text(c, 0)) : false);
    return 1;
}

// Null, for a cancelled prompt or no prompt action, stays distinct from an empty answer, which is
// pushed as an empty string.
duk_ret_t prompt(Ctx* c) {
    const auto& ask = host(c).actions().prompt;
    auto answer = ask ? ask(text(c, 0), text(c, 1)) : std::nullopt;
    if (answer) {
        pushText(c, *answer);
    } else {
        duk_push_null(c);
    }
    return 1;
}

duk_ret_t log(Ctx* c) {
    const std::string level = text(c, 0);
    const std::string message = "page console: " + text(c, 1);
    if (level == "error") {
        KIB_LOG_ERROR(message);
    } else if (level == "warn") {
        KIB_LOG_WARN(message);
    } else if (level == "debug") {
        KIB_LOG_DEBUG(message);
    } else {
        KIB_LOG_INFO(message);
    }
    return 0;
}

duk_ret_t report(Ctx* c) {
    KIB_LOG_WARN("page script failed: " + text(c, 0));
    return 0;
}

duk_ret_t title(Ctx* c) {
    pushText(c, page(c).document().title());
    return 1;
}

duk_ret_t setTitle(Ctx* c) {
    page(c).document().setTitle(text(c, 0));
    // Called after the title is stored, so a listener that reads it back sees the new one.
    if (const auto& changed = host(c).actions().titleChanged) changed();
    return 0;
}

duk_ret_t url(Ctx* c) {
    pushText(c, page(c).URL());
    return 1;
}

// Computes one part of the page's address by name, as window.location offers them. An address that
// does not parse, or an unknown part name, gives an empty string.
duk_ret_t urlPart(Ctx* c) {
    const std::string part = text(c, 0);
    const std::string address = page(c).URL();
    auto parsed = URL::parse(address);
    std::string out;
    if (parsed) {
        const std::string scheme = WebAddress::scheme(address);
        const auto port = parsed->port();
        const std::string host = parsed->host();
        const std::string hostPort = host + (port ? ":" + std::to_string(*port) : "");
        const auto hash = address.find('#');
        // The fragment is cut off before looking for the query, since a "?" after "#" belongs to
        // the fragment: "/x?q=1#top" has the search "?q=1", while "/x#a?b" has none and the hash
        // "#a?b".
        const std::string beforeHash = address.substr(0, hash);
        const auto query = beforeHash.find('?');
        if (part == "protocol") out = scheme + ":";
        if (part == "hostname") out = host;
        if (part == "port") out = port ? std::to_string(*port) : "";
        if (part == "host") out = hostPort;
        if (part == "origin") out = scheme + "://" + hostPort;
        if (part == "pathname") out = parsed->path().empty() ? "/" : parsed->path();
        if (part == "search") out = query == std::string::npos ? "" : beforeHash.substr(query);
        if (part == "hash") out = hash == std::string::npos ? "" : address.substr(hash);
    }
    pushText(c, out);
    return 1;
}

duk_ret_t cookie(Ctx* c) {
    const auto& read = host(c).actions().cookie;
    pushText(c, read ? read() : "");
    return 1;
}

duk_ret_t userAgent(Ctx* c) {
    duk_push_string(c,
                    "Mozilla/5.0 (iPhone; CPU iPhone OS 11_0 like Mac OS X) AppleWebKit/604.1.38 "
                    "(KHTML, like Gecko) Mobile/15A372");
    return 1;
}

duk_ret_t timer(Ctx* c) {
    double ms = duk_to_number(c, 1);
    // A missing delay arrives as undefined and converts to NaN, so it becomes 0, like infinite and
    // negative ones. The finite rest is capped at 2.0e9 ms and passed on in seconds: 1500 becomes
    // 1.5.
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    page(c).startTimer(duk_to_int(c, 0), std::min(ms, 2.0e9) / 1000.0, duk_to_boolean(c, 2));
    return 0;
}

duk_ret_t clearTimer(Ctx* c) {
    page(c).stopTimer(duk_to_int(c, 0));
    return 0;
}

// Takes the id, method, address, headers as an array of name and value pairs, and body. Only the
// first 100 headers are read, and the method is sent in upper case.
duk_ret_t send(Ctx* c) {
    std::vector<std::pair<std::string, std::string>> headers;
    if (duk_is_array(c, 3)) {
        const auto count = duk_get_length(c, 3);
        for (duk_uarridx_t i = 0; i < count && i < 100; ++i) {
            duk_get_prop_index(c, 3, i);
            duk_get_prop_index(c, -1, 0);
            // The pair is on top here; once its name is pushed the pair sits at -2, hence the
            // different index for the value. All three are popped each round to keep the stack
            // level.
            duk_get_prop_index(c, -2, 1);
            headers.emplace_back(text(c, -2), text(c, -1));
            duk_pop_3(c);
        }
    }
    page(c).startRequest(duk_to_int(c, 0), upper(text(c, 1)), text(c, 2), headers, text(c, 4));
    return 0;
}

duk_ret_t abort(Ctx* c) {
    page(c).abortRequest(duk_to_int(c, 0));
    return 0;
}

// Reads a script array into native values. Anything but an array gives an empty list.
std::vector<ScriptValue> values(Ctx* c, duk_idx_t arrayAt) {
    std::vector<ScriptValue> out;
    if (!duk_is_array(c, arrayAt)) return out;
    const auto count = duk_get_length(c, arrayAt);
    for (duk_uarridx_t i = 0; i < count; ++i) {
        duk_get_prop_index(c, arrayAt, i);
        out.push_back(ScriptEngine::read(c, -1));
        duk_pop(c);
    }
    return out;
}

duk_ret_t record(Ctx* c) {
    host(c).record(text(c, 0), values(c, 1));
    return 0;
}

// Lists the names that named can answer: form names and element ids, each once.
duk_ret_t namedItems(Ctx* c) {
    std::vector<std::string> names;
    for (HTMLElement* f : page(c).document().forms()) {
        if (!f->name().empty()) names.push_back(f->name());
    }
    for (HTMLElement* e :
         page(c).document().elements([](const HTMLElement& e) { return e.hasAttribute("id"); })) {
        if (!e->id().empty()) names.push_back(e->id());
    }
    std::sort(names.begin(), names.end());
    // std::unique drops only neighbouring duplicates, so it relies on the sort above. A form named
    // "login" and an element with the id "login" give one entry.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    duk_push_array(c);
    duk_uarridx_t i = 0;
    for (const auto& name : names) {
        pushText(c, name);
        duk_put_prop_index(c, -2, i++);
    }
    return 1;
}

// Forms are tried before ids, so a form's name wins when an element's id is the same. No match
// returns undefined.
duk_ret_t named(Ctx* c) {
    const std::string name = text(c, 0);
    for (HTMLElement* f : page(c).document().forms()) {
        if (f->name() == name) {
            page(c).pushElement(c, f);
            return 1;
        }
    }
    HTMLElement* byId = page(c).document().elementById(name);
    if (!byId) return 0;
    page(c).pushElement(c, byId);
    return 1;
}

duk_ret_t mark(Ctx* c) {
    // duk_put_prop_string takes its value from the top of the stack, so the class name is copied
    // there before being stored on the object at index 0.
    duk_dup(c, 1);
    duk_put_prop_string(c, 0, ScriptEngine::kClassKey);
    return 0;
}

// `arguments` is the exact number of stack slots Duktape gives the function: missing arguments are
// filled with undefined and extra ones dropped.
struct Native {
    const char* name;
    duk_c_function function;
    duk_idx_t arguments;
};

// The names are the keys the prelude sees, and can differ from the function, as "formOf" does from
// form. Each count must cover the highest index its function reads: set reads index 2, so it needs
// 3.
constexpr Native kNatives[] = {
    {"get", get, 2},
    {"set", set, 3},
    {"attr", attr, 2},
    {"setAttr", setAttr, 3},
    {"removeAttr", removeAttr, 2},
    {"byId", byId, 1},
    {"byName", byName, 1},
    {"byTag", byTag, 2},
    {"query", query, 3},
    {"parent", parent, 1},
    {"children", children, 1},
    {"controls", controls, 1},
    {"options", options, 1},
    {"formOf", form, 1},
    {"forms", forms, 0},
    {"root", root, 0},
    {"style", style, 2},
    {"setStyle", setStyle, 3},
    {"className", className, 1},
    {"activate", activate, 1},
    {"submit", submit, 1},
    {"navigate", navigate, 2},
    {"alert", alert, 1},
    {"confirm", confirm, 1},
    {"prompt", prompt, 2},
    {"log", log, 2},
    {"report", report, 1},
    {"title", title, 0},
    {"setTitle", setTitle, 1},
    {"url", url, 0},
    {"urlPart", urlPart, 1},
    {"cookie", cookie, 0},
    {"userAgent", userAgent, 0},
    {"timer", timer, 3},
    {"clearTimer", clearTimer, 1},
    {"send", send, 5},
    {"abort", abort, 1},
    {"record", record, 2},
    {"namedItems", namedItems, 0},
    {"named", named, 1},
    {"mark", mark, 2},
    {"create", create, 1},
    {"append", append, 2},
    {"remove", remove, 2},
};

}  // namespace

// Expects a lowercase tag name. The results are string literals, so the pointer stays valid after
// the element is gone.
const char* ScriptDOM::interfaceName(const HTMLElement& e) {
    const std::string& tag = e.tagName();
    if (tag == "form") return "HTMLFormElement";
    if (tag == "input") return "HTMLInputElement";
    if (tag == "a") return "HTMLAnchorElement";
    if (tag == "select") return "HTMLSelectElement";
    if (tag == "textarea") return "HTMLTextAreaElement";
    if (tag == "button") return "HTMLButtonElement";
    if (tag == "div") return "HTMLDivElement";
    if (tag == "span") return "HTMLSpanElement";
    if (tag == "img") return "HTMLImageElement";
    if (tag == "iframe") return "HTMLIFrameElement";
    return "HTMLElement";
}

// Builds the page-independent part of a heap, taking no ScriptContext. Errors, including a prelude
// that did not compile, are raised through Duktape, so the caller has to run this under a
// protected call.
void ScriptDOM::prepare(Ctx* c) {
    duk_push_global_stash(c);
    duk_push_object(c);
    duk_put_prop_string(c, -2, "wrappers");
    const std::string& prelude = ScriptPrelude::bytecode();
    if (prelude.empty()) (void)duk_error(c, DUK_ERR_ERROR, "the prelude did not compile");
    void* buffer = duk_push_fixed_buffer(c, prelude.size());
    std::memcpy(buffer, prelude.data(), prelude.size());
    // Replaces the buffer on the stack with the function held in the bytecode; calling that yields
    // the prelude's own function, which is called further down with two arguments.
    duk_load_function(c);
    duk_call(c, 0);  // the function expression
    // The first argument for the prelude: an object with one function per table row. The global
    // object, marked with the class name "Window", is the second.
    duk_push_object(c);
    for (const auto& native : kNatives) {
        duk_push_c_function(c, native.function, native.arguments);
        duk_put_prop_string(c, -2, native.name);
    }
    duk_push_global_object(c);
    duk_push_string(c, "Window");
    duk_put_prop_string(c, -2, ScriptEngine::kClassKey);
    duk_call(c, 2);
    // Takes the prelude's answer off the stack and leaves the stash on top, so the final pop
    // restores the stack to its starting height.
    duk_put_prop_string(c, -2, "entries");
    duk_pop(c);
}

// The step left until a document is there. The three values popped at the end are the call's
// result, the entries object and the stash.
void ScriptDOM::bind(ScriptContext&, Ctx* c) {
    duk_push_global_stash(c);
    duk_get_prop_string(c, -1, "entries");
    duk_get_prop_string(c, -1, "nameItems");
    duk_call(c, 0);
    duk_pop_3(c);
}

}  // namespace platform
