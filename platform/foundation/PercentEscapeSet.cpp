/*
 * Builds tables with one bit per byte value, where a set bit means the byte is kept. The named
 * sets start from the unreserved characters and add to them or clear some again, while
 * escapingOnly starts from a full table and clears.
 */
#include "platform/foundation/PercentEscapeSet.h"

namespace platform {

namespace {

constexpr std::string_view kUnreserved =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
constexpr std::string_view kQueryExtras = "!$&'()*+,/:;=?@";
constexpr std::string_view kLegacyReservedAndMarks = ";/?:@&=+$,!*'()";
constexpr std::string_view kTokenEscapes = "!*'\"();:@&=+$,/?%#[] ";

}  // namespace

PercentEscapeSet PercentEscapeSet::keepingOnly(std::string_view characters) {
    PercentEscapeSet set;
    // Plain char may be signed; without the cast a non-ASCII byte would become a huge index and
    // bitset would throw.
    for (char c : characters) set.keep_.set(static_cast<unsigned char>(c));
    return set;
}

PercentEscapeSet PercentEscapeSet::queryValue() {
    return keepingOnly(kUnreserved);
}

PercentEscapeSet PercentEscapeSet::queryAllowed() {
    PercentEscapeSet set = keepingOnly(kUnreserved);
    for (char c : kQueryExtras) set.keep_.set(static_cast<unsigned char>(c));
    return set;
}

PercentEscapeSet PercentEscapeSet::legacyURL() {
    PercentEscapeSet set = keepingOnly(kUnreserved);
    for (char c : kLegacyReservedAndMarks) set.keep_.set(static_cast<unsigned char>(c));
    return set;
}

PercentEscapeSet PercentEscapeSet::legacyReservedEscaped() {
    return legacyURL().escaping(kTokenEscapes);
}

PercentEscapeSet PercentEscapeSet::escapingOnly(std::string_view characters) {
    PercentEscapeSet set;
    set.keep_.set();
    return set.escaping(characters);
}

// Works on a copy and only clears bits, so listing a character that is already escaped changes
// nothing.
PercentEscapeSet PercentEscapeSet::escaping(std::string_view characters) const {
    PercentEscapeSet set = *this;
    for (char c : characters) set.keep_.reset(static_cast<unsigned char>(c));
    return set;
}

}  // namespace platform
