#pragma once

#include <functional>

#include "app/enrolment/attendance/WyxSignPeriodCell.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

// One period of a trainee's day: the two marks while it is not signed, else how it was signed.
class WyxAdminPersonSignCell : public WyxSignPeriodCell {
  public:
    using Marked = std::function<void(unsigned status)>;
    WyxAdminPersonSignCell();
    void setKey(const std::string& periodText);
    void setValue(long long status);
    unsigned dayTime() const { return dayTime_; }
    void setMarked(Marked marked) { marked_ = std::move(marked); }

  private:
    void toggle(platform::Button& tapped, platform::Button& other, unsigned status);

    unsigned dayTime_ = 0;
    long long status_ = 0;
    Marked marked_;
    std::shared_ptr<platform::Button> substituteBtn_;
    std::shared_ptr<platform::Button> holidayBtn_;
    std::shared_ptr<platform::Label> statusLabel_;
};
