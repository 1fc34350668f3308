/*
 * Maps the keys of a class record to its fields through a single shared table. WyxRevClass passes
 * this same table to its own as a base, so a key added, renamed or removed here concerns that
 * class too.
 */
#include "app/training/model/KibClass.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibClass::keyTable() const {
    using T = KibClass;
    // The table is a function-local static, so it is built once and the returned reference stays
    // valid after the call.
    static const ModelKeyTable table = ModelKeyTable("KibClass")
                                           .key("class_id", &T::class_id_)
                                           .key("class_name", &T::class_name_)
                                           .key("class_icon", &T::class_icon_)
                                           .key("class_checked", &T::class_checked_)
                                           .key("user_checked", &T::user_checked_)
                                           .key("start_date", &T::start_date_)
                                           .key("end_date", &T::end_date_)
                                           .key("trainTimeLength", &T::trainTimeLength_)
                                           .key("class_address", &T::class_address_)
                                           .key("userRoleCode", &T::userRoleCode_)
                                           .key("org_name", &T::org_name_);
    return table;
}
