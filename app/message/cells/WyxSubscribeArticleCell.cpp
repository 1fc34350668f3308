#include "app/message/cells/WyxSubscribeArticleCell.h"

#include <cmath>

#include "app/community/views/WyxCircleSocialView.h"
#include "app/framework/controls/WyxInsetsLabel.h"
#include "app/message/model/WyxSubscribeImageURL.h"
#include "app/message/model/WyxSubscription.h"
#include "app/session/helpers/DateHelper.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

namespace {

constexpr double kMargin = 10;
constexpr double kInner = 15;
constexpr double kTimeHeight = 20;
constexpr double kDateHeight = 17;
constexpr double kWholeHeight = 35;
constexpr double kSocialGap = 8;
constexpr double kTitleFont = 17;
constexpr double kSummaryFont = 14;

std::string subscribeArticleCellText(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

std::string formatted(const nlohmann::json& milliseconds, const DateHelper::Formatter& format) {
    const auto value = platform::Json::number(milliseconds);
    if (!value) return "";
    return format->stringFromDate(std::trunc(*value / 1000));
}

// Where each part of the card goes for an article and a width; the height is the row's.
struct Frames {
    Rect time, card, title, date, cover, summary, whole, social;
    double height = 0;
};

Frames framesFor(const WyxSubscription& article, double width, bool social) {
    Frames f;
    double y = kMargin;
    const bool timed = platform::Json::number(article.articleDate()).has_value();
    if (timed) {
        f.time = Rect(width / 2 - 50, y, 100, kTimeHeight);
        y += kTimeHeight + kMargin;
    }
    const double cardWidth = width - 2 * kMargin;
    const double inner = cardWidth - 2 * kInner;
    const double titleHeight =
        std::ceil(platform::TextMeasurer::sizeOfText(
                      subscribeArticleCellText(article.articleTitle()),
                      platform::Font::boldSystemFontOfSize(kTitleFont), {std::max(inner, 1.0), 0})
                      .height);
    double inside = kInner;
    f.title = Rect(kInner, inside, inner, titleHeight);
    inside += titleHeight + 5;
    f.date = Rect(kInner, inside, inner, kDateHeight);
    inside += kDateHeight + 10;
    const double coverHeight = std::round(inner * 260 / 548);
    f.cover = Rect(kInner, inside, inner, coverHeight);
    inside += coverHeight + 10;
    const double summaryHeight =
        std::ceil(platform::TextMeasurer::sizeOfText(subscribeArticleCellText(article.pureText()),
                                                     platform::Font::systemFontOfSize(kSummaryFont),
                                                     {std::max(inner, 1.0), 0})
                      .height);
    f.summary = Rect(kInner, inside, inner, summaryHeight);
    inside += summaryHeight;
    if (social) {
        f.social = Rect(0, inside, cardWidth, WyxCircleSocialView::kHeight);
        inside += WyxCircleSocialView::kHeight + kSocialGap;
    } else {
        f.whole = Rect(kInner, inside, inner, kWholeHeight);
        inside += kWholeHeight;
    }
    f.card = Rect(kMargin, y, cardWidth, inside);
    f.height = y + inside + kMargin;
    return f;
}

std::shared_ptr<platform::Label> subscribeArticleCellLabel(double size, platform::Color color,
                                                           long lines) {
    auto part = std::make_shared<platform::Label>();
    part->setFont(platform::Font::systemFontOfSize(size));
    part->setTextColor(color);
    part->setNumberOfLines(lines);
    return part;
}

}  // namespace

struct WyxSubscribeArticleCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxSubscribeArticleCell>();
        auto time = std::make_shared<WyxInsetsLabel>();
        time->setEdgeInset(5);
        time->layer().setCornerRadius(3);
        time->setFont(platform::Font::systemFontOfSize(12));
        time->setTextColor(platform::Color::whiteColor());
        time->setBackgroundColor(platform::Color::colorWithWhite(0.8));
        time->setTextAlignment(platform::TextAlignment::Center);
        auto card = std::make_shared<platform::View>();
        card->setBackgroundColor(platform::Color::whiteColor());
        card->layer().setCornerRadius(5);
        auto title = subscribeArticleCellLabel(kTitleFont, platform::Color::blackColor(), 0);
        title->setFont(platform::Font::boldSystemFontOfSize(kTitleFont));
        auto date = subscribeArticleCellLabel(12, platform::Color::grayColor(), 1);
        auto cover = std::make_shared<platform::ImageView>();
        cover->setClipsToBounds(true);
        auto summary = subscribeArticleCellLabel(kSummaryFont, platform::Color::darkGrayColor(), 0);
        auto whole = subscribeArticleCellLabel(14, platform::Color::darkGrayColor(), 1);
        whole->setText(WyxSubscribeArticleCell::kWholeArticle);
        auto container = std::make_shared<platform::View>();
        for (const auto& part : {std::static_pointer_cast<platform::View>(title),
                                 std::static_pointer_cast<platform::View>(date),
                                 std::static_pointer_cast<platform::View>(cover),
                                 std::static_pointer_cast<platform::View>(summary),
                                 std::static_pointer_cast<platform::View>(whole), container}) {
            card->addSubview(part);
        }
        cell->contentView()->addSubview(time);
        cell->contentView()->addSubview(card);
        cell->messageReceiveTimeLabel_ = time;
        cell->bgView_ = card;
        cell->articleTitleLabel_ = title;
        cell->timeLabel_ = date;
        cell->articleImageView_ = cover;
        cell->pureTextLabel_ = summary;
        cell->wholeArticleLabel_ = whole;
        cell->containerView_ = container;
        return {cell};
    }
};

namespace {

const platform::Nib::Registration kSubscribeArticleCellLayout(WyxSubscribeArticleCell::kClassName,
                                                              WyxSubscribeArticleCellLayout::build);

}  // namespace

WyxSubscribeArticleCell::WyxSubscribeArticleCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 360));
    setBackgroundColor(platform::Color::colorWithWhite(0.95));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

double WyxSubscribeArticleCell::heightFor(const WyxSubscription& subscription, double width,
                                          bool social) {
    return framesFor(subscription, width, social).height;
}

void WyxSubscribeArticleCell::fillSocialView(WyxCircleSocialView& bar,
                                             const WyxSubscription& subscription) {
    bar.setIsPraised(subscription.voted());
    bar.setPraiseCount(subscription.voteCount());
    bar.setCommentCount(subscription.reviewCount());
    bar.setCollectCount(subscription.collectCount());
    bar.setIsCollected(subscription.collected());
}

const std::shared_ptr<WyxCircleSocialView>& WyxSubscribeArticleCell::socialView() {
    if (socialView_) return socialView_;
    socialView_ = WyxCircleSocialView::viewFromXIB();
    socialView_->setDelegate(
        platform::WeakRef<KibSocialViewDelegate>(static_cast<KibSocialViewDelegate*>(this)));
    if (containerView_) containerView_->addSubview(socialView_);
    return socialView_;
}

void WyxSubscribeArticleCell::switchToHistoryStyle() {
    if (wholeArticleLabel_) wholeArticleLabel_->removeFromSuperview();
    wholeArticleLabel_.reset();
    socialView();
    setNeedsLayout();
}

void WyxSubscribeArticleCell::setSubscription(std::shared_ptr<WyxSubscription> subscription) {
    subscription_ = std::move(subscription);
    if (!subscription_ || !articleTitleLabel_) return;
    const auto received =
        formatted(subscription_->articleDate(), DateHelper::sharedInstence()->MM_dd_HH_mm());
    messageReceiveTimeLabel_->setText(received);
    messageReceiveTimeLabel_->setHidden(received.empty());
    articleTitleLabel_->setText(subscribeArticleCellText(subscription_->articleTitle()));
    timeLabel_->setText(formatted(subscription_->articlePostDate(),
                                  DateHelper::sharedInstence()->yyyy_nian_M_yue_dd_ri__HH_mm()));
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(
        *articleImageView_, WyxSubscribeImageURL::articleIconUrl(subscription_->articleIcon()),
        platform::Image::imageNamed(kPlaceholder));
    pureTextLabel_->setText(subscribeArticleCellText(subscription_->pureText()));
    if (socialView_) fillSocialView(*socialView_, *subscription_);
    setNeedsLayout();
}

void WyxSubscribeArticleCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    if (!subscription_ || !bgView_) return;
    const auto f =
        framesFor(*subscription_, contentView()->bounds().width(), socialView_ != nullptr);
    messageReceiveTimeLabel_->setFrame(f.time);
    bgView_->setFrame(f.card);
    articleTitleLabel_->setFrame(f.title);
    timeLabel_->setFrame(f.date);
    articleImageView_->setFrame(f.cover);
    pureTextLabel_->setFrame(f.summary);
    if (wholeArticleLabel_) wholeArticleLabel_->setFrame(f.whole);
    containerView_->setFrame(f.social);
    if (socialView_) socialView_->setFrame({0, 0, f.social.width(), f.social.height()});
}

void WyxSubscribeArticleCell::socialViewClickedAtIndex(long long index) {
    if (socialViewClicked_) socialViewClicked_(index, indexPath_);
}
