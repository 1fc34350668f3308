#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class WyxBadgeView;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The message centre's fixed row (and the my-messages list's folded rows): an icon with an
// unread badge at its top right corner and a title. Loaded from the named layout of its class.
class WyxSubscribeMsgCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxSubscribeMsgCell";
    static constexpr double kBadgeHeight = 14;

    WyxSubscribeMsgCell();

    void setTitle(const std::string& title, const std::string& imageName, unsigned long unreadNum);
    void setHighlighted(bool highlighted, bool animated) override;

    std::shared_ptr<platform::ImageView> subscribeIconView() const {
        return subscribeIconView_.lock();
    }
    std::shared_ptr<platform::Label> subscribeNameLabel() const {
        return subscribeNameLabel_.lock();
    }
    const std::shared_ptr<WyxBadgeView>& badgeView();

  private:
    friend struct WyxSubscribeMsgCellLayout;
    std::weak_ptr<platform::ImageView> subscribeIconView_;
    std::weak_ptr<platform::Label> subscribeNameLabel_;
    std::shared_ptr<WyxBadgeView> badgeView_;
};
