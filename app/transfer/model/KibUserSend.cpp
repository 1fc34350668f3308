/*
 * Ties the JSON keys of one trainee's drop-off request to the members that hold their values.
 */
#include "app/transfer/model/KibUserSend.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibUserSend::keyTable() const {
    using T = KibUserSend;
    // Keys about the journey, the application and the remark start with "s", unlike in the pick-up
    // table, while those about the person are the same in both. The static holds pointers to
    // members, so one table serves the instances.
    static const ModelKeyTable table = ModelKeyTable("KibUserSend")
                                           .key("userId", &T::userId_)
                                           .key("userName", &T::userName_)
                                           .key("userStatus", &T::userStatus_)
                                           .key("company", &T::company_)
                                           .key("telephone", &T::telephone_)
                                           .key("sArrivalDate", &T::sArrivalDate_)
                                           .key("sVehicleTrips", &T::sVehicleTrips_)
                                           .key("sArrivalAddr", &T::sArrivalAddr_)
                                           .key("sApplyDate", &T::sApplyDate_)
                                           .key("sRemark", &T::sRemark_);
    return table;
}
