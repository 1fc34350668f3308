/*
 * Maps the JSON names of a course item to the fields of its model, one name to one field and
 * without conversion.
 */
#include "app/course/model/KibCourseDetail.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibCourseDetail::keyTable() const {
    using T = KibCourseDetail;
    // The table is built once, on the first call, and then serves every item, since it holds
    // pointers to members and no values. The names must match the JSON letter for letter:
    // "resourceid" is all lower case, unlike "sortNo".
    static const ModelKeyTable table = ModelKeyTable("KibCourseDetail")
                                           .key("id", &T::id_)
                                           .key("name", &T::name_)
                                           .key("resourceid", &T::resourceid_)
                                           .key("type", &T::type_)
                                           .key("duration", &T::duration_)
                                           .key("sortNo", &T::sortNo_)
                                           .key("isForMobile", &T::isForMobile_)
                                           .key("speaker", &T::speaker_)
                                           .key("downloadNum", &T::downloadNum_)
                                           .key("playList", &T::playList_)
                                           .key("coverImg", &T::coverImg_)
                                           .key("progress", &T::progress_);
    return table;
}
