#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/HTMLElement.h"

namespace platform {

// A link of a page: its address as written, its text (blanks collapsed; an image's alt text
// when it holds no text) and its target.
struct HTMLLink {
    HTMLElement* element = nullptr;
    std::string href;
    std::string text;
    std::string target;
};

// A page read from HTML, kept as a tree. The reading is tolerant, as a browser's is: unknown
// tags are kept, stray end tags ignored, unclosed elements closed at the end, an option, list
// item or paragraph closed by the next one; nesting deeper than kMaxDepth is flattened. The
// page's own scripts are kept as text, which the script host runs.
class HTMLDocument {
  public:
    static constexpr std::size_t kMaxDepth = 256;

    static std::shared_ptr<HTMLDocument> parse(std::string_view html);
    // A page showing plain text (a reply that is no HTML).
    static std::shared_ptr<HTMLDocument> plainText(std::string_view text);

    const HTMLElement& root() const { return *root_; }
    HTMLElement& root() { return *root_; }

    // The first title's text, blanks collapsed (as document.title reads it).
    std::string title() const;
    void setTitle(std::string title);

    // Elements in document order.
    std::vector<HTMLElement*> elements(const std::function<bool(const HTMLElement&)>& matches);
    HTMLElement* elementById(std::string_view id);
    std::vector<HTMLElement*> elementsByName(std::string_view name);
    std::vector<HTMLElement*> elementsByTagName(std::string_view tag);
    std::vector<HTMLElement*> forms() { return elementsByTagName("form"); }
    std::vector<HTMLLink> links();

  private:
    HTMLDocument();
    void build(std::string_view html);
    void settleControls();

    std::unique_ptr<HTMLElement> root_;
    std::optional<std::string> titleOverride_;
};

}  // namespace platform
