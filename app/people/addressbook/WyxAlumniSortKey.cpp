/*
 * Turns a member's province and city, company or department into short ASCII keys and stores them
 * on the member for sorting. keysOf picks the fields for a mode and initialsKey converts them one
 * UTF-16 unit at a time; writeKeys then stores only the keys that differ from those already held.
 */
#include "app/people/addressbook/WyxAlumniSortKey.h"

#include "app/gateway/model/KibUser.h"
#include "app/session/helpers/FirstPinyinLetter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"

namespace {

// Changes ASCII letters only and does not depend on the locale.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The range is half open: the code point just past the last table entry is outside, which keeps
// the lookup within the table.
bool inTable(char16_t unit) {
    return unit >= kFirstPinyinCodePoint && unit < kFirstPinyinCodePoint + kPinyinTableSize;
}

// A value that is not a string never matches, so a missing key is written even when the new key is
// empty.
bool holds(const nlohmann::json& value, const std::string& key) {
    const auto* text = value.get_ptr<const std::string*>();
    return text && *text == key;
}

}  // namespace

std::string WyxAlumniSortKey::initialsKey(std::string_view text) {
    std::string key;
    for (const char16_t unit : platform::Utf16::toUtf16(text)) {
        if (unit < 0x80) {
            key += upper(static_cast<char>(unit));
            continue;
        }
        // Zero or a negative entry means no usable initial and becomes "#". Each unit adds exactly
        // one character, so a surrogate pair adds two.
        const signed char letter = inTable(unit) ? firstPinyinLetter(unit) : 0;
        key += letter > 0 ? std::string(1, upper(static_cast<char>(letter))) : std::string("#");
    }
    return key;
}

std::string WyxAlumniSortKey::initialsKeyOf(const nlohmann::json& text) {
    return initialsKey(platform::Json::text(text).value_or(""));
}

std::pair<std::string, std::string> WyxAlumniSortKey::keysOf(const KibUser& user,
                                                             unsigned long mode) {
    switch (mode) {
        case kRegion:
            return {initialsKeyOf(user.province()), initialsKeyOf(user.city())};
        case kCompany:
            return {initialsKeyOf(user.companyName()), ""};
        case kDepartment:
            return {initialsKeyOf(user.organizationName()), ""};
        default:
            // Modes without keys, such as kGroups, give two empty strings.
            return {};
    }
}

void WyxAlumniSortKey::writeKeys(KibUser& user, unsigned long mode) {
    writeKeys(user, mode, keysOf(user, mode));
}

void WyxAlumniSortKey::writeKeys(KibUser& user, unsigned long mode,
                                 const std::pair<std::string, std::string>& keys) {
    // Modes past kDepartment leave the member's stored keys untouched.
    if (mode > kDepartment) return;
    // The search arranges its matches again at every letter typed, with the keys they have.
    if (!holds(user.sortFirstLetter(), keys.first)) user.setSortFirstLetter(keys.first);
    // Outside the region order the second key keeps whatever an earlier region sort wrote.
    if (mode == kRegion && !holds(user.sortSecondLetter(), keys.second))
        user.setSortSecondLetter(keys.second);
}
