#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class HTMLElement;

// What submitting a form sends, by the browser's rules: the named controls that are not
// disabled, boxes and radio buttons only when checked, the chosen option of a list, and of the
// buttons only the one that submitted it; file fields send nothing here.
class HTMLForm {
  public:
    struct Submission {
        std::string method;  // "GET" or "POST"
        std::string url;     // the action resolved against the page; a GET carries the query
        std::string body;    // the urlencoded fields of a POST
    };

    explicit HTMLForm(HTMLElement& form) : form_(form) {}

    HTMLElement& element() const { return form_; }
    std::vector<HTMLElement*> controls() const;
    // The first submit button, which a person taps to send the form.
    HTMLElement* defaultButton() const;
    std::vector<std::pair<std::string, std::string>> fields(const HTMLElement* submitter) const;
    // Nothing when the action does not resolve against `pageURL` to an address.
    std::optional<Submission> submission(const std::string& pageURL,
                                         const HTMLElement* submitter) const;

    // application/x-www-form-urlencoded: blanks as "+", all but letters, digits and "*-._"
    // escaped.
    static std::string urlencoded(const std::vector<std::pair<std::string, std::string>>& fields);

  private:
    HTMLElement& form_;
};

}  // namespace platform
