#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

class WyxAdminNotSignUserCell;
class WyxAdminUserInfo;

class WyxAdminNotSignUserCellDelegate {
  public:
    virtual ~WyxAdminNotSignUserCellDelegate() = default;
    virtual void adminNotSignUserCell(WyxAdminNotSignUserCell& cell, unsigned status) = 0;
};

// One trainee of a period's lists: the head image and name, and on the not-signed list the two
// toggles (on their behalf "代签", leave "准假"), of which at most one is on; on the signed list
// the status text instead.
class WyxAdminNotSignUserCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxAdminNotSignUserCell";
    static constexpr const char* kSubstitute = "代签";
    static constexpr const char* kHoliday = "准假";

    WyxAdminNotSignUserCell();
    void setUserInfo(std::shared_ptr<WyxAdminUserInfo> info);
    void convertToSignedStyle();
    // The status text of the signed list; nothing for 0 and unknown values.
    static const char* signedText(long long status);

    void setIndexPath(platform::IndexPath path) { indexPath_ = path; }
    platform::IndexPath indexPath() const { return indexPath_; }
    void setDelegate(platform::WeakRef<WyxAdminNotSignUserCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Button>& substituteBtn() const { return substituteBtn_; }
    const std::shared_ptr<platform::Button>& holidayBtn() const { return holidayBtn_; }

  private:
    void toggle(platform::Button& tapped, platform::Button& other, unsigned status);
    void substituteTapped();
    void holidayTapped();

    std::shared_ptr<WyxAdminUserInfo> userInfo_;
    platform::IndexPath indexPath_{0, 0};
    platform::WeakRef<WyxAdminNotSignUserCellDelegate> delegate_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Button> substituteBtn_;
    std::shared_ptr<platform::Button> holidayBtn_;
    std::shared_ptr<platform::Label> statusLabel_;
};
