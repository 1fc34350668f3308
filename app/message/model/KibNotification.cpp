/*
 * Ties the wire keys of a notification to its fields in one table. "id" and "notify_id" both lead
 * to notify_id_, while the other keys carry their field's own name.
 */
#include "app/message/model/KibNotification.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibNotification::keyTable() const {
    using T = KibNotification;
    // Built on the first call and shared by all instances afterwards. That works because the rows
    // hold pointers to members, which name a field and not an object. A property added in the
    // header needs a row here to be tied to a key.
    static const ModelKeyTable table = ModelKeyTable("KibNotification")
                                           .key("id", &T::notify_id_)
                                           .key("notify_id", &T::notify_id_)
                                           .key("created_time", &T::created_time_)
                                           .key("context", &T::context_)
                                           .key("type", &T::type_)
                                           .key("target_type", &T::target_type_)
                                           .key("target_id", &T::target_id_)
                                           .key("target_app", &T::target_app_)
                                           .key("from_type", &T::from_type_)
                                           .key("from_id", &T::from_id_)
                                           .key("from_app", &T::from_app_)
                                           .key("domain", &T::domain_)
                                           .key("fromIcon", &T::fromIcon_)
                                           .key("fromName", &T::fromName_)
                                           .key("isReaded", &T::isReaded_);
    return table;
}
