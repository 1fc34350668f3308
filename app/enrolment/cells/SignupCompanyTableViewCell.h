/*
 * Declares a cell with one label, which the constructor creates and the user of the cell fills
 * through label(), as there is no setter for the text.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

// The organiser line at the top of the enrolment details.
class SignupCompanyTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "SignupCompanyTableViewCell";
    static constexpr double kHeight = 44;

    SignupCompanyTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<platform::Label>& label() const { return label_; }

  private:
    std::shared_ptr<platform::Label> label_;
};
