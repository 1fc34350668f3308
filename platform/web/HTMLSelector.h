#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class HTMLElement;

// The simple selectors page scripts query with: a tag or "*", "#id", ".class", "[name]" and
// "[name=value]" (the value bare or quoted), joined into compounds ("input.wide[name=q]"),
// compounds joined by descendant (" ") and child (">") steps, and lists of these (",").
class HTMLSelector {
  public:
    // Nothing for a selector outside that set.
    static std::optional<HTMLSelector> parse(std::string_view text);
    bool matches(const HTMLElement& element) const;
    // The matching elements inside `scope` (not the scope itself), in document order.
    std::vector<HTMLElement*> select(const HTMLElement& scope, bool firstOnly) const;

  private:
    struct Compound {
        std::string tag;  // empty for any
        std::string id;
        std::vector<std::string> classes;
        std::vector<std::pair<std::string, std::optional<std::string>>> attributes;
        bool childOfNext = false;  // joined to the compound before it by ">"
    };
    using Chain = std::vector<Compound>;  // left to right
    // What is known of (element, compound index) within one match, so that no selector costs
    // more than elements times compounds.
    using Memo = std::map<std::pair<const HTMLElement*, std::size_t>, bool>;

    static bool matches(const HTMLElement& element, const Compound& compound);
    static bool matches(const HTMLElement& element, const Chain& chain, std::size_t last,
                        Memo& memo);

    std::vector<Chain> chains_;
};

}  // namespace platform
