#pragma once

#include <memory>
#include <string>

#include "app/framework/list/TemplateCell.h"

namespace platform {
class Label;
class View;
}  // namespace platform

// What the two class rows share: the year and month badge on its coloured background, and the
// organiser, name and time lines on a content panel with thin lines along its top and bottom.
// The last line is pinned to the row's bottom, so the row is as tall as its texts need.
class WyxClassListBaseCell : public TemplateCell {
  public:
    // With an address line below the time (the face-to-face row).
    WyxClassListBaseCell(platform::TableViewCellStyle style, std::string reuseIdentifier,
                         bool withAddress);

    const std::shared_ptr<platform::Label>& yaerLabel() const { return yaerLabel_; }
    const std::shared_ptr<platform::Label>& monthLabel() const { return monthLabel_; }
    const std::shared_ptr<platform::Label>& orgLabel() const { return orgLabel_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    // None on the online row.
    const std::shared_ptr<platform::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<platform::View>& leftView() const { return leftView_; }
    const std::shared_ptr<platform::View>& secondContentView() const { return secondContentView_; }

  protected:
    // "主办单位:" with the organiser, or with nothing when there is none.
    void showOrganiser(const std::string& organiser);
    void showBadge(const std::string& startDate);

  private:
    void build(bool withAddress);

    std::shared_ptr<platform::Label> yaerLabel_;
    std::shared_ptr<platform::Label> monthLabel_;
    std::shared_ptr<platform::Label> orgLabel_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> addressLabel_;
    std::shared_ptr<platform::View> leftView_;
    std::shared_ptr<platform::View> secondContentView_;
};
