#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A node of a read page: an element (tag name set) or a run of text (tag name empty). A form
// control also keeps its current state (value, checked), which starts from its markup and which
// a person or a script changes afterwards. Nodes belong to their HTMLDocument.
class HTMLElement {
  public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    HTMLElement(std::string tagName, Attributes attributes, HTMLElement* parent);
    static std::unique_ptr<HTMLElement> makeText(std::string text, HTMLElement* parent);

    bool isText() const { return tagName_.empty(); }
    const std::string& tagName() const { return tagName_; }
    const std::string& text() const { return text_; }
    HTMLElement* parent() const { return parent_; }
    const std::vector<std::unique_ptr<HTMLElement>>& children() const { return children_; }
    HTMLElement* appendChild(std::unique_ptr<HTMLElement> child);
    // Hands over the children (a script replacing an element's content).
    std::vector<std::unique_ptr<HTMLElement>> takeChildren();
    // Hands over one child (none when it is not one).
    std::unique_ptr<HTMLElement> removeChild(const HTMLElement& child);
    // Levels between this node and its page's root.
    std::size_t depth() const;

    std::optional<std::string> attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const { return attribute(name).has_value(); }
    void setAttribute(std::string_view name, std::string value);
    void removeAttribute(std::string_view name);
    const Attributes& attributes() const { return attributes_; }
    std::string id() const { return attribute("id").value_or(""); }
    std::string name() const { return attribute("name").value_or(""); }

    // Every text inside, as written (textContent).
    std::string textContent() const;

    // Form controls: input, textarea, select, button.
    bool isFormControl() const;
    // Lower-cased "type" of an input ("text" when none or unknown) or a button ("submit").
    std::string controlType() const;
    // A text field or box a person types into.
    bool isTextEntry() const;
    // The current value: an input's value, a textarea's text, a select's chosen option's value.
    std::string value() const;
    // For a select, chooses the first option with that value (none when none has it).
    void setValue(std::string value);
    bool isChecked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }
    // Options of a select (and of its option groups), in order.
    std::vector<HTMLElement*> options() const;
    // An option's value: its attribute, else its text with blanks collapsed.
    std::string optionValue() const;

  private:
    void collectText(std::string& out) const;
    void collectOptions(std::vector<HTMLElement*>& out) const;

    std::string tagName_;
    std::string text_;
    Attributes attributes_;
    HTMLElement* parent_ = nullptr;
    std::vector<std::unique_ptr<HTMLElement>> children_;
    // Control state, taken from the markup when the document is complete.
    friend class HTMLDocument;
    std::optional<std::string> value_;
    bool checked_ = false;
    // A select's chosen option (by index into options()); -1 for none.
    long selectedIndex_ = -1;
};

}  // namespace platform
