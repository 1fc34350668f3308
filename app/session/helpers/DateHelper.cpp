/*
 * Hands out shared date formatters, each built on first request by made() and then kept in its
 * field until the whole helper is reset.
 */
#include "app/session/helpers/DateHelper.h"

#include "platform/foundation/SharedInstances.h"

std::shared_ptr<DateHelper> DateHelper::sharedInstence() {
    static std::shared_ptr<DateHelper> instance;
    // Registered once per process, however often the instance is dropped and rebuilt.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("DateHelper", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) instance = std::make_shared<DateHelper>();
    return instance;
}

// Returns the field by reference so the new formatter stays there. One set from outside is used as
// it is, and setting null brings the default format back.
DateHelper::Formatter& DateHelper::made(Formatter& field, const char* format) {
    if (!field) field = std::make_shared<platform::DateFormatter>(format);
    return field;
}

DateHelper::Formatter DateHelper::yyyy_M_dd__HH_mm() {
    return made(yyyy_M_dd__HH_mm_, "yyyy.M.dd HH:mm");
}

DateHelper::Formatter DateHelper::MM_dd_HH_mm() {
    return made(MM_dd_HH_mm_, "MM-dd HH:mm");
}

DateHelper::Formatter DateHelper::yyyy_MM_dd() {
    return made(yyyy_MM_dd_, "yyyy-MM-dd");
}

DateHelper::Formatter DateHelper::M_yue_dd_ri() {
    return made(M_yue_dd_ri_, "M月dd日");
}

DateHelper::Formatter DateHelper::yyyy_nian_M_yue_dd_ri__HH_mm() {
    return made(yyyy_nian_M_yue_dd_ri__HH_mm_, "yyyy年M月dd日 HH:mm");
}
