#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class HTMLDocument;
class HTMLElement;

// How a read page reads as text: for a person (the visible text) and for the screen, where
// each form control and link stands on a line of its own:
//   <name: value>   a text field (dots for a password; "(placeholder)" while empty)
//   {name: text}    a text area        (name: choice)   a list to choose from
//   [x] name        a checked box or radio button ("[ ]" when not checked)
//   [Title]         a button (or an element a script made tappable, by its text)
//   [link: text]    a link
// Hidden fields, scripts, styles and the head show nothing.
class HTMLText {
  public:
    static std::string collapse(std::string_view text);
    // Elements with this tag inside `element`, in document order.
    static std::vector<HTMLElement*> descendants(const HTMLElement& element, std::string_view tag);

    static std::vector<std::string> visibleLines(const HTMLDocument& document);
    // `tappable` tells the elements that scripts gave a click handler.
    static std::vector<std::string> screenLines(
        const HTMLDocument& document, const std::function<bool(const HTMLElement&)>& tappable = {});
    // The control's line on the screen; empty for one that shows nothing.
    static std::string controlLine(const HTMLElement& control);
    // A link's text: its own, else an image's alt text, else its title, else its address.
    static std::string linkText(const HTMLElement& link);
    // The name a person knows a control by: its name, else its id.
    static std::string controlLabel(const HTMLElement& control);
    // The value of one declaration of a style attribute ("display: none; color: red"), empty
    // when it has none.
    static std::string styleValue(const std::string& style, const std::string& property);
    // Whether the element itself shows nothing: an inline "display: none", the "hidden"
    // attribute, a hidden input.
    static bool hidesItself(const HTMLElement& element);
    // Whether it shows on the page: neither it nor any element around it hides itself.
    static bool isDisplayed(const HTMLElement& element);
};

}  // namespace platform
