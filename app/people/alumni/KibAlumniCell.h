/*
 * Declares a table cell that builds its own views and is filled with one member at a time through
 * setUser.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class KibUser;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A member's row in the older alumni list: avatar, name and post on the left, company and
// department on the right.
class KibAlumniCell : public platform::TableViewCell {
  public:
    // The reuse name the constructor always hands to the base class.
    static constexpr const char* kIdentifier = "AlumniCell";
    static constexpr const char* kPlaceholder = "default_photo_man";

    // Both arguments have defaults, so the cell can be made without any; the identifier has no
    // effect.
    KibAlumniCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                  const std::string& identifier = "");
    // Accepts null, which clears the texts and requests the avatar with an empty address.
    void setUser(const std::shared_ptr<KibUser>& user);

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& postLabel() const { return postLabel_; }
    const std::shared_ptr<platform::Label>& companyLabel() const { return companyLabel_; }
    const std::shared_ptr<platform::Label>& departmentLabel() const { return departmentLabel_; }

  private:
    // Shared with the content view, which also holds it as a subview.
    std::shared_ptr<platform::ImageView> avatar_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> postLabel_;
    std::shared_ptr<platform::Label> companyLabel_;
    std::shared_ptr<platform::Label> departmentLabel_;
};
