#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Utf16.h"
#include "platform/ui/TableViewCell.h"

class SignupDetailModel;

namespace platform {
class Label;
}

// The fees and the three dates and numbers of a class: the price line over the enrolment
// deadline, the day to report and the planned number of trainees.
class SignupPriceTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "SignupPriceTableViewCell";
    static constexpr double kHeight = 95;

    // "培训费:￥800 (包含食宿费:￥300)" with the fee to set in bold and the bracketed board
    // part in grey, as UTF-16 ranges.
    struct PriceLine {
        std::string text;
        platform::Utf16Range bold;
        platform::Utf16Range grey;
    };
    static PriceLine priceLine(const SignupDetailModel& model);
    // "%@人" with the planned number, "待定" without one.
    static std::string peopleText(const SignupDetailModel& model);

    SignupPriceTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    void setModel(const std::shared_ptr<SignupDetailModel>& model);

    const std::shared_ptr<platform::Label>& priceLabel() const { return priceLabel_; }
    // The captions' values in order.
    const std::vector<std::shared_ptr<platform::Label>>& valueLabels() const { return values_; }

  private:
    std::shared_ptr<platform::Label> priceLabel_;
    std::vector<std::shared_ptr<platform::Label>> values_;
};
