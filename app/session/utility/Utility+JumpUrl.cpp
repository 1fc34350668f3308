#include <string>
#include <vector>

#include "app/framework/model/KibHomePageOperation.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Logger.h"

namespace {

// Bytes that end a line for a pattern's ".": LF, VT, FF, CR, U+0085, U+2028 and U+2029. The
// lazy "(.*?)" of the key and value patterns never crosses one.
std::size_t lineBreakLength(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x0A && byte <= 0x0D) return 1;
    if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x85)
        return 2;
    if (byte == 0xE2 && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x80) {
        const auto third = static_cast<unsigned char>(text[at + 2]);
        if (third == 0xA8 || third == 0xA9) return 3;
    }
    return 0;
}

// Where the lazy run from `from` first reaches `end`, unless a line break comes first.
std::optional<std::size_t> lazyFind(std::string_view text, std::size_t from, std::string_view end) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text.compare(i, end.size(), end) == 0) return i;
        if (lineBreakLength(text, i) > 0) return std::nullopt;
    }
    return std::nullopt;
}

// Every non-overlapping match, left to right, of an opening byte from `openers`, the shortest
// run and then `end`; each gives the run between them.
std::vector<std::string> lazyMatches(std::string_view text, std::string_view openers,
                                     std::string_view end) {
    std::vector<std::string> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        if (openers.find(text[i]) == std::string_view::npos) {
            ++i;
            continue;
        }
        auto close = lazyFind(text, i + 1, end);
        if (!close) {
            ++i;
            continue;
        }
        runs.emplace_back(text.substr(i + 1, *close - i - 1));
        i = *close + end.size();
    }
    return runs;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string trimBlanksAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::shared_ptr<KibHomePageOperation> Utility::parseJumpUrl(std::string_view text) {
    // "&&" joins the parts of one value; it must not read as the start of a new key.
    std::string link = replaceAll(std::string(text), "&&", "**");
    link = replaceAll(std::move(link), "\n", "");

    std::vector<std::string> keys = lazyMatches(link, "&?", "='");
    for (const auto& key : keys) KIB_LOG_INFO(key);
    std::vector<std::string> values;
    for (const auto& run : lazyMatches(link, "'", "'")) {
        values.push_back(trimBlanksAndTabs(run));
        KIB_LOG_INFO(values.back());
    }

    nlohmann::json fields = nlohmann::json::object();
    if (keys.size() == values.size()) {
        for (std::size_t i = 0; i < keys.size(); ++i) fields[keys[i]] = values[i];
    } else {
        KIB_LOG_INFO("regularExpress has some problems......");
    }
    auto operation = std::make_shared<KibHomePageOperation>();
    operation->initWithDictionary(fields);
    return operation;
}
