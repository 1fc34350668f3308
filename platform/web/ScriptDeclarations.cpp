/*
 * Reads simple global declarations out of script text without running it. The script is cut into
 * tokens and matched four at a time against one statement shape, and the first mismatch rejects
 * the whole script together with its earlier declarations. A document's inline scripts are judged
 * one by one, so a rejected script adds nothing while its neighbours still count.
 */
#include "platform/web/ScriptDeclarations.h"

#include "platform/web/HTMLDocument.h"
#include "platform/web/ScriptLexer.h"

namespace platform {

namespace {

using Kind = ScriptToken::Kind;

// A bare name other than true, false or null gives nothing, so `var a = b;` makes read reject the
// script.
std::optional<ScriptValue> literal(const ScriptToken& token) {
    if (token.kind == Kind::String) return ScriptValue::string(token.text);
    if (token.kind == Kind::Number) return ScriptValue::number(token.number);
    if (token.kind != Kind::Name) return std::nullopt;
    if (token.text == "true" || token.text == "false") {
        return ScriptValue::boolean(token.text == "true");
    }
    if (token.text == "null") return ScriptValue::null();
    return std::nullopt;
}

bool isPunctuator(const ScriptToken& token, std::string_view text) {
    return token.kind == Kind::Punctuator && token.text == text;
}

}  // namespace

std::optional<std::vector<ScriptDeclarations::Declaration>> ScriptDeclarations::read(
    std::string_view script) {
    auto tokens = ScriptLexer::tokenize(script);
    if (!tokens) return std::nullopt;
    std::vector<Declaration> declared;
    const auto& t = *tokens;
    std::size_t i = 0;
    while (t[i].kind != Kind::End) {
        if (isPunctuator(t[i], ";")) {
            ++i;
            continue;
        }
        // var NAME = LITERAL, then ";" or the end.
        if (i + 4 > t.size() || t[i].kind != Kind::Name || t[i].text != "var" ||
            t[i + 1].kind != Kind::Name || !isPunctuator(t[i + 2], "=")) {
            return std::nullopt;
        }
        auto value = literal(t[i + 3]);
        if (!value) return std::nullopt;
        declared.emplace_back(t[i + 1].text, std::move(*value));
        // The token at i + 3 was a literal, not End, so t[i] still exists after this step.
        i += 4;
        if (t[i].kind != Kind::End && !isPunctuator(t[i], ";")) return std::nullopt;
    }
    return declared;
}

std::vector<ScriptDeclarations::Declaration> ScriptDeclarations::ofDocument(
    HTMLDocument& document) {
    std::vector<Declaration> all;
    for (HTMLElement* script : document.elementsByTagName("script")) {
        // A script with a src attribute is passed over even when it also holds text.
        if (script->hasAttribute("src")) continue;
        if (auto declared = read(script->textContent())) {
            for (auto& declaration : *declared) all.push_back(std::move(declaration));
        }
    }
    return all;
}

}  // namespace platform
