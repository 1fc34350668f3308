/*
 * Reduces names to strings of initials, which serve both to build the sections of a list and to
 * search it. Each UTF-16 unit gives one character, either its upper-cased letter or "#", so
 * grouping looks at the first unit and searching compares whole strings of initials.
 */
#include "app/framework/base/PinyinGrouping.h"

#include <nlohmann/json.hpp>

#include "app/gateway/model/KeyValueModel.h"
#include "app/session/helpers/FirstPinyinLetter.h"
#include "platform/foundation/Utf16.h"

std::string PinyinGrouping::initialOfUnit(char16_t unit) {
    // Outside ASCII and the table the letter would be the unit's low byte, which means nothing
    // (half of an emoji's surrogate pair, an accented letter).
    const bool inTable = unit >= kFirstPinyinCodePoint &&
                         static_cast<std::size_t>(unit - kFirstPinyinCodePoint) < kPinyinTableSize;
    if (unit >= 0x80 && !inTable) return kOtherInitial;
    // The value is signed, so the lower bound below also turns away negative results.
    const signed char letter = firstPinyinLetter(unit);
    // Only printable ASCII makes a one-character text.
    if (letter <= ' ' || letter > '~') return kOtherInitial;
    char upper = static_cast<char>(letter);
    if (upper >= 'a' && upper <= 'z') upper = static_cast<char>(upper - 'a' + 'A');
    return std::string(1, upper);
}

std::string PinyinGrouping::initialOf(const std::string& text) {
    const std::u16string units = platform::Utf16::toUtf16(text);
    return units.empty() ? kOtherInitial : initialOfUnit(units.front());
}

std::string PinyinGrouping::initialsOf(const std::string& text) {
    std::string initials;
    for (char16_t unit : platform::Utf16::toUtf16(text)) initials += initialOfUnit(unit);
    // An emoji outside the basic plane is two units and so adds "##".
    return initials;
}

std::string PinyinGrouping::nameOf(const Record& record) {
    if (!record) return {};
    const nlohmann::json name = record->valueForKey("name");
    // A name that is missing or not a string becomes empty, which puts the record under "#".
    return name.is_string() ? name.get<std::string>() : std::string();
}

PinyinGrouping::Sections PinyinGrouping::sortData(const Records& records, long type) {
    Sections sections;
    auto& initials = sections.sectionArray;
    auto& groups = sections.dataArray;
    for (const auto& record : records) {
        const std::string initial =
            (type == 1 || type == 2) ? initialOf(nameOf(record)) : kOtherInitial;
        // The two arrays run in parallel and stay sorted by byte value. Initials B, #, A give [B],
        // then [#, B], then [#, A, B], because "#" sorts before digits and letters. An insertion
        // must go to the same index in both arrays.
        std::size_t at = 0;
        while (at < initials.size() && initials[at] < initial) ++at;
        if (at < initials.size() && initials[at] == initial) {
            groups[at].push_back(record);
        } else {
            initials.insert(initials.begin() + static_cast<std::ptrdiff_t>(at), initial);
            groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(at), Records{record});
        }
    }
    return sections;
}

PinyinGrouping::Records PinyinGrouping::searchUserWithKey(const std::string& key,
                                                          const std::vector<Records>& groups) {
    // The key is reduced like the names, so "zs" becomes "ZS" and finds names whose initials begin
    // with ZS. A key in Chinese characters also finds other names with the same initials, and an
    // empty key finds every record.
    const std::string wanted = initialsOf(key);
    Records found;
    for (const auto& group : groups) {
        for (const auto& record : group) {
            if (isString(wanted, initialsOf(nameOf(record)))) found.push_back(record);
        }
    }
    return found;
}

bool PinyinGrouping::isString(const std::string& text, const std::string& other) {
    // Both are whole characters, so a prefix of the bytes is a prefix of the characters.
    return other.size() >= text.size() && other.compare(0, text.size(), text) == 0;
}
