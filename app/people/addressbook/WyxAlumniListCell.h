#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class KibUser;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A member's row in the class address book and its search: avatar, name, post, department,
// company and the address (or, in the group mode, the group's name where the address stands).
class WyxAlumniListCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxAlumniListCell";
    static constexpr const char* kBackground = "address_bg_list";
    static constexpr const char* kPlaceholder = "default_photo_man";

    WyxAlumniListCell();
    void awakeFromNib() override;

    // "广东·深圳·": each of province, city and area that is there, the first two followed by "·".
    static std::string addressText(const KibUser& user);

    void setUser(const std::shared_ptr<KibUser>& user);
    void setGroupName(const std::string& groupName);
    const std::shared_ptr<KibUser>& user() const { return user_; }
    const std::string& groupName() const { return groupName_; }

    const std::shared_ptr<platform::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<platform::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& postLabel() const { return postLabel_; }
    const std::shared_ptr<platform::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<platform::Label>& orgLabel() const { return orgLabel_; }
    const std::shared_ptr<platform::Label>& companyLabel() const { return companyLabel_; }

  private:
    friend struct WyxAlumniListCellLayout;
    std::shared_ptr<KibUser> user_;
    std::string groupName_;
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<platform::ImageView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> postLabel_;
    std::shared_ptr<platform::Label> addressLabel_;
    std::shared_ptr<platform::Label> orgLabel_;
    std::shared_ptr<platform::Label> companyLabel_;
};
