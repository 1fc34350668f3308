/*
 * Reads loosely typed JSON values into texts, times and row heights, checking the type first so
 * that a wrong one gives a default instead of a conversion error.
 */
#include "app/transfer/KibTransferText.h"

#include <algorithm>

#include "app/transfer/model/KibTransferCode.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMeasurer.h"

std::string KibTransferText::text(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : "";
}

long long KibTransferText::seconds(const nlohmann::json& milliseconds) {
    return milliseconds.is_number() ? KibTransferCode::secondsFromMilliseconds(milliseconds) : 0;
}

std::string KibTransferText::format(const nlohmann::json& milliseconds,
                                    const std::string& pattern) {
    // Goes through seconds(), so the pattern never sees a fraction of a second.
    return platform::DateFormatter(pattern).stringFromDate(
        static_cast<double>(seconds(milliseconds)));
}

double KibTransferText::rowHeight(const std::string& value) {
    const auto size = platform::TextMeasurer::sizeOfText(
        value, platform::Font::systemFontOfSize(kValueFontSize), {kValueWidth, 0},
        platform::LineBreakMode::ByCharWrapping);
    // No padding is added: a text 60 high gives 60, one of 18 gives 44.
    return std::max(kMinimumRowHeight, size.height);
}
