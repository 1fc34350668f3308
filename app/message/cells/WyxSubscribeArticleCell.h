#pragma once

#include <functional>
#include <memory>

#include "app/composer/social/KibSocialView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

class WyxCircleSocialView;
class WyxInsetsLabel;
class WyxSubscription;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One article as a card: when it reached the user above the card, its title, publication
// date, cover and summary, and the line inviting to read the whole article. In the history
// style the card also carries the praise, comment and collect bar.
class WyxSubscribeArticleCell : public platform::TableViewCell, public KibSocialViewDelegate {
  public:
    using SocialClicked = std::function<void(long long index, platform::IndexPath path)>;
    static constexpr const char* kClassName = "WyxSubscribeArticleCell";
    static constexpr const char* kPlaceholder = "Subscribe_article_default";
    static constexpr const char* kWholeArticle = "阅读全文";

    WyxSubscribeArticleCell();

    // The row's height for the table's width.
    static double heightFor(const WyxSubscription& subscription, double width, bool social);
    // The bar's counts and states from the article.
    static void fillSocialView(WyxCircleSocialView& bar, const WyxSubscription& subscription);

    void setSubscription(std::shared_ptr<WyxSubscription> subscription);
    void switchToHistoryStyle();
    void socialViewClickedAtIndex(long long index) override;
    void setIndexPath(platform::IndexPath path) { indexPath_ = path; }
    void setSocialViewClicked(SocialClicked clicked) { socialViewClicked_ = std::move(clicked); }
    void layoutSubviews() override;

    const std::shared_ptr<WyxInsetsLabel>& messageReceiveTimeLabel() const {
        return messageReceiveTimeLabel_;
    }
    const std::shared_ptr<platform::Label>& articleTitleLabel() const { return articleTitleLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ImageView>& articleImageView() const {
        return articleImageView_;
    }
    const std::shared_ptr<platform::Label>& pureTextLabel() const { return pureTextLabel_; }
    const std::shared_ptr<WyxCircleSocialView>& socialView();
    bool hasSocialView() const { return socialView_ != nullptr; }
    const std::shared_ptr<WyxSubscription>& subscription() const { return subscription_; }

  private:
    friend struct WyxSubscribeArticleCellLayout;

    std::shared_ptr<WyxInsetsLabel> messageReceiveTimeLabel_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> articleTitleLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::ImageView> articleImageView_;
    std::shared_ptr<platform::Label> pureTextLabel_;
    std::shared_ptr<platform::Label> wholeArticleLabel_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<WyxCircleSocialView> socialView_;
    std::shared_ptr<WyxSubscription> subscription_;
    platform::IndexPath indexPath_{};
    SocialClicked socialViewClicked_;
};
