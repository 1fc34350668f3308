#pragma once

#include <memory>
#include <string>

#include "app/framework/list/TemplateCell.h"

class WyxBadgeView;

// A folded row built in code: icon, title, a disclosure indicator and an unread badge 5 points
// inside the right edge. The my-messages list folds its rows with WyxSubscribeMsgCell instead.
class KibFoldedMessageCell : public TemplateCell {
  public:
    static constexpr double kBadgeHeight = 20;

    KibFoldedMessageCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setIcon(const std::string& imageName, const std::string& title, unsigned long unreadedNum);
    void setHighlighted(bool highlighted, bool animated) override;
    void layoutSubviews() override;

    const std::shared_ptr<WyxBadgeView>& badgeView() const { return badgeView_; }

  private:
    std::shared_ptr<WyxBadgeView> badgeView_;
};
