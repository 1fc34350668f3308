/*
 * Gives a study record its two outward forms: a positional array for the save call, and a key
 * table for the dictionary form that names each field.
 */
#include "app/course/model/KibCourseStatistic.h"

#include "app/gateway/model/ModelKeyTable.h"

nlohmann::json KibCourseStatistic::saveAndUpdatePayload() const {
    // The position alone says what a value is, so the order is fixed and a null value keeps its
    // slot instead of being left out. The explicit array call makes the result an array whatever
    // the values are.
    return nlohmann::json::array(
        {resource_type_, type_, user_id_, resource_id_, trace_id_, remote_host_});
}

const ModelKeyTable& KibCourseStatistic::keyTable() const {
    using T = KibCourseStatistic;
    // Applies to the dictionary form only: unset fields are left out there, while the payload
    // above always has six entries.
    constexpr auto set = ModelKeyTable::kSentIfPresent;
    static const ModelKeyTable table = ModelKeyTable("KibCourseStatistic")
                                           .key("_id", &T::_id_, set)
                                           .key("trace_id", &T::trace_id_, set)
                                           .key("user_id", &T::user_id_, set)
                                           .key("resource_id", &T::resource_id_, set)
                                           .key("cost", &T::cost_, set)
                                           .key("end", &T::end_, set)
                                           .key("start", &T::start_, set)
                                           .key("app_id", &T::app_id_, set)
                                           .key("resource_type", &T::resource_type_, set)
                                           .key("remote_host", &T::remote_host_, set)
                                           .key("domain", &T::domain_, set)
                                           .key("time", &T::time_, set)
                                           .key("type", &T::type_, set);
    return table;
}
