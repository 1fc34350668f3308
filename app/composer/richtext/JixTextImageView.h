#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/composer/richtext/JixTextContentInfo.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/LinkDetector.h"
#include "platform/ui/Typesetter.h"
#include "platform/ui/View.h"

// A text with its emoji codes drawn as pictures and its web links coloured and tappable. The
// view lays its text out on a background queue and draws once the layout has come back; its
// lines lie `textFont` + 8 points apart, the first baseline `textFont` below the top, and each
// emoji is a square box as wide as "　 " in the view's font, 5 points below its baseline.
// A tapped link posts "ShouldOpenUrlNotification" with {"url": its address}.
class JixTextImageView : public platform::View {
  public:
    static constexpr const char* kShouldOpenUrlNotification = "ShouldOpenUrlNotification";
    static constexpr const char* kUrlKey = "url";
    static constexpr const char* kImageUrlAttribute = "imageUrl";
    static platform::Color defaultTextColor();
    static platform::Color linkColor();
    static platform::Color highlightedLinkColor();
    // The side of an emoji's box for a font size.
    static double emojiBoxSide(double fontSize);
    // The cooked text over the base attributes with a box-wide run delegate (ascent 0.8 box) on
    // each code's space, and with `withNames` the picture's name there as "imageUrl".
    static platform::AttributedString boxedText(const JixTextContentInfo& info, double textFont,
                                                const platform::TextAttributes& base,
                                                bool withNames);
    // The text drawn: the system font of the size and the colour over it all, and a box-wide
    // run delegate (ascent 0.8 box) with the picture's name on each code's space. Nothing for
    // an empty text.
    static std::optional<platform::AttributedString> createAttributedEmotionStringWithRanges(
        const JixTextContentInfo& info, double textFont,
        const std::optional<platform::Color>& textColor);

    // No content, a clear background.
    explicit JixTextImageView(const platform::Rect& frame);
    JixTextImageView(const platform::Rect& frame, JixTextContentInfo info,
                     std::optional<platform::Color> textColor, double font);
    // The highlight text is found as it was typed (nothing in it is a pattern) and coloured.
    JixTextImageView(const platform::Rect& frame, JixTextContentInfo info,
                     std::optional<platform::Color> textColor, double font,
                     std::string hightlightSubString, platform::Color hightlightColor);

    void didCreate() override;

    // Lays the content out on a background queue; the view draws when it has come back.
    void setContentInfo(JixTextContentInfo info);
    void setContentInfo_hightlightSubString(JixTextContentInfo info, std::string highlight,
                                            platform::Color highlightColor);

    const std::vector<platform::Utf16Range>& rangeArray() const { return info_->rangeArray; }
    const std::vector<std::string>& imageUrlArray() const { return info_->imageUrlArray; }
    const std::string& cookedContent() const { return info_->cookedContent; }
    const std::optional<platform::AttributedString>& attrEmotionString() const {
        return attrEmotionString_;
    }
    const std::shared_ptr<platform::Typesetter>& typesetter() const { return typesetter_; }
    // In the drawing's flipped space: y grows upwards from the first line's baseline.
    const std::vector<platform::Rect>& imageRectArray() const { return imageRectArray_; }
    const std::optional<platform::Color>& textColor() const { return textColor_; }
    double textFont() const { return textFont_; }
    double emojiSide() const { return emojiSide_; }
    const std::optional<platform::TextFrame>& ctFrame() const { return ctFrame_; }
    const std::vector<platform::LinkDetector::Link>& textCheckingResultArray() const {
        return links_;
    }

    void drawRect(const platform::Rect& rect) override;
    void touchesBegan(const platform::Touches& touches) override;

    // What the background layout makes, from copies of the view's fields.
    struct Layout {
        std::optional<platform::AttributedString> text;
        std::shared_ptr<platform::Typesetter> typesetter;
        // The lines at the layout's width.
        std::optional<platform::TextFrame> frame;
        std::vector<platform::Rect> imageRects;
        std::vector<platform::LinkDetector::Link> links;
        bool takesTouches = true;
    };
    struct LayoutInput {
        // Shared with the view: a long text is not copied to go to the queue and back.
        std::shared_ptr<const JixTextContentInfo> info;
        std::optional<platform::Color> textColor;
        double textFont = 0;
        double emojiSide = 0;
        double width = 0;
        std::optional<std::string> highlight;
        platform::Color highlightColor;
    };
    static Layout layOut(const LayoutInput& input);

  private:
    // A box-wide run delegate on each code's space, named as boxedText says.
    static std::vector<platform::AttributedString::Run> boxRuns(const JixTextContentInfo& info,
                                                                double textFont, bool withNames);
    // The system font of the size and the colour (the default one when none is given).
    static platform::TextAttributes drawnAttributes(
        double textFont, const std::optional<platform::Color>& textColor);
    // The text drawn with its highlights and the links found in it; nothing for an empty text.
    static std::optional<platform::AttributedString> linkedText(
        const LayoutInput& input, const std::vector<platform::LinkDetector::Link>& found);
    void startLayout(std::optional<std::string> highlight, platform::Color highlightColor);
    double lineAdvance() const { return textFont_ + 8; }

    // Never null; replaced whole when the content changes.
    std::shared_ptr<const JixTextContentInfo> info_ = std::make_shared<const JixTextContentInfo>();
    std::optional<platform::AttributedString> attrEmotionString_;
    std::shared_ptr<platform::Typesetter> typesetter_;
    std::vector<platform::Rect> imageRectArray_;
    std::optional<platform::Color> textColor_;
    double textFont_ = 0;
    double emojiSide_ = 0;
    std::optional<platform::TextFrame> ctFrame_;
    std::vector<platform::LinkDetector::Link> links_;
    // Set by the constructors that take content, laid out once the view is owned.
    std::optional<std::pair<std::string, platform::Color>> pendingHighlight_;
    bool hasContent_ = false;
};
