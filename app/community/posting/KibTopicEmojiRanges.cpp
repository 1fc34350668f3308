#include "app/community/posting/KibTopicEmojiRanges.h"

#include <algorithm>

using platform::Utf16;
using platform::Utf16Range;

namespace {

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string KibTopicEmojiRanges::appendCode(const std::string& text, const std::string& code) {
    const auto added = Utf16::toUtf16(code);
    if (added.empty()) return text;
    const auto units = Utf16::toUtf16(text) + added;
    ranges_.push_back({units.rfind(added), added.size()});
    return Utf16::fromUtf16(units);
}

std::string KibTopicEmojiRanges::deleteKey(const std::string& text) {
    auto units = Utf16::toUtf16(text);
    if (units.empty()) return text;
    const auto size = units.size();
    std::size_t from = size - 1;
    const bool wholeCode = !ranges_.empty() && ranges_.back().end() == size &&
                           (ranges_.back().length == 3 || ranges_.back().length == 2);
    if (wholeCode) {
        from = ranges_.back().location;
    } else if (size >= 2 && isLowSurrogate(units[size - 1])) {
        from = size - 2;
    }
    removed(from, size);
    units.erase(from);
    return Utf16::fromUtf16(units);
}

KibTopicEmojiRanges::Edit KibTopicEmojiRanges::shouldChange(const std::string& text,
                                                            Utf16Range range,
                                                            const std::string& replacement) {
    const auto units = Utf16::toUtf16(text);
    // A range outside the text is the text view's own to refuse.
    if (range.end() > units.size()) return {};
    if (!replacement.empty()) {
        removed(range.location, range.end());
        inserted(range.location, Utf16::toUtf16(replacement).size());
        return {};
    }
    if (range.length == 0) return {};
    const bool wholeText = range.location == 0 && range.length == units.size();
    if (wholeText && rules_ == Rules::classTopic) {
        ranges_.clear();
        return {};
    }
    const auto code = std::find_if(ranges_.begin(), ranges_.end(), [&](const Utf16Range& r) {
        return r.location <= range.location && range.location < r.end() && r.end() <= units.size();
    });
    if (code == ranges_.end()) {
        removed(range.location, range.end());
        return {};
    }
    const Utf16Range whole = *code;
    removed(whole.location, whole.end());
    return {false, Utf16::fromUtf16(units.substr(0, whole.location) + units.substr(whole.end())),
            whole.location};
}

void KibTopicEmojiRanges::removed(std::size_t from, std::size_t to) {
    if (from >= to) return;
    std::erase_if(ranges_, [&](Utf16Range& r) {
        if (r.end() <= from) return false;
        if (r.location < to) return true;
        r.location -= to - from;
        return false;
    });
}

void KibTopicEmojiRanges::inserted(std::size_t at, std::size_t count) {
    std::erase_if(ranges_, [&](Utf16Range& r) {
        if (r.location <= at && at < r.end()) return true;
        if (r.location > at) r.location += count;
        return false;
    });
}
