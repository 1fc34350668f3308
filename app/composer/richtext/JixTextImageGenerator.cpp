/*
 * Turns text with emoji codes into a measured view. Matching replaces each code by a space and
 * records where its picture belongs, measuring reserves a box at those places, and the view is
 * made from the same components with the resulting frame. Measurements are cached by text, font
 * size and width, and the latest width is kept in textImageViewWidth_ for frameFor to pick up.
 */
#include "app/composer/richtext/JixTextImageGenerator.h"

#include <cmath>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/TextMeasurer.h"

namespace {

constexpr double kLineSpacing = 6;
constexpr double kMeasureHeight = 10000;

}  // namespace

std::shared_ptr<JixTextImageGenerator>& JixTextImageGenerator::instance() {
    static std::shared_ptr<JixTextImageGenerator> instance;
    // After a reset the pointer is empty, so the next call builds a new generator and registers
    // the reset again.
    if (!instance) {
        instance = std::make_shared<JixTextImageGenerator>();
        platform::SharedInstances::registerReset("JixTextImageGenerator", [] { instance.reset(); });
    }
    return instance;
}

std::shared_ptr<JixTextImageGenerator> JixTextImageGenerator::sharedGenerator() {
    return instance();
}

JixTextImageGenerator& JixTextImageGenerator::shared() {
    return *instance();
}

// The matcher is built from the rules, so encodingRules_ has to be declared, and thus initialised,
// before codeMatcher_.
JixTextImageGenerator::JixTextImageGenerator()
    : encodingRules_(JixXMLParser().getOutputDic()), codeMatcher_(*encodingRules_) {}

std::optional<JixTextContentInfo> JixTextImageGenerator::getComponentsOfContent(
    std::string_view content) const {
    if (content.empty()) return std::nullopt;
    JixTextContentInfo info;
    // Both count UTF-16 units: copied is the end of the source already handled, shift the units
    // lost so far to shortened codes.
    std::size_t shift = 0, copied = 0;
    const auto units = platform::Utf16::toUtf16(content);
    std::u16string cooked;
    cooked.reserve(units.size());
    const auto matches = codeMatcher_.matches(units);
    info.rangeArray.reserve(matches.size());
    info.imageUrlArray.reserve(matches.size());
    for (const auto& match : matches) {
        cooked.append(units, copied, match.range.location - copied);
        cooked.push_back(u' ');
        copied = match.range.end();
        // Maps the source position to the cooked text. With 4-unit codes at 2 and 8, the first
        // space lands at 2; shift becomes 3, and the second lands at 8 - 3 = 5.
        info.rangeArray.push_back({match.range.location - shift, 1});
        info.imageUrlArray.push_back(match.url);
        shift += match.range.length - 1;
    }
    cooked.append(units, copied, std::u16string::npos);
    info.cookedContent =
        info.rangeArray.empty() ? std::string(content) : platform::Utf16::fromUtf16(cooked);
    return info;
}

double JixTextImageGenerator::heightForContent(std::string_view content, double font,
                                               double width) {
    if (content.empty()) return 0;
    auto key = std::make_tuple(std::string(content), font, width);
    auto it = measured_.find(key);
    if (it == measured_.end()) {
        // A full cache is emptied whole, which bounds its size without tracking the age of
        // entries.
        if (measured_.size() >= kRememberedMeasurements) measured_.clear();
        const auto [height, widest] = measure(content, font, width);
        it = measured_.emplace(std::move(key), Measured{height, widest}).first;
    }
    // Set on cache hits too, since frameFor reads it straight after this call.
    textImageViewWidth_ = it->second.widestLine;
    return it->second.height;
}

// Content must not be empty: getComponentsOfContent would give nullopt, and the result is
// dereferenced unchecked. heightForContent turns empty text away first.
std::pair<double, double> JixTextImageGenerator::measure(std::string_view content, double font,
                                                         double width) const {
    // Measured as the view lays it out, each code a box-wide unit, so that a code at a line's
    // end counts although the kit's measurement leaves trailing blanks out. The boxes go to the
    // measurement as they are: a height needs no attributed text.
    const auto info = getComponentsOfContent(content);
    const double side = JixTextImageView::emojiBoxSide(font);
    std::vector<platform::LineBreaker::Box> boxes;
    boxes.reserve(info->rangeArray.size());
    for (const auto& range : info->rangeArray) boxes.push_back({range, side});
    platform::TextMeasurer::Limits limits;
    limits.width = width;
    limits.height = kMeasureHeight;
    limits.lineSpacing = kLineSpacing;
    const auto size = platform::TextMeasurer::layout(info->cookedContent, boxes,
                                                     platform::Font::systemFontOfSize(font), limits)
                          .size;
    // Only the height is rounded up to a whole number; the width stays as measured.
    return {std::ceil(size.height), size.width};
}

platform::Rect JixTextImageGenerator::frameFor(const platform::Rect& frame,
                                               std::string_view content, double font) {
    platform::Size size;
    if (!content.empty()) {
        // The height has to be asked for first, because that call also updates
        // textImageViewWidth_. Empty text skips both and gives a zero-sized frame at the given
        // origin.
        size.height = heightForContent(content, font, frame.size.width);
        size.width = textImageViewWidth_;
    }
    viewFrame_ = {frame.origin, size};
    return viewFrame_;
}

std::shared_ptr<JixTextImageView> JixTextImageGenerator::generateTextImageViewWithFrame(
    const platform::Rect& frame, std::string_view content, std::optional<platform::Color> textColor,
    double font) {
    const auto at = frameFor(frame, content, font);
    return platform::make<JixTextImageView>(
        at, getComponentsOfContent(content).value_or(JixTextContentInfo{}), std::move(textColor),
        font);
}

std::shared_ptr<JixTextImageView>
JixTextImageGenerator::generateTextImageViewWithFrame_hightlightSubString(
    const platform::Rect& frame, std::string_view content, std::optional<platform::Color> textColor,
    double font, std::string hightlightSubString, platform::Color hightlightColor) {
    const auto at = frameFor(frame, content, font);
    // Empty content has no components, so the view gets an empty set instead.
    return platform::make<JixTextImageView>(
        at, getComponentsOfContent(content).value_or(JixTextContentInfo{}), std::move(textColor),
        font, std::move(hightlightSubString), hightlightColor);
}
