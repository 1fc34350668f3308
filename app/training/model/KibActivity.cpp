/*
 * Maps an activity's keys to its fields through one table, built on the first call and reused by
 * every instance. Only the date is converted; the other values go in under their own key names.
 */
#include "app/training/model/KibActivity.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibActivity::keyTable() const {
    using T = KibActivity;
    // The "date" key fills date_time_, so the two names differ. A value of 1700000000000
    // milliseconds is kept as 1700000000 seconds.
    static const ModelKeyTable table = ModelKeyTable("KibActivity")
                                           .millisecondsDate("date", &T::date_time_)
                                           .key("activity_id", &T::activity_id_)
                                           .key("start_time", &T::start_time_)
                                           .key("end_time", &T::end_time_)
                                           .key("subject", &T::subject_)
                                           .key("location", &T::location_)
                                           .key("teacher", &T::teacher_)
                                           .key("teacher_info", &T::teacher_info_)
                                           .key("teacher_icon", &T::teacher_icon_)
                                           .key("class_info", &T::class_info_)
                                           .key("activity_type", &T::activity_type_);
    return table;
}
