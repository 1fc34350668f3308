#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/composer/emoji/JixEmojiCodeMatcher.h"
#include "app/composer/emoji/JixXMLParser.h"
#include "app/composer/richtext/JixTextContentInfo.h"
#include "app/composer/richtext/JixTextImageView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

// Measures texts with emoji codes and links as the rich-text view shows them, for the cells of
// other subsystems, and makes those views.
class JixTextImageGenerator {
  public:
    // Made on first use from the emoji table; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<JixTextImageGenerator> sharedGenerator();
    // The same generator without taking a share in it, for a call made at once (a row's height
    // asked a thousand times in a layout): no owner count goes up and down.
    static JixTextImageGenerator& shared();

    JixTextImageGenerator();

    const JixEmojiCodeMatcher& regexStr() const { return codeMatcher_; }
    const JixXMLParser::EmojiMap& encodingRules() const { return *encodingRules_; }
    const platform::Rect& viewFrame() const { return viewFrame_; }
    // The width of the widest line the last measurement found.
    double textImageViewWidth() const { return textImageViewWidth_; }

    // The text's height at the width in the system font of the size, with 6 points between
    // lines and each code as wide as its emoji box, rounded up; 0 for an empty text. Lists ask
    // for their rows' heights again on every reload, so the measurements are remembered (by
    // text, size and width: the table and the font never change for a generator).
    double heightForContent(std::string_view content, double font, double width);
    // Lets go of the remembered measurements, so that the next ones are made anew.
    void forgetMeasurements() { measured_.clear(); }
    // Nothing for an empty text.
    std::optional<JixTextContentInfo> getComponentsOfContent(std::string_view content) const;

    // A view at the frame's origin, as wide as the text's widest line and as high as its
    // measured height at the frame's width (0 × 0 for an empty text).
    std::shared_ptr<JixTextImageView> generateTextImageViewWithFrame(
        const platform::Rect& frame, std::string_view content,
        std::optional<platform::Color> textColor, double font);
    // The same, with every occurrence of the highlight text (as typed, never a pattern) in the
    // highlight colour; a view without links then takes no touches.
    std::shared_ptr<JixTextImageView> generateTextImageViewWithFrame_hightlightSubString(
        const platform::Rect& frame, std::string_view content,
        std::optional<platform::Color> textColor, double font, std::string hightlightSubString,
        platform::Color hightlightColor);

  private:
    static std::shared_ptr<JixTextImageGenerator>& instance();

    platform::Rect frameFor(const platform::Rect& frame, std::string_view content, double font);
    // A measurement: the height and the widest line's width.
    std::pair<double, double> measure(std::string_view content, double font, double width) const;

    struct Measured {
        double height = 0;
        double widestLine = 0;
    };
    // Enough for the rows of the lists open at once; emptied when full.
    static constexpr std::size_t kRememberedMeasurements = 2048;
    std::map<std::tuple<std::string, double, double>, Measured, std::less<>> measured_;

    std::shared_ptr<const JixXMLParser::EmojiMap> encodingRules_;
    JixEmojiCodeMatcher codeMatcher_;
    platform::Rect viewFrame_;
    double textImageViewWidth_ = 0;
};
