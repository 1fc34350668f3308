/*
 * Lists the fields of a learning-progress record under the names they have in its dictionary form.
 * The lookup by name in KibCourseRecord uses this table as well.
 */
#include "app/course/model/KibCourseLearnProgress.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibCourseLearnProgress::keyTable() const {
    using T = KibCourseLearnProgress;
    // Each field carries this mark, which keeps unset fields out of the dictionary, so a partly
    // filled record sends just what it holds.
    constexpr auto set = ModelKeyTable::kSentIfPresent;
    static const ModelKeyTable table = ModelKeyTable("KibCourseLearnProgress")
                                           .key("_id", &T::_id_, set)
                                           .key("user_id", &T::user_id_, set)
                                           .key("resource_id", &T::resource_id_, set)
                                           .key("resourceType", &T::resourceType_, set)
                                           .key("progress", &T::progress_, set)
                                           .key("deviceType", &T::deviceType_, set)
                                           .key("date", &T::date_, set)
                                           .key("remote_host", &T::remote_host_, set)
                                           .key("domain", &T::domain_, set);
    return table;
}
