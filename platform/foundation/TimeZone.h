#pragma once

#include <string>

#include "platform/foundation/CivilTime.h"

namespace platform {

// A time zone: a fixed offset from GMT, or the system's local zone (the TZ setting, with its
// daylight-saving rules). The device zone that dates are shown in is a shared setting the host
// and tests can change.
class TimeZone {
  public:
    static TimeZone fixed(int secondsFromGMT, std::string name = "");
    static TimeZone gmt() { return fixed(0, "GMT"); }
    static TimeZone system();

    // The zone dates are shown in: the system zone until set. SharedInstances::resetAll()
    // restores that.
    static TimeZone device();
    static void setDevice(TimeZone zone);

    bool isFixed() const { return fixed_; }
    std::string name() const;
    // The offset from GMT at the moment (seconds since 1970), east positive.
    int secondsFromGMT(double moment) const;

    // The wall clock of this zone at the moment.
    CivilTime civilTime(double moment) const;
    // The moment at which this zone's wall clock shows the reading. A reading that a
    // daylight-saving change skips gives a moment an hour off it, never a failure.
    double moment(const CivilTime& reading) const;

  private:
    TimeZone(bool fixed, int offset, std::string name)
        : fixed_(fixed), offset_(offset), name_(std::move(name)) {}
    bool fixed_;
    int offset_;
    std::string name_;
};

}  // namespace platform
