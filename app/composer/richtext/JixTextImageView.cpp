/*
 * Turns cooked text, its emoji ranges and its web links into laid-out lines and paints them.
 * Content given to a constructor waits for didCreate(), while the setters start at once; both ways
 * lead to startLayout(), which sends a snapshot of the fields to layOut() on a background queue
 * and stores the result back on the main thread. drawRect() and touchesBegan() depend on that
 * stored result, so before the first one arrives nothing is drawn and no link answers. Emoji boxes
 * are computed with y growing upwards, and drawRect() flips the context to match.
 */
#include "app/composer/richtext/JixTextImageView.h"

#include <algorithm>
#include <iterator>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/AttributedRuns.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/LiteralMatcher.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// The emoji's picture reaches this far below its line's baseline.
constexpr double kBelowBaseline = 5;

// The boxes of a line's emoji, from `origin` (its baseline's start, less 5 points).
void addEmojiRects(const platform::TypesetLine& line, platform::Point origin, double side,
                   std::vector<platform::Rect>& rects) {
    // Runs without a picture name are plain text, or boxes for which no name was given; neither
    // gets a rectangle.
    for (const auto& run : line.glyphRuns()) {
        if (!run.attributes.named.contains(JixTextImageView::kImageUrlAttribute)) continue;
        // Each unit is an emoji of its own, even where two like ones share a run.
        for (std::size_t i = 0; i < run.range.length; ++i) {
            // Two emoji at 12 and 13 that share a run ask for the offsets of 12 and 13 in turn, so
            // each gets its own box instead of one box for the run.
            const double x = line.offsetForStringIndex(run.range.location + i);
            rects.push_back({origin.x + x, origin.y, side, side});
        }
    }
}

// Receivers of the notification must accept two forms: a parsed URL as a payload, or the plain
// address string when parsing fails.
platform::UserInfoValue urlValue(const std::string& address) {
    if (auto url = platform::URL::parse(address)) return platform::UserInfoValue::payload(*url);
    return platform::UserInfoValue(address);
}

}  // namespace

platform::Color JixTextImageView::defaultTextColor() {
    return platform::Color::colorWithWhite(55.0 / 255.0, 1);
}

platform::Color JixTextImageView::linkColor() {
    return platform::Color::colorWithRed(0.194, 0.57, 0.974, 1);
}

platform::Color JixTextImageView::highlightedLinkColor() {
    return platform::Color::colorWithRed(0.235, 0.647, 1.0, 1);
}

double JixTextImageView::emojiBoxSide(double fontSize) {
    // The advance of "　 " on one line: the kit's bounding box leaves trailing blanks out, which
    // would make it empty.
    const auto font = platform::Font::systemFontOfSize(fontSize);
    return font.advance(U'\u3000') + font.advance(U' ');
}

std::vector<platform::AttributedString::Run> JixTextImageView::boxRuns(
    const JixTextContentInfo& info, double textFont, bool withNames) {
    const double side = emojiBoxSide(textFont);
    std::vector<platform::AttributedString::Run> boxes;
    boxes.reserve(info.rangeArray.size());
    // Names belong to ranges by index. With three ranges and two names, the third range still gets
    // its box, so the text keeps its width, but addEmojiRects() passes it over for want of a name.
    for (std::size_t i = 0; i < info.rangeArray.size(); ++i) {
        platform::TextAttributes emoji;
        // Ascent, descent and width. A side of 20 reserves 16 above the baseline, nothing below
        // and 20 across; the picture itself is later drawn from 5 below the baseline to 15 above
        // it.
        emoji.runDelegate = platform::RunDelegate{0.8 * side, 0, side};
        if (withNames && i < info.imageUrlArray.size())
            emoji.named[kImageUrlAttribute] = info.imageUrlArray[i];
        boxes.push_back({info.rangeArray[i], std::move(emoji)});
    }
    return boxes;
}

platform::AttributedString JixTextImageView::boxedText(const JixTextContentInfo& info,
                                                       double textFont,
                                                       const platform::TextAttributes& base,
                                                       bool withNames) {
    return platform::AttributedRuns::withAdded(platform::AttributedString(info.cookedContent, base),
                                               boxRuns(info, textFont, withNames));
}

platform::TextAttributes JixTextImageView::drawnAttributes(
    double textFont, const std::optional<platform::Color>& textColor) {
    platform::TextAttributes base;
    base.font = platform::Font::systemFontOfSize(textFont);
    base.foregroundColor = textColor.value_or(defaultTextColor());
    return base;
}

std::optional<platform::AttributedString> JixTextImageView::createAttributedEmotionStringWithRanges(
    const JixTextContentInfo& info, double textFont,
    const std::optional<platform::Color>& textColor) {
    if (info.cookedContent.empty()) return std::nullopt;
    return boxedText(info, textFont, drawnAttributes(textFont, textColor), true);
}

JixTextImageView::JixTextImageView(const platform::Rect& frame) : View(frame) {
    setBackgroundColor(platform::Color::clearColor());
}

// Only stores the content. No shared owner exists during construction and startLayout() needs one,
// so hasContent_ tells didCreate() to start the layout later.
JixTextImageView::JixTextImageView(const platform::Rect& frame, JixTextContentInfo info,
                                   std::optional<platform::Color> textColor, double font)
    : View(frame),
      info_(std::make_shared<const JixTextContentInfo>(std::move(info))),
      textColor_(std::move(textColor)),
      textFont_(font),
      emojiSide_(emojiBoxSide(font)),
      hasContent_(true) {}

JixTextImageView::JixTextImageView(const platform::Rect& frame, JixTextContentInfo info,
                                   std::optional<platform::Color> textColor, double font,
                                   std::string hightlightSubString, platform::Color hightlightColor)
    : JixTextImageView(frame, std::move(info), std::move(textColor), font) {
    pendingHighlight_.emplace(std::move(hightlightSubString), hightlightColor);
}

void JixTextImageView::didCreate() {
    View::didCreate();
    if (!hasContent_) return;
    if (pendingHighlight_) {
        // The pair is moved into locals before the reset, which would otherwise destroy the text
        // about to be laid out.
        auto [text, colour] = std::move(*pendingHighlight_);
        pendingHighlight_.reset();
        startLayout(std::move(text), colour);
    } else {
        startLayout(std::nullopt, {});
    }
}

void JixTextImageView::setContentInfo(JixTextContentInfo info) {
    // A layout still running holds its own share of the old content, so replacing the pointer
    // never changes the text the background queue is reading. Editing the object in place would.
    info_ = std::make_shared<const JixTextContentInfo>(std::move(info));
    startLayout(std::nullopt, {});
}

void JixTextImageView::setContentInfo_hightlightSubString(JixTextContentInfo info,
                                                          std::string highlight,
                                                          platform::Color highlightColor) {
    info_ = std::make_shared<const JixTextContentInfo>(std::move(info));
    startLayout(std::move(highlight), highlightColor);
}

void JixTextImageView::startLayout(std::optional<std::string> highlight,
                                   platform::Color highlightColor) {
    // Everything the background work needs is gathered here, the width included, so layOut() never
    // touches the view.
    LayoutInput input{info_,         textColor_,          textFont_,
                      emojiSide_,    bounds().size.width, std::move(highlight),
                      highlightColor};
    // Weak, so that queued work does not keep a discarded view alive.
    std::weak_ptr<JixTextImageView> weak = platform::sharedFrom(this);
    platform::WorkQueue::global().asyncThenMain(
        [input = std::move(input)] { return layOut(input); },
        [weak](Layout layout) {
            // A view released before its layout came back is left alone.
            auto view = weak.lock();
            if (!view) return;
            view->attrEmotionString_ = std::move(layout.text);
            view->typesetter_ = std::move(layout.typesetter);
            view->ctFrame_ = std::move(layout.frame);
            view->imageRectArray_ = std::move(layout.imageRects);
            view->links_ = std::move(layout.links);
            view->setUserInteractionEnabled(layout.takesTouches);
            // Any draw before this point had no typesetter, or an older one, so the new layout
            // shows only after another draw.
            view->setNeedsDisplay();
        });
}

std::optional<platform::AttributedString> JixTextImageView::linkedText(
    const LayoutInput& input, const std::vector<platform::LinkDetector::Link>& found) {
    const JixTextContentInfo& info = *input.info;
    if (info.cookedContent.empty()) return std::nullopt;
    platform::TextAttributes link;
    link.foregroundColor = input.highlight ? highlightedLinkColor() : linkColor();
    // Beside a highlight, links take the lighter colour and lose their underline.
    link.underlineStyle = input.highlight ? 0 : 1;
    std::vector<platform::AttributedString::Run> links;
    links.reserve(found.size());
    for (const auto& each : found) links.push_back({each.range, link});
    if (!input.highlight) {
        // Links hold no blank, so no box: both go on in one pass over the text, which gives
        // what one after the other gives.
        auto boxes = boxRuns(info, input.textFont, true);
        std::vector<platform::AttributedString::Run> changes;
        changes.reserve(boxes.size() + links.size());
        // std::merge needs both lists already sorted by location. Boxes at 3 and 20 and a link at
        // 8 come out as 3, 8, 20.
        std::merge(std::make_move_iterator(boxes.begin()), std::make_move_iterator(boxes.end()),
                   std::make_move_iterator(links.begin()), std::make_move_iterator(links.end()),
                   std::back_inserter(changes), [](const auto& a, const auto& b) {
                       return a.range.location < b.range.location;
                   });
        return platform::AttributedRuns::withAdded(
            platform::AttributedString(info.cookedContent,
                                       drawnAttributes(input.textFont, input.textColor)),
            changes);
    }
    // Has a value here, because an empty text already returned above; the loop below relies on
    // that when it dereferences it.
    auto text = createAttributedEmotionStringWithRanges(info, input.textFont, input.textColor);
    const platform::LiteralMatcher matcher({*input.highlight});
    platform::TextAttributes coloured;
    coloured.foregroundColor = input.highlightColor;
    for (const auto& match : matcher.matchesInString(info.cookedContent))
        text->addAttributes(coloured, match.range);
    // The links go on after the coloured matches, so this order decides what happens where a match
    // lies inside a link.
    return platform::AttributedRuns::withAdded(*text, links);
}

JixTextImageView::Layout JixTextImageView::layOut(const LayoutInput& input) {
    Layout layout;
    // Links are sought in the cooked text, the same string that is typeset, so their ranges can be
    // compared directly with the index of a touch.
    layout.links = platform::LinkDetector::linksInString(input.info->cookedContent);
    auto text = linkedText(input, layout.links);
    // Without a highlight the default of true stands, even when no link was found.
    if (input.highlight) layout.takesTouches = !layout.links.empty();
    // An empty text leaves the typesetter and frame unset. Storing that clears the previous
    // content, and drawRect() then returns early.
    if (!text) return layout;
    layout.typesetter = std::make_shared<platform::Typesetter>(
        *text, platform::Font::systemFontOfSize(input.textFont));
    layout.frame.emplace(*layout.typesetter, input.width, input.textFont, input.textFont + 8);
    // Baselines step downwards from 0 in the flipped space. At font size 16 they lie at 0, -24 and
    // -48, which puts the bottoms of the emoji boxes at -5, -29 and -53.
    double y = 0;
    for (const auto& line : layout.frame->lines()) {
        addEmojiRects(line, {0, y - kBelowBaseline}, input.emojiSide, layout.imageRects);
        y -= input.textFont + 8;
    }
    // Moved last, since the typesetter above is built from this text.
    layout.text = std::move(text);
    return layout;
}

void JixTextImageView::drawRect(const platform::Rect& rect) {
    if (!typesetter_) return;
    auto context = platform::Graphics::getCurrentContext();
    if (!context) return;
    // The flip must come before the shift: y then grows upwards, and moving by -16 at font size 16
    // puts the first baseline 16 points below the view's top.
    context->scaleCTM(1, -1);
    context->translateCTM(0, -textFont_);
    // Line breaks hold for one width only. If the view has been resized since the layout, the
    // lines are broken again from the kept typesetter, without building the text anew.
    if (!ctFrame_ || ctFrame_->width() != bounds().size.width)
        ctFrame_.emplace(*typesetter_, bounds().size.width, textFont_, lineAdvance());
    const auto& lines = ctFrame_->lines();
    // One call for each picture and each glyph run, counted beforehand as the number to reserve.
    std::size_t draws = imageRectArray_.size();
    for (const auto& line : lines) draws += line.glyphRuns().size();
    context->reserveDrawCalls(draws);
    // Uses the same step as layOut(), textFont_ + 8; changing one without the other would part the
    // emoji from their lines.
    for (std::size_t k = 0; k < lines.size(); ++k)
        lines[k].draw(*context, {0, -static_cast<double>(k) * lineAdvance()});
    const auto& names = info_->imageUrlArray;
    // Rectangles and names are paired by position, so both must follow the order of the text. The
    // loop stops at the shorter list, and a name with no image leaves its box blank.
    for (std::size_t i = 0; i < imageRectArray_.size() && i < names.size(); ++i) {
        if (auto image = platform::Image::imageNamed(names[i]))
            context->drawImage(imageRectArray_[i], image);
    }
}

void JixTextImageView::touchesBegan(const platform::Touches& touches) {
    if (!touches.empty() && ctFrame_ && !links_.empty()) {
        // The touch arrives in window coordinates, and the frame is asked in the view's own.
        const auto at = convertPoint_fromView(touches.front().locationInWindow, nullptr);
        if (const auto index = ctFrame_->stringIndexAtPoint(at)) {
            for (const auto& link : links_) {
                // The range is half open: a link at 5 with length 10 answers for indices 5 to 14,
                // not 15. The first link hit posts and ends the handling; a touch on no link goes
                // on to the base class.
                if (*index < link.range.location || *index >= link.range.end()) continue;
                platform::UserInfo info;
                info.emplace(kUrlKey, urlValue(link.url));
                platform::NotificationCenter::defaultCenter().post(kShouldOpenUrlNotification,
                                                                   nullptr, std::move(info));
                return;
            }
        }
    }
    View::touchesBegan(touches);
}
