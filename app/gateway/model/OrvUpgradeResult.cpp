/*
 * Links the update answer's JSON keys to its members through one table, built on the first call
 * and shared by all instances.
 */
#include "app/gateway/model/OrvUpgradeResult.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& OrvUpgradeResult::keyTable() const {
    using T = OrvUpgradeResult;
    // "upgradeDescription" and "description" fill the same member; a key added here needs a member
    // declared with MODEL_PROPERTY in the class.
    static const ModelKeyTable table = ModelKeyTable("OrvUpgradeResult")
                                           .key("active", &T::active_)
                                           .key("appID", &T::appID_)
                                           .key("code", &T::code_)
                                           .key("upgradeDescription", &T::upgradeDescription_)
                                           .key("description", &T::upgradeDescription_)
                                           .key("type", &T::type_)
                                           .key("url", &T::url_)
                                           .key("enforce", &T::enforce_);
    return table;
}
