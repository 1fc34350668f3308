/*
 * Writes an element tree back as HTML text by a depth-first walk over an explicit stack. Both
 * public methods give write an empty string to append to; inner starts the walk at the element's
 * children, outer at the element itself. An opened element leaves a closing step on the stack
 * below its children, so its end tag comes out once the whole subtree is written.
 */
#include "platform/web/HTMLMarkup.h"

#include <array>
#include <vector>

#include "platform/web/HTMLElement.h"

namespace platform {

namespace {

bool htmlMarkupIsVoid(const std::string& tag) {
    static constexpr std::array<const char*, 14> kVoid{"area",  "base",   "br",    "col",  "embed",
                                                       "hr",    "img",    "input", "link", "meta",
                                                       "param", "source", "track", "wbr"};
    for (const char* v : kVoid) {
        if (tag == v) return true;
    }
    return false;
}

// Text has the ampersand and both angle brackets replaced. An attribute value has the ampersand
// and the double quote replaced, as write puts values in double quotes.
void escape(const std::string& text, bool attribute, std::string& out) {
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<' && !attribute) {
            out += "&lt;";
        } else if (c == '>' && !attribute) {
            out += "&gt;";
        } else if (c == '"' && attribute) {
            out += "&quot;";
        } else {
            out += c;
        }
    }
}

// Iterative, so that no page can exhaust the stack: each entry is a node to open, or (with
// `close`) an element to end.
void write(const HTMLElement& top, bool withTop, std::string& out) {
    struct Step {
        const HTMLElement* node;
        bool close;
    };
    std::vector<Step> stack;
    const auto pushChildren = [&stack](const HTMLElement& of) {
        const auto& kids = of.children();
        // Pushed last to first, because the stack pops from the back: children a, b, c come out as
        // a, b, c.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({it->get(), false});
    };
    if (withTop) {
        stack.push_back({&top, false});
    } else {
        pushChildren(top);
    }
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        const HTMLElement& node = *step.node;
        if (step.close) {
            out += "</" + node.tagName() + ">";
            continue;
        }
        if (node.isText()) {
            // The parent is asked even when the walk began below it, so inner of a script element
            // gives its text unescaped, just as the tokenizer reads it undecoded.
            const HTMLElement* parent = node.parent();
            const bool raw =
                parent && (parent->tagName() == "script" || parent->tagName() == "style");
            if (raw) {
                out += node.text();
            } else {
                escape(node.text(), false, out);
            }
            continue;
        }
        out += "<" + node.tagName();
        for (const auto& [name, value] : node.attributes()) {
            out += " " + name + "=\"";
            escape(value, true, out);
            out += "\"";
        }
        out += ">";
        // Leaves before the closing step and the children are pushed, so children of a void
        // element are not written.
        if (htmlMarkupIsVoid(node.tagName())) continue;
        stack.push_back({&node, true});
        pushChildren(node);
    }
}

}  // namespace

std::string HTMLMarkup::inner(const HTMLElement& element) {
    std::string out;
    write(element, false, out);
    return out;
}

std::string HTMLMarkup::outer(const HTMLElement& element) {
    std::string out;
    write(element, true, out);
    return out;
}

}  // namespace platform
