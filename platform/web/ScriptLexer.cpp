/*
 * Splits a script into a flat token list in one left-to-right pass. The first character at the
 * current position picks a reader, which appends one token and moves the position past it, and
 * blanks are skipped before each choice. The token list also serves as context, since the last
 * token decides whether "[" opens an array or indexes a value. A reader that cannot finish ends
 * the whole run with nothing, so a caller gets either a complete list closed by an End token or no
 * list.
 */
#include "platform/web/ScriptLexer.h"

#include <cctype>
#include <charconv>

#include "platform/web/HTMLEntities.h"

namespace platform {

namespace {

// Bytes from 0x80 up count as letters, so a name in UTF-8 passes through whole without being
// decoded. The parameter is unsigned because std::isalpha is undefined for negative values, which
// a plain char could give here.
bool nameStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c == '$' || c >= 0x80;
}

// Good for one run: run() moves the token list out. The view must outlive the run, but the tokens
// own copies of their text, so the result may outlive the script.
class Lexer {
  public:
    explicit Lexer(std::string_view s) : s_(s) {}

    std::optional<std::vector<ScriptToken>> run() {
        // The comma runs skipBlanks before the end test, so trailing blanks or a closing comment
        // end the loop without reaching a reader.
        while (skipBlanks(), pos_ < s_.size()) {
            const unsigned char c = static_cast<unsigned char>(s_[pos_]);
            bool ok = true;
            if (nameStart(c)) {
                name();
            } else if (std::isdigit(c)) {
                ok = number();
            } else if (c == '\'' || c == '"') {
                ok = string(static_cast<char>(c));
            } else if (c == '{' || (c == '[' && startsLiteral())) {
                ok = literal();
            } else {
                ok = punctuator();
            }
            if (!ok) return std::nullopt;
        }
        // A default ScriptToken has kind End, so even an empty script gives one token and a parser
        // can look ahead without a bounds check.
        tokens_.push_back({});
        return std::move(tokens_);
    }

  private:
    void skipBlanks() {
        while (pos_ < s_.size()) {
            if (std::isspace(static_cast<unsigned char>(s_[pos_]))) {
                ++pos_;
            } else if (s_.substr(pos_, 2) == "//") {
                const std::size_t end = s_.find('\n', pos_);
                // Stops at the newline, which the next turn takes as a blank; a comment on the
                // last line runs to the end of the text.
                pos_ = end == std::string_view::npos ? s_.size() : end;
            } else {
                return;
            }
        }
    }

    // "[" after a value indexes it; anywhere else it opens an array literal.
    bool startsLiteral() const {
        // In "a[0]" the last token is the name a, so "[" becomes a punctuator; in "f([0])" it is
        // "(", so "[0]" becomes one literal.
        if (tokens_.empty()) return true;
        const ScriptToken& last = tokens_.back();
        if (last.kind != ScriptToken::Kind::Punctuator) return false;
        return last.text != ")" && last.text != "]";
    }

    void name() {
        std::size_t end = pos_;
        while (end < s_.size() && (nameStart(static_cast<unsigned char>(s_[end])) ||
                                   std::isdigit(static_cast<unsigned char>(s_[end]))))
            ++end;
        tokens_.push_back({ScriptToken::Kind::Name, std::string(s_.substr(pos_, end - pos_)), 0});
        pos_ = end;
    }

    bool number() {
        std::size_t end = pos_;
        while (end < s_.size() &&
               (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '.'))
            ++end;
        double value = 0;
        auto [ptr, ec] = std::from_chars(s_.data() + pos_, s_.data() + end, value);
        // The loop above gathers digits and dots freely, and this check rejects what is not one
        // number: for "1.2.3" the conversion stops after "1.2", short of the end.
        if (ec != std::errc() || ptr != s_.data() + end) return false;
        tokens_.push_back(
            {ScriptToken::Kind::Number, std::string(s_.substr(pos_, end - pos_)), value});
        pos_ = end;
        return true;
    }

    bool hex(std::size_t at, std::size_t digits, unsigned& out) const {
        if (at + digits > s_.size()) return false;
        auto [ptr, ec] = std::from_chars(s_.data() + at, s_.data() + at + digits, out, 16);
        // Demands that every digit was used, since from_chars would accept "4" out of "4g". The
        // range check above it keeps the pointers inside the text.
        return ec == std::errc() && ptr == s_.data() + at + digits;
    }

    bool string(char quote) {
        std::string out;
        std::size_t i = pos_ + 1;
        while (i < s_.size() && s_[i] != quote) {
            char c = s_[i];
            // A raw line break ends the attempt; one after a backslash is handled below and adds
            // nothing to the value.
            if (c == '\n' || c == '\r') return false;
            if (c != '\\') {
                out += c;
                ++i;
                continue;
            }
            if (++i >= s_.size()) return false;
            c = s_[i++];
            unsigned code = 0;
            switch (c) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case '0':
                    out += '\0';
                    break;
                case '\n':
                    break;  // a continued line
                case 'x':
                    if (!hex(i, 2, code)) return false;
                    out += HTMLEntities::utf8(code);
                    i += 2;
                    break;
                case 'u':
                    if (!hex(i, 4, code)) return false;
                    i += 4;
                    // A surrogate pair written as two escapes is one character.
                    if (code >= 0xD800 && code <= 0xDBFF && s_.substr(i, 2) == "\\u") {
                        unsigned low = 0;
                        if (hex(i + 2, 4, low) && low >= 0xDC00 && low <= 0xDFFF) {
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                            i += 6;
                        }
                    }
                    out += HTMLEntities::utf8(code);
                    break;
                default:
                    // Covers escaped quotes and backslashes, which stand for themselves.
                    out += c;
            }
        }
        if (i >= s_.size()) return false;
        tokens_.push_back({ScriptToken::Kind::String, std::move(out), 0});
        pos_ = i + 1;
        return true;
    }

    // An object or array literal, kept as written up to its matching bracket.
    bool literal() {
        // Both bracket kinds share this count: "{a:[1]}" goes 1, 2, 1, 0 and ends at the last
        // brace. The caller guarantees an opening bracket first, so the count is at least 1 before
        // a closing one is met.
        int depth = 0;
        char quote = 0;
        for (std::size_t i = pos_; i < s_.size(); ++i) {
            const char c = s_[i];
            if (quote) {
                if (c == '\\') {
                    // Steps over the escaped character, so \" does not end the string. Brackets
                    // inside quotes are not counted.
                    ++i;
                } else if (c == quote) {
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                tokens_.push_back(
                    {ScriptToken::Kind::Literal, std::string(s_.substr(pos_, i + 1 - pos_)), 0});
                pos_ = i + 1;
                return true;
            }
        }
        return false;
    }

    bool punctuator() {
        // Order matters: the first match wins, so "===" must come before "==" and "==" before "=",
        // or a longer operator would be cut into pieces.
        for (std::string_view p :
             {"===", "!==", "==", "!=", "=", "!", ".", ",", ";", "(", ")", "[", "]"}) {
            if (s_.substr(pos_, p.size()) == p) {
                tokens_.push_back({ScriptToken::Kind::Punctuator, std::string(p), 0});
                pos_ += p.size();
                return true;
            }
        }
        return false;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::vector<ScriptToken> tokens_;
};

}  // namespace

std::optional<std::vector<ScriptToken>> ScriptLexer::tokenize(std::string_view script) {
    return Lexer(script).run();
}

}  // namespace platform
