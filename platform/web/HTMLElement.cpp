/*
 * Implements the page tree's node: ownership of children, attributes, text gathering and the state
 * of form controls. A parent owns its children through unique_ptr, and each child points back
 * without owning, so the methods that attach or detach a node update both sides. Control state
 * lies over the markup: value() prefers what was set and otherwise falls back to the attributes. A
 * select stores only an index into options(), which is rebuilt from the tree on each call.
 */
#include "platform/web/HTMLElement.h"

#include <algorithm>

namespace platform {

namespace {

std::string collapsed(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            // A blank is only noted here and written before the next character, which drops
            // leading and trailing ones: "  a \n b " gives "a b".
            blank = !out.empty();
        } else {
            if (blank) out += ' ';
            blank = false;
            out += c;
        }
    }
    return out;
}

}  // namespace

// This sets only the back pointer. The node joins the parent's children through appendChild, which
// sets the pointer again.
HTMLElement::HTMLElement(std::string tagName, Attributes attributes, HTMLElement* parent)
    : tagName_(std::move(tagName)), attributes_(std::move(attributes)), parent_(parent) {}

std::unique_ptr<HTMLElement> HTMLElement::makeText(std::string text, HTMLElement* parent) {
    auto node = std::make_unique<HTMLElement>("", Attributes{}, parent);
    node->text_ = std::move(text);
    return node;
}

// The child must not be null. The returned pointer survives later growth of children_, since the
// vector moves the unique_ptrs and not the nodes.
HTMLElement* HTMLElement::appendChild(std::unique_ptr<HTMLElement> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

std::vector<std::unique_ptr<HTMLElement>> HTMLElement::takeChildren() {
    auto taken = std::move(children_);
    children_.clear();
    // The back pointers are cleared because the taken nodes may outlive this one.
    for (auto& child : taken) child->parent_ = nullptr;
    return taken;
}

std::unique_ptr<HTMLElement> HTMLElement::removeChild(const HTMLElement& child) {
    // Matches by address and among direct children only; a deeper descendant gives null.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& own) { return own.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto taken = std::move(*it);
    // The node was moved out first, so erasing the slot destroys nothing.
    children_.erase(it);
    taken->parent_ = nullptr;
    return taken;
}

// The root has depth 0 and its children 1. In a detached subtree the count starts at its topmost
// node.
std::size_t HTMLElement::depth() const {
    std::size_t levels = 0;
    for (const HTMLElement* up = parent_; up; up = up->parent_) ++levels;
    return levels;
}

void HTMLElement::removeAttribute(std::string_view name) {
    // Every entry of that name goes; otherwise a duplicate from the markup would surface in the
    // next lookup.
    std::erase_if(attributes_, [&](const auto& entry) { return entry.first == name; });
}

// Names are compared exactly, and the first of any duplicates counts. An attribute with an empty
// value is present, unlike a missing one, which gives nullopt.
std::optional<std::string> HTMLElement::attribute(std::string_view name) const {
    for (const auto& [key, value] : attributes_) {
        if (key == name) return value;
    }
    return std::nullopt;
}

void HTMLElement::setAttribute(std::string_view name, std::string value) {
    for (auto& [key, old] : attributes_) {
        if (key == name) {
            old = std::move(value);
            return;
        }
    }
    // Reached only when the name is new; an existing attribute keeps its place in the list.
    attributes_.emplace_back(std::string(name), std::move(value));
}

void HTMLElement::collectText(std::string& out) const {
    if (isText()) {
        out += text_;
        return;
    }
    for (const auto& child : children_) child->collectText(out);
}

std::string HTMLElement::textContent() const {
    std::string out;
    collectText(out);
    return out;
}

bool HTMLElement::isFormControl() const {
    return tagName_ == "input" || tagName_ == "textarea" || tagName_ == "select" ||
           tagName_ == "button";
}

std::string HTMLElement::controlType() const {
    std::string type = attribute("type").value_or("");
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // For a button, anything but "button" and "reset" means submit, including a missing type.
    if (tagName_ == "button") return type == "button" || type == "reset" ? type : "submit";
    // Other elements answer with their tag name, which lets HTMLForm::fields test for "select" in
    // the same string.
    if (tagName_ != "input") return tagName_;
    static constexpr std::string_view kKnown[] = {
        "hidden", "password", "checkbox", "radio", "submit", "button", "reset", "image",
        "file",   "email",    "number",   "tel",   "url",    "search", "date",  "text"};
    for (auto known : kKnown) {
        if (type == known) return type;
    }
    // An unlisted type falls back to a text field: "EMAIL" gives "email", while "color" gives
    // "text".
    return "text";
}

bool HTMLElement::isTextEntry() const {
    if (tagName_ == "textarea") return true;
    if (tagName_ != "input") return false;
    const std::string type = controlType();
    return type == "text" || type == "password" || type == "email" || type == "number" ||
           type == "tel" || type == "url" || type == "search" || type == "date";
}

// Descends into option groups only, so an option inside another kind of element is not found.
void HTMLElement::collectOptions(std::vector<HTMLElement*>& out) const {
    for (const auto& child : children_) {
        if (child->tagName_ == "option") {
            out.push_back(child.get());
        } else if (child->tagName_ == "optgroup") {
            child->collectOptions(out);
        }
    }
}

std::vector<HTMLElement*> HTMLElement::options() const {
    std::vector<HTMLElement*> out;
    if (tagName_ == "select") collectOptions(out);
    return out;
}

std::string HTMLElement::optionValue() const {
    if (auto value = attribute("value")) return *value;
    return collapsed(textContent());
}

std::string HTMLElement::value() const {
    if (tagName_ == "select") {
        const auto all = options();
        // The index may be -1, or past the end if options were removed since it was set.
        if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<long>(all.size())) return "";
        return all[static_cast<std::size_t>(selectedIndex_)]->optionValue();
    }
    if (value_) return *value_;
    if (tagName_ == "input" || tagName_ == "button") {
        const std::string type = controlType();
        // A box or radio button without a value attribute sends "on" when checked.
        return attribute("value").value_or(type == "checkbox" || type == "radio" ? "on" : "");
    }
    return "";
}

void HTMLElement::setValue(std::string value) {
    if (tagName_ == "select") {
        const auto all = options();
        // Cleared first, so a value that no option has leaves nothing chosen. For options a, b, b,
        // setting "b" chooses index 1.
        selectedIndex_ = -1;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i]->optionValue() == value) {
                selectedIndex_ = static_cast<long>(i);
                break;
            }
        }
        return;
    }
    value_ = std::move(value);
}

}  // namespace platform
