/*
 * Cuts HTML text into start tags, end tags and text in one forward pass. run looks for the next
 * "<", emits what lies before it as text and lets markup try to read a construct there. A start
 * tag pulls in its attributes and, for the few elements whose content is not markup, everything up
 * to the matching end tag. The methods share the position pos_, which only moves forward, and
 * append to tokens_.
 */
#include "platform/web/HTMLTokenizer.h"

#include <algorithm>
#include <cctype>

#include "platform/web/HTMLEntities.h"

namespace platform {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string htmlTokenizerLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Position of "</name" (any case) at or after `from`, or npos.
std::size_t findEndTag(std::string_view html, std::size_t from, std::string_view name) {
    for (std::size_t at = html.find("</", from); at != std::string_view::npos;
         at = html.find("</", at + 2)) {
        if (htmlTokenizerLower(html.substr(at + 2, name.size())) == name) {
            // The name has to end here: when title is wanted, an end tag named titles is passed
            // over.
            const std::size_t after = at + 2 + name.size();
            if (after >= html.size() || isSpace(html[after]) || html[after] == '>' ||
                html[after] == '/')
                return at;
        }
    }
    return std::string_view::npos;
}

// Holds only a view of the input and serves one run, which moves the tokens out.
class HTMLTokenizerReader {
  public:
    explicit HTMLTokenizerReader(std::string_view html) : html_(html) {}

    std::vector<HTMLToken> run() {
        while (pos_ < html_.size()) {
            const std::size_t lt = html_.find('<', pos_);
            if (lt == std::string_view::npos) {
                text(html_.substr(pos_));
                break;
            }
            if (lt > pos_) text(html_.substr(pos_, lt - pos_));
            pos_ = lt;
            // markup returns true only after moving pos_ on, and leaves it alone when it returns
            // false, so each turn of the loop makes progress.
            if (!markup()) {
                text("<");
                ++pos_;
            }
        }
        return std::move(tokens_);
    }

  private:
    void text(std::string_view raw, bool decode = true) {
        if (raw.empty()) return;
        std::string value = decode ? HTMLEntities::decode(raw) : std::string(raw);
        // Text next to text is joined, so "1 < 2", which arrives in three pieces, ends up as one
        // token.
        if (!tokens_.empty() && tokens_.back().kind == HTMLToken::Kind::Text) {
            tokens_.back().text += value;
            return;
        }
        HTMLToken token;
        token.text = std::move(value);
        tokens_.push_back(std::move(token));
    }

    // At a "<": reads a comment, declaration or tag; false when this "<" starts none.
    bool markup() {
        const std::string_view rest = html_.substr(pos_);
        // Tested before the general declaration below, as a comment may contain ">" and would be
        // cut short at the first one.
        if (rest.starts_with("<!--")) {
            const std::size_t end = html_.find("-->", pos_ + 4);
            pos_ = end == std::string_view::npos ? html_.size() : end + 3;
            return true;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            const std::size_t end = html_.find('>', pos_);
            pos_ = end == std::string_view::npos ? html_.size() : end + 1;
            return true;
        }
        const bool closing = rest.starts_with("</");
        const std::size_t nameAt = pos_ + (closing ? 2 : 1);
        // A digit, a blank or a ">" at this place means there is no tag, so the "<" stays in the
        // text.
        if (nameAt >= html_.size() || !std::isalpha(static_cast<unsigned char>(html_[nameAt])))
            return false;
        return tag(closing, nameAt);
    }

    bool tag(bool closing, std::size_t at) {
        HTMLToken token;
        token.kind = closing ? HTMLToken::Kind::EndTag : HTMLToken::Kind::StartTag;
        std::size_t end = at;
        while (end < html_.size() && !isSpace(html_[end]) && html_[end] != '>' && html_[end] != '/')
            ++end;
        token.name = htmlTokenizerLower(html_.substr(at, end - at));
        pos_ = end;
        attributes(token);
        // The token read so far is dropped here, not pushed.
        if (pos_ >= html_.size()) {
            pos_ = html_.size();
            return true;  // an unterminated tag ends the document
        }
        ++pos_;  // '>'
        // Copied because the token is moved away before rawContent needs the name. The start tag
        // has to be in tokens_ first, so that its content follows it.
        const std::string name = token.name;
        const bool start = !closing;
        tokens_.push_back(std::move(token));
        if (start) rawContent(name);
        return true;
    }

    void attributes(HTMLToken& token) {
        while (pos_ < html_.size() && html_[pos_] != '>') {
            const char c = html_[pos_];
            if (isSpace(c)) {
                ++pos_;
            } else if (c == '/') {
                ++pos_;
                // Only a slash directly before the ">" counts; other slashes between attributes
                // are skipped like blanks.
                if (pos_ < html_.size() && html_[pos_] == '>') token.selfClosing = true;
            } else {
                attribute(token);
            }
        }
    }

    void attribute(HTMLToken& token) {
        std::size_t end = pos_;
        while (end < html_.size() && !isSpace(html_[end]) && html_[end] != '>' &&
               html_[end] != '=' && !(html_[end] == '/' && end > pos_))
            ++end;
        if (end == pos_) ++end;  // a stray '=' or quote as a name of its own
        std::string name = htmlTokenizerLower(html_.substr(pos_, end - pos_));
        pos_ = end;
        while (pos_ < html_.size() && isSpace(html_[pos_])) ++pos_;
        // Stays empty for a name without "=", so a bare attribute and one with an empty value look
        // the same.
        std::string value;
        if (pos_ < html_.size() && html_[pos_] == '=') {
            ++pos_;
            while (pos_ < html_.size() && isSpace(html_[pos_])) ++pos_;
            value = attributeValue();
        }
        // A repeated name is dropped only after its value was read, so that pos_ is already past
        // it.
        const bool known = std::any_of(token.attributes.begin(), token.attributes.end(),
                                       [&](const auto& a) { return a.first == name; });
        if (!known) token.attributes.emplace_back(std::move(name), std::move(value));
    }

    std::string attributeValue() {
        if (pos_ >= html_.size()) return "";
        const char quote = html_[pos_];
        std::size_t start = pos_, end = pos_;
        // A quoted value may hold blanks and ">". An unquoted one ends at them but keeps slashes,
        // so in href=x/ the slash belongs to the value and does not mark the tag as self-closing.
        if (quote == '"' || quote == '\'') {
            start = pos_ + 1;
            end = html_.find(quote, start);
            if (end == std::string_view::npos) end = html_.size();
            // With no closing quote the value takes the rest of the input and pos_ stops at its
            // end, where tag gives up.
            pos_ = std::min(end + 1, html_.size());
        } else {
            while (end < html_.size() && !isSpace(html_[end]) && html_[end] != '>') ++end;
            pos_ = end;
        }
        return HTMLEntities::decode(html_.substr(start, end - start));
    }

    // Keeps a "<" inside a script, as in "a < b", from being read as markup. Without an end tag
    // the content runs to the end of the input.
    void rawContent(const std::string& name) {
        const bool raw = name == "script" || name == "style";
        if (!raw && name != "title" && name != "textarea") return;
        std::size_t end = findEndTag(html_, pos_, name);
        if (end == std::string_view::npos) end = html_.size();
        text(html_.substr(pos_, end - pos_), !raw);
        // Stops in front of the end tag, which run then reads like other markup.
        pos_ = end;
    }

    std::string_view html_;
    std::size_t pos_ = 0;
    std::vector<HTMLToken> tokens_;
};

}  // namespace

std::vector<HTMLToken> HTMLTokenizer::tokenize(std::string_view html) {
    return HTMLTokenizerReader(html).run();
}

}  // namespace platform
