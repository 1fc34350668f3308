/*
 * Declares the group's keys without sent or archived flags; each element of "userInfoVos" becomes
 * a KibUser built through that class's own table.
 */
#include "app/gateway/model/KibUserGroup.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibUserGroup::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("KibUserGroup")
                                           .key("groupId", &KibUserGroup::groupId_)
                                           .key("groupName", &KibUserGroup::groupName_)
                                           .key("userInfoVos", &KibUserGroup::userInfoVos_);
    return table;
}
