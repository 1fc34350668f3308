/*
 * Ties the JSON keys of one trainee's pick-up request to the members that hold their values.
 */
#include "app/transfer/model/KibUserPick.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibUserPick::keyTable() const {
    using T = KibUserPick;
    // Built on the first call and then shared by the instances, which works because the entries
    // are pointers to members and not to one object's data. A property added in the header needs
    // its own line here to be in this table.
    static const ModelKeyTable table = ModelKeyTable("KibUserPick")
                                           .key("userId", &T::userId_)
                                           .key("userName", &T::userName_)
                                           .key("userStatus", &T::userStatus_)
                                           .key("company", &T::company_)
                                           .key("telephone", &T::telephone_)
                                           .key("arrivalDate", &T::arrivalDate_)
                                           .key("vehicleTrips", &T::vehicleTrips_)
                                           .key("arrivalAddr", &T::arrivalAddr_)
                                           .key("applyDate", &T::applyDate_)
                                           .key("remark", &T::remark_);
    return table;
}
