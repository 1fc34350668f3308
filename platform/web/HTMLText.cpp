/*
 * Turns a parsed document into lines of text, for reading and for the screen. A recursive writer
 * gathers text nodes into one pending run and makes a line of it at each block boundary. In screen
 * mode, links, controls and titled tappable elements end the run and get a line of their own. The
 * checks of the style and hidden attributes decide which subtrees the writer leaves out.
 */
#include "platform/web/HTMLText.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/foundation/Utf16.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/HTMLElement.h"

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A "br" counts as a block because it ends the line. Two of them in a row give no empty line, as
// flush drops empty runs.
bool isBlock(std::string_view tag) {
    static constexpr std::array<std::string_view, 30> kBlocks{
        "address", "article",  "aside",  "blockquote", "br",    "dd", "div",  "dl",
        "dt",      "fieldset", "figure", "footer",     "form",  "h1", "h2",   "h3",
        "h4",      "h5",       "h6",     "header",     "hr",    "li", "main", "nav",
        "ol",      "p",        "pre",    "section",    "table", "tr"};
    return std::find(kBlocks.begin(), kBlocks.end(), tag) != kBlocks.end() || tag == "ul";
}

bool isSilent(std::string_view tag) {
    return tag == "head" || tag == "script" || tag == "style" || tag == "title" ||
           tag == "template" || tag == "noscript";
}

// One writer serves one pass: write fills run_ and lines_, and finish moves lines_ out.
class LineWriter {
  public:
    explicit LineWriter(bool screen, std::function<bool(const HTMLElement&)> tappable = {})
        : screen_(screen), tappable_(std::move(tappable)) {}

    void write(const HTMLElement& node, std::size_t depth = 0) {
        if (node.isText()) {
            run_ += node.text();
            return;
        }
        const std::string& tag = node.tagName();
        // Nodes below the depth limit are dropped, which also bounds the recursion.
        if (isSilent(tag) || depth > HTMLDocument::kMaxDepth) return;
        // What is not displayed is neither read nor tapped.
        if (HTMLText::hidesItself(node)) return;
        // The children are not walked after this, so a button's title or a list's options do not
        // turn up again as plain text.
        if (screen_ && (node.isFormControl() || (tag == "a" && node.hasAttribute("href")))) {
            own(node);
            return;
        }
        if (node.isFormControl()) return;  // a person reads its line on the screen only
        if (screen_ && tappable_ && tappable_(node)) {
            // With a title the whole element becomes one line, and links or controls inside it get
            // none. Without one it is walked like the rest, so what it holds still shows.
            const std::string title = HTMLText::collapse(node.textContent());
            if (!title.empty()) {
                flush();
                lines_.push_back("[" + title + "]");
                return;
            }
        }
        // Flushed before and after the children, so text beside a block does not join the text
        // inside it: "a", a div holding "b", then "c" give three lines.
        if (isBlock(tag)) flush();
        for (const auto& child : node.children()) write(*child, depth + 1);
        if (isBlock(tag)) flush();
    }

    std::vector<std::string> finish() {
        flush();
        return std::move(lines_);
    }

  private:
    void own(const HTMLElement& node) {
        // The text gathered before the control goes out first, which keeps the lines in document
        // order.
        flush();
        std::string line;
        if (node.tagName() == "a") {
            line = "[link: " + HTMLText::linkText(node) + "]";
        } else {
            line = HTMLText::controlLine(node);
        }
        if (!line.empty()) lines_.push_back(std::move(line));
    }

    void flush() {
        std::string line = HTMLText::collapse(run_);
        run_.clear();
        if (!line.empty()) lines_.push_back(std::move(line));
    }

    bool screen_;
    std::function<bool(const HTMLElement&)> tappable_;
    std::string run_;
    std::vector<std::string> lines_;
};

}  // namespace

// The property must be given in lower case, as declared names are lowered before they are
// compared. The value keeps its case, so hidesItself lowers it afterwards.
std::string HTMLText::styleValue(const std::string& style, const std::string& property) {
    std::string found;
    std::size_t at = 0;
    while (at < style.size()) {
        std::size_t end = style.find(';', at);
        if (end == std::string::npos) end = style.size();
        const std::string part = style.substr(at, end - at);
        // Split at the first colon, so a value may hold colons of its own. A part without a colon
        // is skipped.
        const auto colon = part.find(':');
        if (colon != std::string::npos) {
            std::string name = collapse(part.substr(0, colon));
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The last declaration of a property is the one in force.
            if (name == property) found = collapse(part.substr(colon + 1));
        }
        at = end + 1;
    }
    return found;
}

bool HTMLText::hidesItself(const HTMLElement& element) {
    if (element.isText()) return false;
    if (element.hasAttribute("hidden")) return true;
    if (element.tagName() == "input") {
        std::string type = element.attribute("type").value_or("");
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (type == "hidden") return true;
    }
    std::string display = styleValue(element.attribute("style").value_or(""), "display");
    std::transform(display.begin(), display.end(), display.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The value is already in lower case here, so "None !IMPORTANT" is cut down to "none".
    if (const auto important = display.find("!important"); important != std::string::npos)
        display = collapse(display.substr(0, important));
    return display == "none";
}

bool HTMLText::isDisplayed(const HTMLElement& element) {
    for (const HTMLElement* e = &element; e; e = e->parent()) {
        if (hidesItself(*e)) return false;
    }
    return true;
}

// A blank is only noted when met and written before the next visible character, so leading and
// trailing ones vanish: "  a   b " becomes "a b".
std::string HTMLText::collapse(std::string_view text) {
    std::string out;
    bool blank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A no-break space reads as a blank too.
        const bool nbsp = static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() &&
                          static_cast<unsigned char>(text[i + 1]) == 0xA0;
        if (isBlank(c) || nbsp) {
            // Steps over the second byte of the pair, which would otherwise be copied out alone.
            if (nbsp) ++i;
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::vector<HTMLElement*> HTMLText::descendants(const HTMLElement& element, std::string_view tag) {
    std::vector<HTMLElement*> out;
    std::vector<HTMLElement*> stack;
    const auto pushChildren = [&stack](const HTMLElement& of) {
        const auto& kids = of.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    };
    pushChildren(element);
    while (!stack.empty()) {
        HTMLElement* at = stack.back();
        stack.pop_back();
        if (at->tagName() == tag) out.push_back(at);
        pushChildren(*at);
    }
    return out;
}

std::vector<std::string> HTMLText::visibleLines(const HTMLDocument& document) {
    LineWriter writer(false);
    writer.write(document.root());
    return writer.finish();
}

std::vector<std::string> HTMLText::screenLines(
    const HTMLDocument& document, const std::function<bool(const HTMLElement&)>& tappable) {
    LineWriter writer(true, tappable);
    writer.write(document.root());
    return writer.finish();
}

std::string HTMLText::linkText(const HTMLElement& link) {
    std::string text = collapse(link.textContent());
    for (HTMLElement* img : descendants(link, "img")) {
        // Checked at the top of each turn, so images are asked only while there is no text, and
        // the first alt text that is not blank wins.
        if (!text.empty()) break;
        text = collapse(img->attribute("alt").value_or(""));
    }
    if (text.empty()) text = collapse(link.attribute("title").value_or(""));
    if (text.empty()) text = link.attribute("href").value_or("");
    return text;
}

std::string HTMLText::controlLabel(const HTMLElement& control) {
    std::string label = control.name();
    return label.empty() ? control.id() : label;
}

// The cases run from special to general, and a type that none of them names ends up as a text
// field.
std::string HTMLText::controlLine(const HTMLElement& control) {
    const std::string type = control.controlType();
    const std::string label = controlLabel(control);
    if (type == "hidden") return "";
    if (type == "submit" || type == "button" || type == "reset" || type == "image") {
        // A button element is titled by its content, an input by its value attribute.
        std::string title = control.tagName() == "button" ? collapse(control.textContent())
                                                          : control.attribute("value").value_or("");
        if (title.empty()) title = type == "reset" ? "Reset" : "Submit";
        return "[" + title + "]";
    }
    if (type == "checkbox" || type == "radio")
        return std::string(control.isChecked() ? "[x] " : "[ ] ") + label;
    if (type == "select") {
        std::string chosen;
        // The first option whose value equals the control's gives the text. If none does, the
        // choice stays empty, as in "(size: )".
        for (HTMLElement* option : control.options()) {
            if (option->optionValue() == control.value()) {
                chosen = collapse(option->textContent());
                break;
            }
        }
        return "(" + label + ": " + chosen + ")";
    }
    if (type == "file") return "<" + label + ": file>";
    const std::string value = control.value();
    if (type == "textarea") return "{" + label + ": " + collapse(value) + "}";
    // Comes before the password case, so an empty password field shows its placeholder instead of
    // an empty row of stars.
    if (value.empty()) {
        const std::string placeholder = control.attribute("placeholder").value_or("");
        return "<" + label + ": " + (placeholder.empty() ? "" : "(" + placeholder + ")") + ">";
    }
    if (type == "password")
        return "<" + label + ": " + std::string(Utf16::length(value), '*') + ">";
    return "<" + label + ": " + value + ">";
}

}  // namespace platform
