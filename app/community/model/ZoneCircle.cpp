/*
 * Reads a circle into the fields of a training class by adding the circle services' key names to
 * KibClass's own table.
 */
#include "app/community/model/ZoneCircle.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& ZoneCircle::keyTable() const {
    // Both "date_created" and "createdDate" fill createdDate_, so either spelling is accepted.
    // Naming KibClass in the call makes it non-virtual, which avoids re-entering this function.
    static const ModelKeyTable table = ModelKeyTable("ZoneCircle", KibClass::keyTable())
                                           .key("id", &KibClass::class_id_)
                                           .key("training_name", &KibClass::class_name_)
                                           .key("training_icon", &KibClass::class_icon_)
                                           .key("checkStatus", &KibClass::class_checked_)
                                           .key("date_created", &ZoneCircle::createdDate_)
                                           .key("createdDate", &ZoneCircle::createdDate_)
                                           .key("isPrivacy", &ZoneCircle::isPrivacy_);
    return table;
}
