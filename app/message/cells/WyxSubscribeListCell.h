#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/TableViewCell.h"

class KibMessageCustom;
class WyxBadgeView;
class WyxSubscription;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The row of an account (the subscription list), of an account's newest stored article (the
// message centre) and of a class's newest message (my messages): icon with an unread badge,
// name, detail line and time. Loaded from the named layout of its class.
class WyxSubscribeListCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxSubscribeListCell";
    static constexpr const char* kPlaceholder = "Subscribe_list";
    static constexpr const char* kClassPlaceholder = "default_photo_class";
    static constexpr double kBadgeHeight = 14;
    static constexpr double kClassIconSide = 60;

    WyxSubscribeListCell();

    void setSubscription(std::shared_ptr<WyxSubscription> subscription);
    void setMessage(const KibMessageCustom& message, long long unreadNum);
    void setClassMessage(const KibMessageCustom& message, long long unreadNum);
    void setHighlighted(bool highlighted, bool animated) override;

    std::shared_ptr<platform::ImageView> subscribeIconView() const {
        return subscribeIconView_.lock();
    }
    std::shared_ptr<platform::Label> subscribeNameLabel() const {
        return subscribeNameLabel_.lock();
    }
    std::shared_ptr<platform::Label> articleTitleLabel() const { return articleTitleLabel_.lock(); }
    std::shared_ptr<platform::Label> timeLabel() const { return timeLabel_.lock(); }
    const std::shared_ptr<WyxBadgeView>& badgeView();
    const std::shared_ptr<WyxSubscription>& subscription() const { return subscription_; }

  private:
    friend struct WyxSubscribeListCellLayout;
    void showTexts(const nlohmann::json& name, const nlohmann::json& detail,
                   const std::string& time, long long unreadNum);

    std::weak_ptr<platform::ImageView> subscribeIconView_;
    std::weak_ptr<platform::Label> subscribeNameLabel_;
    std::weak_ptr<platform::Label> articleTitleLabel_;
    std::weak_ptr<platform::Label> timeLabel_;
    std::shared_ptr<WyxBadgeView> badgeView_;
    std::shared_ptr<WyxSubscription> subscription_;
};
