/*
 * Declares a row whose subviews come from a registered layout rather than from its constructor. A
 * row is therefore built by the layout, styled in awakeFromNib, and only then given a member
 * through setUser.
 */
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class KibUser;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A member's row in the company-grouped address book: avatar, name, company, department, post.
class WyxAddressBookCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxAddressBookCell";
    static constexpr const char* kPlaceholder = "default_photo_man";

    // Leaves the subview pointers null; the layout fills them.
    WyxAddressBookCell();
    void awakeFromNib() override;
    // Needs the subviews in place; null blanks the texts and leaves the placeholder picture.
    void setUser(const std::shared_ptr<KibUser>& user);
    const std::shared_ptr<KibUser>& user() const { return user_; }

    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& companyLabel() const { return companyLabel_; }
    const std::shared_ptr<platform::Label>& orgLabel() const { return orgLabel_; }
    const std::shared_ptr<platform::Label>& postLabel() const { return postLabel_; }

  private:
    // Lets the layout assign the private subviews below.
    friend struct WyxAddressBookCellLayout;
    std::shared_ptr<KibUser> user_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> companyLabel_;
    std::shared_ptr<platform::Label> orgLabel_;
    std::shared_ptr<platform::Label> postLabel_;
};
