/*
 * Maps four registration fields between JSON and members; each key carries kSent, the flag that
 * the community models put on keys belonging to the outgoing dictionary.
 */
#include "app/community/model/ZoneRegister.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& ZoneRegister::keyTable() const {
    using T = ZoneRegister;
    constexpr auto sent = ModelKeyTable::kSent;
    static const ModelKeyTable table = ModelKeyTable("ZoneRegister")
                                           .key("userId", &T::userId_, sent)
                                           .key("userName", &T::userName_, sent)
                                           .key("roleCode", &T::roleCode_, sent)
                                           .key("roleName", &T::roleName_, sent);
    return table;
}
