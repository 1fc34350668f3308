/*
 * Joins the prefix and an id into one text and cuts the same prefix off again.
 */
#include "app/people/qr/KibUserCode.h"

std::string KibUserCode::payloadFor(std::string_view userId) {
    std::string out(kPrefix);
    out += userId;
    return out;
}

std::optional<std::string> KibUserCode::userIdOf(std::string_view text) {
    // substr shortens its count to fit, so a text shorter than the prefix compares unequal instead
    // of throwing.
    if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    // The bare prefix gives an empty id, not nullopt.
    return std::string(text.substr(kPrefix.size()));
}
