/*
 * Builds a tree of HTMLElement nodes from HTML text and answers queries on it. parse makes two
 * passes: build appends nodes while a stack tracks the open elements, then settleControls gives
 * textareas, inputs and selects their starting state. The second pass needs the finished tree,
 * since a control's text and options come after its start tag. Queries go through walk and hand
 * out raw pointers to nodes that the tree owns.
 */
#include "platform/web/HTMLDocument.h"

#include <algorithm>
#include <array>

#include "platform/web/HTMLText.h"
#include "platform/web/HTMLTokenizer.h"

namespace platform {

namespace {

// These elements have no content, so build appends them without opening them. An opened br would
// take the text after it as its child.
bool isVoid(std::string_view tag) {
    static constexpr std::array<std::string_view, 14> kVoid{
        "area",  "base", "br",   "col",   "embed",  "hr",    "img",
        "input", "link", "meta", "param", "source", "track", "wbr"};
    return std::find(kVoid.begin(), kVoid.end(), tag) != kVoid.end();
}

// An open element of this kind that a new `tag` closes first.
bool closedBy(std::string_view open, std::string_view tag) {
    if (open == "option") return tag == "option" || tag == "optgroup";
    if (open == "li") return tag == "li";
    if (open == "p")
        return tag == "p" || tag == "div" || tag == "form" || tag == "table" || tag == "ul" ||
               tag == "ol";
    // A new row ends a cell as well as a row, so build can close both in turn: with table, tr and
    // td open, a tr pops td, then tr, and lands in the table.
    if (open == "td" || open == "th") return tag == "td" || tag == "th" || tag == "tr";
    if (open == "tr") return tag == "tr";
    return false;
}

// Visits a node before its descendants, in document order. Children are read after the visit, so
// the visitor must not destroy the node it is given or one still on the stack.
void walk(HTMLElement& node, const std::function<void(HTMLElement&)>& visit) {
    // Iterative, so that no page can exhaust the stack.
    std::vector<HTMLElement*> stack{&node};
    while (!stack.empty()) {
        HTMLElement* at = stack.back();
        stack.pop_back();
        visit(*at);
        const auto& kids = at->children();
        // Pushed last to first, so that the first child is popped first: for A holding B, followed
        // by C, the order is A, B, C.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
}

}  // namespace

HTMLDocument::HTMLDocument()
    : root_(std::make_unique<HTMLElement>("#document", HTMLElement::Attributes{}, nullptr)) {}

std::shared_ptr<HTMLDocument> HTMLDocument::parse(std::string_view html) {
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<HTMLDocument> doc(new HTMLDocument());
    doc->build(html);
    doc->settleControls();
    return doc;
}

std::shared_ptr<HTMLDocument> HTMLDocument::plainText(std::string_view text) {
    std::shared_ptr<HTMLDocument> doc(new HTMLDocument());
    // The text bypasses the tokenizer, so a "<" or "&" in it stays as written. This tree holds no
    // controls, so there is no state to settle.
    auto* pre = doc->root_->appendChild(
        std::make_unique<HTMLElement>("pre", HTMLElement::Attributes{}, nullptr));
    pre->appendChild(HTMLElement::makeText(std::string(text), nullptr));
    return doc;
}

void HTMLDocument::build(std::string_view html) {
    // The root stays at the bottom throughout, so back() has an element to return. The raw
    // pointers hold while the tree grows, because each node is its own heap object.
    std::vector<HTMLElement*> open{root_.get()};
    for (auto& token : HTMLTokenizer::tokenize(html)) {
        if (token.kind == HTMLToken::Kind::Text) {
            open.back()->appendChild(HTMLElement::makeText(std::move(token.text), nullptr));
            continue;
        }
        if (token.kind == HTMLToken::Kind::EndTag) {
            auto it = std::find_if(open.rbegin(), open.rend() - 1, [&](const HTMLElement* e) {
                return e->tagName() == token.name;
            });
            // base() lies one past the match, hence the - 1. Whatever was opened inside the match
            // closes with it: with div, b and i open, an end tag for div pops all three.
            if (it != open.rend() - 1) open.erase(it.base() - 1, open.end());
            continue;
        }
        while (open.size() > 1 && closedBy(open.back()->tagName(), token.name)) open.pop_back();
        auto* element = open.back()->appendChild(
            std::make_unique<HTMLElement>(token.name, std::move(token.attributes), nullptr));
        // Past the limit an element still joins the tree but is not opened, so what follows
        // becomes its sibling. This bounds the recursion of textContent on a parsed page.
        if (!isVoid(token.name) && !token.selfClosing && open.size() <= kMaxDepth)
            open.push_back(element);
    }
}

void HTMLDocument::settleControls() {
    walk(*root_, [](HTMLElement& e) {
        if (e.tagName() == "textarea") {
            std::string text = e.textContent();
            // One newline right after the start tag is not content. Only one goes: "\n\nabc"
            // becomes "\nabc".
            if (text.starts_with("\r\n")) {
                text.erase(0, 2);
            } else if (text.starts_with("\n")) {
                text.erase(0, 1);
            }
            e.value_ = std::move(text);
        } else if (e.tagName() == "input") {
            // value_ stays unset for an input, so value() reads the "value" attribute until
            // setValue is called.
            e.checked_ = e.hasAttribute("checked");
        } else if (e.tagName() == "select") {
            const auto all = e.options();
            // The first option is chosen unless one is marked. The loop does not stop at a mark,
            // so the last one wins: marks on options 1 and 3 give 3.
            e.selectedIndex_ = all.empty() ? -1 : 0;
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (all[i]->hasAttribute("selected")) e.selectedIndex_ = static_cast<long>(i);
            }
        }
    });
}

std::string HTMLDocument::title() const {
    if (titleOverride_) return *titleOverride_;
    std::string found;
    // walk cannot stop early, so the flag keeps later titles out. Testing found for emptiness
    // would let a second title replace an empty first one.
    bool seen = false;
    walk(*root_, [&](HTMLElement& e) {
        if (!seen && e.tagName() == "title") {
            found = HTMLText::collapse(e.textContent());
            seen = true;
        }
    });
    return found;
}

void HTMLDocument::setTitle(std::string title) {
    titleOverride_ = std::move(title);
}

std::vector<HTMLElement*> HTMLDocument::elements(
    const std::function<bool(const HTMLElement&)>& matches) {
    std::vector<HTMLElement*> out;
    walk(*root_, [&](HTMLElement& e) {
        if (!e.isText() && &e != root_.get() && matches(e)) out.push_back(&e);
    });
    return out;
}

HTMLElement* HTMLDocument::elementById(std::string_view id) {
    if (id.empty()) return nullptr;
    // An element without the attribute yields nullopt, which equals no string, so only elements
    // that carry an id are compared by value.
    auto found = elements([&](const HTMLElement& e) { return e.attribute("id") == id; });
    return found.empty() ? nullptr : found.front();
}

std::vector<HTMLElement*> HTMLDocument::elementsByName(std::string_view name) {
    return elements([&](const HTMLElement& e) { return e.attribute("name") == name; });
}

std::vector<HTMLElement*> HTMLDocument::elementsByTagName(std::string_view tag) {
    return elements([&](const HTMLElement& e) { return tag == "*" || e.tagName() == tag; });
}

std::vector<HTMLLink> HTMLDocument::links() {
    std::vector<HTMLLink> out;
    for (HTMLElement* a : elements(
             [](const HTMLElement& e) { return e.tagName() == "a" && e.hasAttribute("href"); })) {
        std::string text = HTMLText::linkText(*a);
        // The filter above guarantees an href, so the optional can be dereferenced.
        out.push_back(
            {a, *a->attribute("href"), std::move(text), a->attribute("target").value_or("")});
    }
    return out;
}

}  // namespace platform
