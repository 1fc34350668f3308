/*
 * Works out the request that submitting a form makes. controls gathers the form's controls in
 * document order, fields reduces them to the name and value pairs to send, and submission encodes
 * these and places them in the address or the body. Nothing is cached: each call reads the tree
 * and the controls' current state, so the form element must outlive this object.
 */
#include "platform/web/HTMLForm.h"

#include <algorithm>
#include <cctype>

#include "platform/web/HTMLElement.h"
#include "platform/web/HTMLText.h"
#include "platform/web/WebAddress.h"

namespace platform {

namespace {

bool isSubmitButton(const HTMLElement& e) {
    const std::string type = e.controlType();
    return (e.tagName() == "button" || e.tagName() == "input") &&
           (type == "submit" || type == "image");
}

}  // namespace

std::vector<HTMLElement*> HTMLForm::controls() const {
    std::vector<HTMLElement*> out;
    std::vector<HTMLElement*> stack;
    const auto pushChildren = [&stack](const HTMLElement& of) {
        const auto& kids = of.children();
        // Pushed in reverse so that controls come off the stack in document order, which is also
        // the order of the sent fields.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    };
    pushChildren(form_);
    while (!stack.empty()) {
        HTMLElement* at = stack.back();
        stack.pop_back();
        if (at->isFormControl()) out.push_back(at);
        // The controls of a nested form belong to that form, so its children are left out. The
        // outer form itself is not on the stack and does not meet this test.
        if (at->tagName() != "form") pushChildren(*at);
    }
    return out;
}

HTMLElement* HTMLForm::defaultButton() const {
    for (HTMLElement* control : controls()) {
        if (isSubmitButton(*control) && !control->hasAttribute("disabled")) return control;
    }
    return nullptr;
}

// Names may repeat: two checked boxes of one name give two pairs. A null submitter leaves out
// every submit button.
std::vector<std::pair<std::string, std::string>> HTMLForm::fields(
    const HTMLElement* submitter) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (HTMLElement* control : controls()) {
        const std::string name = control->name();
        const std::string type = control->controlType();
        if (name.empty() || control->hasAttribute("disabled") || type == "file") continue;
        if (type == "button" || type == "reset") continue;
        // Compared by address, so the submitter must be the very node in this form's tree.
        if (isSubmitButton(*control) && control != submitter) continue;
        if ((type == "checkbox" || type == "radio") && !control->isChecked()) continue;
        if (type == "select" && control->options().empty()) continue;
        out.emplace_back(name, control->value());
    }
    return out;
}

std::optional<HTMLForm::Submission> HTMLForm::submission(const std::string& pageURL,
                                                         const HTMLElement* submitter) const {
    std::string method = form_.attribute("method").value_or("get");
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Any method other than POST, in whatever case, is sent as GET.
    if (method != "POST") method = "GET";
    const std::string action = HTMLText::collapse(form_.attribute("action").value_or(""));
    // A missing or blank action submits to the page's own address.
    auto url = WebAddress::resolve(pageURL, action.empty() ? pageURL : action);
    if (!url) return std::nullopt;
    Submission out{method, *url, urlencoded(fields(submitter))};
    if (method == "GET") {
        // The fields replace the action's own query; its fragment goes.
        std::string base = out.url.substr(0, out.url.find('#'));
        // The fragment is cut before the query because it may itself hold a "?". An address ending
        // in /find?old=1#top with the field q=tea ends in /find?q=tea.
        base = base.substr(0, base.find('?'));
        out.url = base + "?" + out.body;
        out.body.clear();
    }
    return out;
}

// Names and values are escaped but the separators are not, so an "&" or "=" in the data cannot
// split a field: q = "a b&c" and n = "1" give "q=a+b%26c&n=1".
std::string HTMLForm::urlencoded(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto escape = [](const std::string& text, std::string& out) {
        // The bytes are read as unsigned so that c >> 4 stays within 0 to 15 for non-ASCII text:
        // the two UTF-8 bytes of U+00E9 give "%C3%A9".
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        escape(name, out);
        out += '=';
        escape(value, out);
    }
    return out;
}

}  // namespace platform
