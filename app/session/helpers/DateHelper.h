#pragma once

#include <memory>

#include "platform/foundation/DateFormatter.h"

// One date formatter per fixed display format, each made the first time it is asked for and
// kept, so that list cells do not build formatters row by row. The formatters follow the
// device's time zone. Main thread only.
class DateHelper {
  public:
    using Formatter = std::shared_ptr<platform::DateFormatter>;

    static std::shared_ptr<DateHelper> sharedInstence();

    // "yyyy.M.dd HH:mm"
    Formatter yyyy_M_dd__HH_mm();
    // "MM-dd HH:mm"
    Formatter MM_dd_HH_mm();
    // "yyyy-MM-dd"
    Formatter yyyy_MM_dd();
    // "M月dd日"
    Formatter M_yue_dd_ri();
    // "yyyy年M月dd日 HH:mm"
    Formatter yyyy_nian_M_yue_dd_ri__HH_mm();

    void setYyyy_M_dd__HH_mm(Formatter formatter) { yyyy_M_dd__HH_mm_ = std::move(formatter); }
    void setMM_dd_HH_mm(Formatter formatter) { MM_dd_HH_mm_ = std::move(formatter); }
    void setYyyy_MM_dd(Formatter formatter) { yyyy_MM_dd_ = std::move(formatter); }
    void setM_yue_dd_ri(Formatter formatter) { M_yue_dd_ri_ = std::move(formatter); }
    void setYyyy_nian_M_yue_dd_ri__HH_mm(Formatter formatter) {
        yyyy_nian_M_yue_dd_ri__HH_mm_ = std::move(formatter);
    }

  private:
    static Formatter& made(Formatter& field, const char* format);

    Formatter yyyy_M_dd__HH_mm_;
    Formatter MM_dd_HH_mm_;
    Formatter yyyy_MM_dd_;
    Formatter M_yue_dd_ri_;
    Formatter yyyy_nian_M_yue_dd_ri__HH_mm_;
};
