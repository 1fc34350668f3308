/*
 * Turns text into JSON values and back, reporting bad input by an empty result instead of an
 * exception. Both parse functions scan the raw text for its nesting depth before they build a
 * value. Printing replaces invalid UTF-8 instead of failing on it.
 */
#include "platform/foundation/JsonText.h"

namespace platform {

bool JsonText::nestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so \" does not end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[1]]" passes and "[[[" returns true at its third bracket.
            if (++depth > maxDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Closers without an opener are ignored, so depth never goes negative and hides later
            // nesting.
            --depth;
        }
    }
    return false;
}

std::optional<nlohmann::json> JsonText::parse(std::string_view text, int maxDepth) {
    if (nestsDeeperThan(text, maxDepth)) return std::nullopt;
    // The last argument turns exceptions off; a failed parse gives a discarded value.
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<nlohmann::ordered_json> JsonText::parseOrdered(std::string_view text, int maxDepth) {
    if (nestsDeeperThan(text, maxDepth)) return std::nullopt;
    auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string JsonText::compact(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonText::pretty(const nlohmann::json& value) {
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonText::describe(const nlohmann::json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    return compact(value);
}

}  // namespace platform
