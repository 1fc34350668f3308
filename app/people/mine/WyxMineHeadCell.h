/*
 * Declares a cell that keeps the last user record it was given beside the views that show it. The
 * view pointers stay null until the layout struct fills them, so callers of the accessors must
 * allow for null.
 */
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class KibUser;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The mine tab's first row: the user's avatar, name and company (the post stays hidden here).
class WyxMineHeadCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxMineHeadCell";
    // Name of the bundled picture handed to the avatar load as its placeholder.
    static constexpr const char* kPlaceholder = "default_photo_man";

    WyxMineHeadCell();
    void awakeFromNib() override;

    void setUser(const std::shared_ptr<KibUser>& user);
    const std::shared_ptr<KibUser>& user() const { return user_; }

    const std::shared_ptr<platform::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& postLabel() const { return postLabel_; }
    const std::shared_ptr<platform::Label>& companyLabel() const { return companyLabel_; }

  private:
    // Lets the layout struct store the views it creates in the private members below.
    friend struct WyxMineHeadCellLayout;
    // The last record passed to setUser; null when none was given.
    std::shared_ptr<KibUser> user_;
    std::shared_ptr<platform::ImageView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> postLabel_;
    std::shared_ptr<platform::Label> companyLabel_;
};
