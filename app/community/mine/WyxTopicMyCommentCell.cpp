/*
 * Shows one of the user's comments: a head, the reply as text, picture or voice, and a grey box
 * naming the topic replied to. Setting a topic fills the parts and records the picture and voice
 * heights, with 0 for a hidden area. Measuring and layout then both derive from those two heights
 * and the label texts, so the topic has to be set before the row is measured. Because rows are
 * reused, every branch of the setter settles both attachment areas.
 */
#include "app/community/mine/WyxTopicMyCommentCell.h"

#include <algorithm>
#include <cmath>

#include "app/community/model/ZoneTopic.h"
#include "app/community/views/ZoneAttachmentView.h"
#include "app/composer/emoji/UILabel_RendeEmojiString.h"
#include "app/composer/model/KibAttachment.h"
#include "app/framework/controls/KibImageCacheKey.h"
#include "app/people/views/WyxMineCommentsHeadView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using platform::Rect;

namespace {

// The side margin, which also serves as the empty space below the grey box.
constexpr double kSide = 15;
constexpr double kGap = 8;
constexpr double kTopicInset = 10;

// Unreadable values become empty text, which textHeight measures as 0, so the part takes no room.
std::string text(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

std::shared_ptr<platform::Label> label(double size, platform::Color color, int lines) {
    auto part = std::make_shared<platform::Label>();
    part->setFont(platform::Font::systemFontOfSize(size));
    part->setTextColor(color);
    part->setNumberOfLines(lines);
    return part;
}

}  // namespace

// Builds the cell's parts in code and is registered below under the class name. A cell made
// without it has no head view, which is what the other methods test before touching any part.
struct WyxTopicMyCommentCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxTopicMyCommentCell>();
        // The width of 375 is only a start; layoutSubviews sets the real one.
        cell->headView_ = std::make_shared<WyxMineCommentsHeadView>(
            Rect(0, 0, 375, WyxMineCommentsHeadView::kHeight));
        // Zero lines means no limit, so the reply is shown in full, while title and content stop
        // at two lines.
        cell->replyLabel_ = label(15, platform::Color::blackColor(), 0);
        cell->replyImageView_ = std::make_shared<platform::ImageView>();
        cell->replyImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
        cell->replyImageView_->setClipsToBounds(true);
        cell->audioAttachmentView_ = std::make_shared<platform::View>();
        cell->containerView_ = std::make_shared<platform::View>();
        cell->containerView_->setBackgroundColor(platform::Color::colorWithWhite(0.96));
        cell->topicTitleLabel_ = label(15, platform::Color::colorWithWhite(0.2), 2);
        cell->topicContentLabel_ = label(13, platform::Color::colorWithWhite(0.467), 2);
        cell->forumLabel_ = label(12, platform::Color::colorWithRed(0.004, 0.663, 0.949), 1);
        for (const auto& part : std::vector<std::shared_ptr<platform::View>>{
                 cell->topicTitleLabel_, cell->topicContentLabel_, cell->forumLabel_})
            cell->containerView_->addSubview(part);
        for (const auto& part : std::vector<std::shared_ptr<platform::View>>{
                 cell->headView_, cell->replyLabel_, cell->replyImageView_,
                 cell->audioAttachmentView_, cell->containerView_})
            cell->contentView()->addSubview(part);
        return {cell};
    }
};

namespace {

const platform::Nib::Registration kLayout(WyxTopicMyCommentCell::kClassName,
                                          WyxTopicMyCommentCellLayout::build);

}  // namespace

WyxTopicMyCommentCell::WyxTopicMyCommentCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

// A circle "Chess" with forum "Openings" gives "#Chess/Openings#", and without a forum "#Chess#".
// Without a circle the text is empty even if a forum is named.
std::string WyxTopicMyCommentCell::forumText(const ZoneTopic& topic) {
    const auto circle = text(topic.trainName());
    if (circle.empty()) return "";
    const auto forum = text(topic.forumName());
    return "#" + circle + (forum.empty() ? "" : "/" + forum) + "#";
}

void WyxTopicMyCommentCell::setTopic(std::shared_ptr<ZoneTopic> topic) {
    topic_ = std::move(topic);
    if (!topic_ || !headView_) return;
    headView_->setUser(topic_->creator());
    headView_->setCreateTime(topic_->createdTime());
    topicTitleLabel_->setText(text(topic_->topicTitle()));
    topicContentLabel_->setText(text(topic_->pureText()));
    forumLabel_->setText(forumText(*topic_));
    const auto& attachments = topic_->attachments();
    // The flag alone is not enough: the list must exist, hold something and start with a real
    // entry, since the code below reads its first element directly. Failing any of these, the
    // reply is shown as text.
    const bool attached = platform::Json::boolean(topic_->hasAttachment()).value_or(false) &&
                          attachments && !attachments->empty() && attachments->front();
    if (!attached) {
        UILabel_RendeEmojiString::renderString(*replyLabel_, text(topic_->replyContent()));
        hideImageView();
        hideAudioAttachmentView();
    } else {
        // Clearing the text removes what a reused row held and brings the label's height to 0.
        // Only the first attachment is shown.
        replyLabel_->setText("");
        const auto& first = attachments->front();
        const auto type = text(first->attachmentType());
        if (type == "image") {
            showPicture(text(first->attachmentUrl()));
            hideAudioAttachmentView();
        } else if (type == "audio") {
            hideImageView();
            showVoice(first);
        } else {
            // A kind this row cannot show: neither area, rather than what a reused row held.
            hideImageView();
            hideAudioAttachmentView();
        }
    }
    // The new texts and heights can move every part below the head, so the frames are worked out
    // again.
    setNeedsLayout();
}

void WyxTopicMyCommentCell::showPicture(const std::string& url) {
    KibImageCacheKey::useLastCharacters();
    platform::ImageView_WebCache::setImageWithURL(*replyImageView_, url,
                                                  platform::Image::imageNamed(kPlaceholder));
    // The height is fixed and does not wait for the picture, so the row keeps its size when the
    // image arrives.
    imageHeight_ = kImageHeight;
}

// A row going from one voice to another keeps its view and only swaps the attachment; after
// hideAudioAttachmentView a new one is built.
void WyxTopicMyCommentCell::showVoice(const std::shared_ptr<KibAttachment>& attachment) {
    attachHeight_ = kAudioHeight;
    if (!attachmentView_) {
        attachmentView_ = std::make_shared<ZoneAttachmentView>(
            Rect(0, 0, audioAttachmentView_->bounds().width(), kAudioHeight));
        // The area may still have no width when the view is made, so the view stretches along with
        // it later.
        attachmentView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    }
    attachmentView_->setAttachment(attachment, 0, {});
    audioAttachmentView_->addSubview(attachmentView_);
}

void WyxTopicMyCommentCell::hideImageView() {
    // The running load is cancelled first, or a late picture for the previous topic could appear
    // in the reused row.
    platform::ImageView_WebCache::cancelCurrentImageLoad(*replyImageView_);
    replyImageView_->setImage(nullptr);
    imageHeight_ = 0;
}

void WyxTopicMyCommentCell::hideAudioAttachmentView() {
    if (attachmentView_) attachmentView_->removeFromSuperview();
    attachmentView_.reset();
    attachHeight_ = 0;
}

double WyxTopicMyCommentCell::textHeight(const platform::Label& label, double width) const {
    if (label.text().empty()) return 0;
    // The width is kept at 1 or more, since a row narrower than its margins would give a negative
    // one. The height of 100000 is no real limit, so the label's line count does the limiting;
    // rounding up, 17.3 to 18, keeps the last line from being cut.
    const Rect room(0, 0, std::max(width, 1.0), 100000);
    return std::ceil(label.textRectForBounds(room, label.numberOfLines()).height());
}

namespace {

// The heights of the row's parts, top to bottom, at a width.
struct Heights {
    double reply, picture, voice, title, content, forum;
    double container() const { return kTopicInset + title + content + forum + kTopicInset; }
    double total() const {
        return WyxMineCommentsHeadView::kHeight + reply + picture + voice + kGap + container() +
               kSide;
    }
};

}  // namespace

platform::Size WyxTopicMyCommentCell::systemLayoutSizeFittingSize(platform::Size target) {
    // Without a usable target width the cell's present width is taken.
    const double width = target.width > 0 ? target.width : bounds().width();
    if (!headView_) return {width, 0};
    // At a width of 375 the reply gets 345 and the texts in the box 325. layoutSubviews subtracts
    // the same margins; if the two differed, lines would wrap differently and the measured height
    // would not fit.
    const double inner = width - 2 * kSide;
    const Heights h{textHeight(*replyLabel_, inner),
                    imageHeight_,
                    attachHeight_,
                    textHeight(*topicTitleLabel_, inner - 2 * kTopicInset),
                    textHeight(*topicContentLabel_, inner - 2 * kTopicInset),
                    textHeight(*forumLabel_, inner - 2 * kTopicInset)};
    return {width, h.total()};
}

void WyxTopicMyCommentCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    if (!headView_) return;
    const double width = contentView()->bounds().width();
    const double inner = width - 2 * kSide;
    const double textWidth = inner - 2 * kTopicInset;
    const Heights h{textHeight(*replyLabel_, inner),
                    imageHeight_,
                    attachHeight_,
                    textHeight(*topicTitleLabel_, textWidth),
                    textHeight(*topicContentLabel_, textWidth),
                    textHeight(*forumLabel_, textWidth)};
    // Parts are stacked from the top, and a hidden one has height 0, so the next moves up into its
    // place.
    double y = 0;
    headView_->setFrame(Rect(0, y, width, WyxMineCommentsHeadView::kHeight));
    y += WyxMineCommentsHeadView::kHeight;
    replyLabel_->setFrame(Rect(kSide, y, inner, h.reply));
    y += h.reply;
    replyImageView_->setFrame(Rect(kSide, y, inner, h.picture));
    y += h.picture;
    audioAttachmentView_->setFrame(Rect(kSide, y, inner, h.voice));
    y += h.voice + kGap;
    // The box ends kSide above the bottom of the measured height; no part fills that space.
    containerView_->setFrame(Rect(kSide, y, inner, h.container()));
    // Positions start again here because the labels lie inside the box and count from its own
    // corner.
    double in = kTopicInset;
    topicTitleLabel_->setFrame(Rect(kTopicInset, in, textWidth, h.title));
    in += h.title;
    topicContentLabel_->setFrame(Rect(kTopicInset, in, textWidth, h.content));
    in += h.content;
    forumLabel_->setFrame(Rect(kTopicInset, in, textWidth, h.forum));
}
