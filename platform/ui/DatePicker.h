#pragma once

#include <optional>
#include <string>

#include "platform/foundation/TimeZone.h"
#include "platform/ui/Control.h"

namespace platform {

enum class DatePickerMode { Time = 0, Date, DateAndTime, CountDownTimer };

// The platform's date picker: wheels for a day, a time of day or both, showing its date in its
// time zone (the device zone unless one is set). It starts at the main run loop's now. Dates
// are seconds since 1970. A date set outside the minimum and maximum is pulled into them.
// Setting the date by code sends nothing; a person turning the wheels sends "value changed".
class DatePicker : public Control {
  public:
    static constexpr Size kDefaultSize{320, 216};

    DatePicker();
    explicit DatePicker(const Rect& frame);

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode) { mode_ = mode; }
    double date() const { return date_; }
    void setDate(double date);
    void setDate(double date, bool animated) { setDate(date); }
    std::optional<double> minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<double> date);
    std::optional<double> maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<double> date);
    std::optional<TimeZone> timeZone() const { return zone_; }
    void setTimeZone(std::optional<TimeZone> zone) { zone_ = std::move(zone); }
    // Minutes between the time wheel's rows: 1 … 30, a divisor of 60 (else 1).
    long minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(long minutes);
    // Seconds, for the count-down mode.
    double countDownDuration() const { return countDown_; }
    void setCountDownDuration(double seconds) { countDown_ = seconds; }

    // A person turning the wheels to the moment: the wheels hold what they can show (a time on
    // a whole row of the minute wheel, in the modes that show a time), within the range; then
    // "value changed". False, with nothing sent, while disabled.
    bool pickDateByUser(double moment);
    // The date as the wheels show it: "yyyy-MM-dd", "HH:mm" or "yyyy-MM-dd HH:mm" in the
    // picker's zone by its mode (the count-down mode: "H:mm" of its duration).
    std::string shownText() const;

    Size intrinsicContentSize() const override { return kDefaultSize; }
    Size sizeThatFits(Size) const override { return kDefaultSize; }

  private:
    TimeZone zone() const { return zone_ ? *zone_ : TimeZone::device(); }
    double clamped(double date) const;
    double onTheWheels(double moment) const;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    double date_;
    std::optional<double> minimum_;
    std::optional<double> maximum_;
    std::optional<TimeZone> zone_;
    long minuteInterval_ = 1;
    double countDown_ = 0;
};

}  // namespace platform
