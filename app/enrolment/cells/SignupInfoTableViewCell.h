#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class SignupDetailModel;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The class at a glance: its standing's icon, name, dates and place.
class SignupInfoTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "SignupInfoTableViewCell";
    static constexpr double kHeight = 95;

    // The picture of the user's standing in the class; empty for none.
    static std::string statusImageName(const SignupDetailModel& model);
    // "%@至%@ 共%@天".
    static std::string dateLine(const SignupDetailModel& model);

    SignupInfoTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    void setModel(const std::shared_ptr<SignupDetailModel>& model);

    const std::shared_ptr<platform::ImageView>& statusImageView() const { return status_; }

  private:
    std::shared_ptr<platform::ImageView> status_;
    std::shared_ptr<platform::Label> name_;
    std::shared_ptr<platform::Label> dates_;
    std::shared_ptr<platform::Label> address_;
};
