/*
 * Parses selector text into chains of compounds and tests elements against them from right to
 * left. parse builds one chain for each comma-separated selector, and anything it cannot read
 * makes the whole text fail. An element matches when it fits the last compound of some chain and
 * its ancestors fit the compounds before it. select walks the tree under a scope and runs that
 * same test on the nodes it meets.
 */
#include "platform/web/HTMLSelector.h"

#include <algorithm>
#include <cctype>

#include "platform/web/HTMLElement.h"

namespace platform {

namespace {

constexpr std::size_t kMaxLength = 1024;
// Counted for each chain. matches recurses one level per compound, so this bounds its depth too.
constexpr std::size_t kMaxCompounds = 32;

// Bytes from 0x80 up count as name characters, so a UTF-8 name is read whole without being
// decoded.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A cursor that keeps only a view, so the text must outlive it. At the end peek gives a null
// character, which is neither a name character nor a delimiter.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    void skip() { ++at_; }
    bool skipBlanks() {
        const std::size_t start = at_;
        while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) ++at_;
        return at_ > start;
    }
    std::string name() {
        const std::size_t start = at_;
        while (!atEnd() && isNameChar(peek())) ++at_;
        return std::string(text_.substr(start, at_ - start));
    }
    // Nothing for an empty bare value or a quote that is never closed; a quoted value may be
    // empty. There are no escapes, so the next quote of the same kind ends it.
    std::optional<std::string> value() {
        const char quote = peek();
        if (quote != '"' && quote != '\'') {
            std::string bare = name();
            return bare.empty() ? std::nullopt : std::optional<std::string>(bare);
        }
        skip();
        const std::size_t start = at_;
        while (!atEnd() && peek() != quote) ++at_;
        if (atEnd()) return std::nullopt;
        std::string quoted(text_.substr(start, at_ - start));
        skip();
        return quoted;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<HTMLSelector> HTMLSelector::parse(std::string_view text) {
    if (text.size() > kMaxLength) return std::nullopt;
    HTMLSelector selector;
    Reader in(text);
    Chain chain;
    // Carries a child step over to the next compound: in "ul > li" it is set after ul and stored
    // in the compound for li.
    bool childStep = false;
    in.skipBlanks();
    while (true) {
        Compound compound;
        compound.childOfNext = childStep;
        bool any = false;
        if (in.peek() == '*') {
            in.skip();
            any = true;
        } else if (isNameChar(in.peek())) {
            compound.tag = lower(in.name());
            any = true;
        }
        while (!in.atEnd()) {
            const char c = in.peek();
            if (c == '#' || c == '.') {
                in.skip();
                std::string name = in.name();
                if (name.empty()) return std::nullopt;
                if (c == '#') {
                    compound.id = std::move(name);
                } else {
                    compound.classes.push_back(std::move(name));
                }
            } else if (c == '[') {
                in.skip();
                in.skipBlanks();
                std::string name = lower(in.name());
                in.skipBlanks();
                if (name.empty()) return std::nullopt;
                std::optional<std::string> value;
                if (in.peek() == '=') {
                    in.skip();
                    in.skipBlanks();
                    value = in.value();
                    if (!value) return std::nullopt;
                    in.skipBlanks();
                }
                if (in.peek() != ']') return std::nullopt;
                in.skip();
                compound.attributes.emplace_back(std::move(name), std::move(value));
            } else {
                break;
            }
            any = true;
        }
        // Also refuses an empty text and a dangling step such as "a," or "a >", since the loop
        // comes back here with nothing left to read.
        if (!any) return std::nullopt;
        chain.push_back(std::move(compound));
        if (chain.size() > kMaxCompounds) return std::nullopt;
        // A blank is a descendant step only if another compound follows; before a comma, a ">" or
        // the end it means nothing.
        const bool blank = in.skipBlanks();
        childStep = false;
        if (in.atEnd() || in.peek() == ',') {
            selector.chains_.push_back(std::move(chain));
            chain.clear();
            if (in.atEnd()) break;
            in.skip();
            in.skipBlanks();
            continue;
        }
        if (in.peek() == '>') {
            in.skip();
            in.skipBlanks();
            childStep = true;
        } else if (!blank) {
            return std::nullopt;
        }
    }
    return selector;
}

bool HTMLSelector::matches(const HTMLElement& e, const Compound& compound) {
    // Keeps "*" from matching text nodes and the "#document" node, also when an ancestor is being
    // tested.
    if (e.isText() || e.tagName() == "#document") return false;
    if (!compound.tag.empty() && e.tagName() != compound.tag) return false;
    if (!compound.id.empty() && e.id() != compound.id) return false;
    if (!compound.classes.empty()) {
        // The blanks at both ends let the checks below read one character to each side of a hit.
        // Looking for "wide" in " widest wide ", the hit at 1 fails because "s" follows it, and
        // the hit at 8 is accepted.
        const std::string classes = " " + e.attribute("class").value_or("") + " ";
        for (const auto& c : compound.classes) {
            bool found = false;
            for (std::size_t at = classes.find(c); at != std::string::npos;
                 at = classes.find(c, at + 1)) {
                const char before = classes[at - 1], after = classes[at + c.size()];
                if (std::isspace(static_cast<unsigned char>(before)) &&
                    std::isspace(static_cast<unsigned char>(after))) {
                    found = true;
                    break;
                }
            }
            if (!found) return false;
        }
    }
    for (const auto& [name, value] : compound.attributes) {
        auto actual = e.attribute(name);
        if (!actual || (value && *actual != *value)) return false;
    }
    return true;
}

// Tests the compound at last, then looks for an ancestor that fits the chain up to last - 1. For
// "div p a" on a link, last goes 2, 1, 0 as the search climbs.
bool HTMLSelector::matches(const HTMLElement& e, const Chain& chain, std::size_t last, Memo& memo) {
    if (!matches(e, chain[last])) return false;
    if (last == 0) return true;
    // Only the outcome of the ancestor search is remembered; the compound test above runs on each
    // call.
    const auto key = std::make_pair(&e, last);
    if (auto known = memo.find(key); known != memo.end()) return known->second;
    bool found = false;
    const bool child = chain[last].childOfNext;
    for (const HTMLElement* up = e.parent(); up && !found; up = up->parent()) {
        found = matches(*up, chain, last - 1, memo);
        // A child step lets only the direct parent be tried. A descendant step keeps climbing, as
        // a nearer ancestor may fit its own compound and still fail further up.
        if (child) break;
    }
    memo[key] = found;
    return found;
}

bool HTMLSelector::matches(const HTMLElement& element) const {
    return std::any_of(chains_.begin(), chains_.end(), [&](const Chain& chain) {
        // A new memo for each chain, since the compound index in its keys means something else in
        // another chain.
        Memo memo;
        return matches(element, chain, chain.size() - 1, memo);
    });
}

std::vector<HTMLElement*> HTMLSelector::select(const HTMLElement& scope, bool firstOnly) const {
    std::vector<HTMLElement*> out;
    std::vector<HTMLElement*> stack;
    const auto pushChildren = [&stack](const HTMLElement& of) {
        const auto& kids = of.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    };
    // Ancestors outside the scope still count, because matches climbs by parent: with a form in
    // the body as scope, "body input" finds the form's inputs.
    pushChildren(scope);
    while (!stack.empty()) {
        HTMLElement* at = stack.back();
        stack.pop_back();
        if (matches(*at)) {
            out.push_back(at);
            if (firstOnly) break;
        }
        pushChildren(*at);
    }
    return out;
}

}  // namespace platform
