#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

// A titled text of the enrolment details: the title right-aligned in its column, the text in
// as many lines as it takes beside it.
class SignupContentTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "SignupContentTableViewCell";

    SignupContentTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setKey(const std::string& key, const std::string& value);
    // The row's height for the text at the table's width.
    static double heightForValue(const std::string& value, double width);

    const std::shared_ptr<platform::Label>& keyLabel() const { return keyLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
    void layoutSubviews() override;

  private:
    std::shared_ptr<platform::Label> keyLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
};
