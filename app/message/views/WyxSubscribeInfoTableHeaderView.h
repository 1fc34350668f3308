/*
 * Declares a table header that owns its three subviews and the subscription last given to it, with
 * read access to them all and setSubscription as the one way to change the content.
 */
#pragma once

#include <memory>

#include "platform/ui/View.h"

class WyxSubscription;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The information page's head: the account's icon, name and creator.
class WyxSubscribeInfoTableHeaderView : public platform::View {
  public:
    // Leaves the same 13 points below the icon as above it: 13 + 59 + 13 = 85.
    static constexpr double kHeight = 85;

    explicit WyxSubscribeInfoTableHeaderView(const platform::Rect& frame);
    void setSubscription(std::shared_ptr<WyxSubscription> subscription);

    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& createrLabel() const { return createrLabel_; }
    const std::shared_ptr<WyxSubscription>& subscription() const { return subscription_; }

  private:
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> createrLabel_;
    // Holds exactly what setSubscription last received, so it may be null while the labels still
    // show an earlier account.
    std::shared_ptr<WyxSubscription> subscription_;
};
