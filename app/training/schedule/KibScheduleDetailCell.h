#pragma once

#include <memory>
#include <string>

#include "app/framework/list/TemplateCell.h"

namespace platform {
class Label;
}

// A row of an activity's detail: a title and its value on one line.
class KibScheduleDetailCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "ScheduleDetailCell";
    static constexpr double kValueX = 95;
    static constexpr double kValueWidth = 215;
    static constexpr double kFontSize = 15;

    explicit KibScheduleDetailCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    virtual void setTitle(const std::string& title, const std::string& value);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }

  private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
};

// The last row of a lecture's detail, the lecturer's introduction: its value on as many lines
// as it takes (broken between words), at least kMinValueHeight high.
class KibScheduleDetailInfoCell : public KibScheduleDetailCell {
  public:
    static constexpr const char* kIdentifier = "ScheduleDetailInfoCell";
    static constexpr double kMinValueHeight = 45;

    explicit KibScheduleDetailInfoCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setTitle(const std::string& title, const std::string& value) override;
};
