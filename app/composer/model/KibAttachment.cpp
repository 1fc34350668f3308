/*
 * Writes and reads the desc text of attachments, picks the upload type code and declares which
 * fields travel under which key. descWithImageSize produces the "width_height" form that
 * imageRatio later parses, so the two must change together. Clip lengths share the same field but
 * hold a single number, which imageRatio answers with its fallback.
 */
#include "app/composer/model/KibAttachment.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "app/gateway/model/ModelKeyTable.h"
#include "platform/foundation/TextReading.h"

namespace {

// A whole number of the platform's printf "%i": cut toward zero, clamped to 32 bits.
int wholeNumber(double value) {
    // Must come first: fmin and fmax pass over a NaN, so it would otherwise come out as the upper
    // limit.
    if (std::isnan(value)) return 0;
    constexpr double top = std::numeric_limits<int>::max();
    constexpr double bottom = std::numeric_limits<int>::min();
    // The clamp precedes the cast because converting a double outside the int range is undefined.
    return static_cast<int>(std::trunc(std::fmax(bottom, std::fmin(top, value))));
}

}  // namespace

double KibAttachment::imageRatio() const {
    constexpr double fallback = 0.75;
    // desc_ is free JSON and may be null or a number, on which get_ref would throw.
    if (!desc_.is_string()) return fallback;
    const std::string_view text = desc_.get_ref<const std::string&>();
    // A desc is a few characters: one look at each finds the "_" and any second one.
    std::size_t split = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '_') continue;
        // A second "_" ends the scan, so "300_400_1" gets the fallback, while "300_400" goes on to
        // 400 / 300, about 1.33.
        if (split != std::string_view::npos) return fallback;
        split = i;
    }
    if (split == std::string_view::npos) return fallback;
    double width = platform::TextReading::doubleValue(text.substr(0, split));
    double height = platform::TextReading::doubleValue(text.substr(split + 1));
    // Both must be positive: a zero or negative height would give a picture box of no size.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return fallback;
    return height / width;
}

std::string KibAttachment::descWithImageSize(double width, double height) {
    // A 1001 by 750 picture gives "500_375", as 500.5 is cut to 500.
    return std::to_string(wholeNumber(width / 2)) + "_" + std::to_string(wholeNumber(height / 2));
}

std::string KibAttachment::descWithVoiceDuration(double seconds) {
    // Fractions are dropped before scaling, so 3.9 seconds gives "3000". Widening to long long
    // first keeps the product of a clamped 32-bit value from overflowing.
    return std::to_string(static_cast<long long>(wholeNumber(seconds)) * 1000);
}

std::string KibAttachment::uploadFileType() const {
    // An unset or non-string type equals neither literal and falls through to "0".
    if (attachmentType_ == "doc") return "4";
    if (attachmentType_ == "image") return "6";
    return "0";
}

const ModelKeyTable& KibAttachment::keyTable() const {
    using T = KibAttachment;
    constexpr auto sent = ModelKeyTable::kSentIfPresent;
    // Of the flagged keys, fileSize alone takes only the sent flag, so it is not restored from an
    // archive.
    constexpr auto both = ModelKeyTable::kSentIfPresent | ModelKeyTable::kArchived;
    static const ModelKeyTable table = ModelKeyTable("KibAttachment")
                                           .key("attachmentType", &T::attachmentType_, both)
                                           .key("attachmentUrl", &T::attachmentUrl_, both)
                                           .key("attachmentPath", &T::attachmentPath_)
                                           .key("fileName", &T::fileName_, both)
                                           .key("desc", &T::desc_, both)
                                           .key("resourceId", &T::resourceId_, both)
                                           .key("fileSize", &T::fileSize_, sent)
                                           .key("clickCount", &T::clickCount_)
                                           .key("isTranscoding", &T::isTranscoding_);
    return table;
}
