#include "app/message/cells/WyxArticleMyCommentCell.h"

#include <algorithm>
#include <cmath>

#include "app/composer/emoji/UILabel_RendeEmojiString.h"
#include "app/message/model/WyxArticleMyComment.h"
#include "app/message/model/WyxSubscribeImageURL.h"
#include "app/people/views/WyxMineCommentsHeadView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

namespace {

constexpr double kSide = 15;
constexpr double kReplyFont = 15;
constexpr double kArticleHeight = 77;
constexpr double kIconWidth = 120;
constexpr double kIconHeight = 57;

std::string text(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

std::shared_ptr<platform::Label> articleMyCommentCellLabel(double size, platform::Color color) {
    auto part = std::make_shared<platform::Label>();
    part->setFont(platform::Font::systemFontOfSize(size));
    part->setTextColor(color);
    return part;
}

}  // namespace

struct WyxArticleMyCommentCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxArticleMyCommentCell>();
        cell->headView_ = std::make_shared<WyxMineCommentsHeadView>(
            Rect(0, 0, 375, WyxMineCommentsHeadView::kHeight));
        cell->headView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        cell->replyContentLabel_ =
            articleMyCommentCellLabel(kReplyFont, platform::Color::blackColor());
        cell->replyContentLabel_->setNumberOfLines(0);
        cell->articleView_ = std::make_shared<platform::View>();
        cell->articleView_->setBackgroundColor(platform::Color::colorWithWhite(0.96));
        cell->subscribeIconView_ =
            std::make_shared<platform::ImageView>(Rect(10, 10, kIconWidth, kIconHeight));
        cell->subscribeIconView_->setContentMode(platform::ContentMode::ScaleAspectFill);
        cell->subscribeIconView_->setClipsToBounds(true);
        cell->articleName_ = articleMyCommentCellLabel(14, platform::Color::colorWithWhite(0.2));
        cell->articleName_->setNumberOfLines(2);
        cell->subscribeName_ =
            articleMyCommentCellLabel(12, platform::Color::colorWithRed(0.004, 0.663, 0.949));
        for (const auto& part : std::vector<std::shared_ptr<platform::View>>{
                 cell->subscribeIconView_, cell->articleName_, cell->subscribeName_})
            cell->articleView_->addSubview(part);
        for (const auto& part : std::vector<std::shared_ptr<platform::View>>{
                 cell->headView_, cell->replyContentLabel_, cell->articleView_})
            cell->contentView()->addSubview(part);
        return {cell};
    }
};

namespace {

const platform::Nib::Registration kLayout(WyxArticleMyCommentCell::kClassName,
                                          WyxArticleMyCommentCellLayout::build);

}  // namespace

WyxArticleMyCommentCell::WyxArticleMyCommentCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

std::string WyxArticleMyCommentCell::subscribeNameText(const WyxArticleMyComment& comment) {
    const auto name = text(comment.subscribeName());
    return name.empty() ? "" : "#" + name + "#";
}

void WyxArticleMyCommentCell::setComment(std::shared_ptr<WyxArticleMyComment> comment) {
    comment_ = std::move(comment);
    if (!comment_ || !headView_) return;
    UILabel_RendeEmojiString::renderString(*replyContentLabel_, text(comment_->replyContent()));
    headView_->setUser(comment_->creator());
    headView_->setCreateTime(comment_->createdTime());
    articleName_->setText(text(comment_->articleTitle()));
    subscribeName_->setText(subscribeNameText(*comment_));
    // Other views leave their own key rule on the shared loader.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(
        *subscribeIconView_,
        WyxSubscribeImageURL::imageUrl(comment_->articleIcon(),
                                       WyxSubscribeImageURL::kArticleCoverSuffix),
        platform::Image::imageNamed(kPlaceholder));
    setNeedsLayout();
}

double WyxArticleMyCommentCell::replyHeight(double width) const {
    if (!comment_) return 0;
    const auto size = platform::TextMeasurer::sizeOfText(
        text(comment_->replyContent()), platform::Font::systemFontOfSize(kReplyFont),
        {std::max(width - 2 * kSide, 1.0), 0});
    return std::ceil(size.height);
}

platform::Size WyxArticleMyCommentCell::systemLayoutSizeFittingSize(platform::Size target) {
    const double width = target.width > 0 ? target.width : bounds().width();
    return {width,
            WyxMineCommentsHeadView::kHeight + replyHeight(width) + 10 + kArticleHeight + kSide};
}

void WyxArticleMyCommentCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    if (!headView_) return;
    const double width = contentView()->bounds().width();
    const double replyTop = WyxMineCommentsHeadView::kHeight;
    const double reply = replyHeight(width);
    headView_->setFrame(Rect(0, 0, width, WyxMineCommentsHeadView::kHeight));
    replyContentLabel_->setFrame(Rect(kSide, replyTop, width - 2 * kSide, reply));
    articleView_->setFrame(Rect(kSide, replyTop + reply + 10, width - 2 * kSide, kArticleHeight));
    const double textLeft = 10 + kIconWidth + 10;
    const double textWidth = std::max(width - 2 * kSide - textLeft - 10, 0.0);
    articleName_->setFrame(Rect(textLeft, 10, textWidth, 36));
    subscribeName_->setFrame(Rect(textLeft, 50, textWidth, 17));
}
