/*
 * Ties the wire's keys to the members of a pick-up request through one table, which also marks the
 * keys that belong to an outgoing request.
 */
#include "app/transfer/model/KibPick.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibPick::keyTable() const {
    using T = KibPick;
    // Marks the five keys a trainee fills in; status, identity and contact fields go without it.
    constexpr auto sent = ModelKeyTable::kSent;
    // Built on the first call and shared by all objects: it holds pointers to members, not values.
    // The keys are the wire's spelling, so "arivalAddr" must stay as it is, and "userPSVo" fills
    // userPicks_.
    static const ModelKeyTable table = ModelKeyTable("KibPick")
                                           .key("pickStatus", &T::pickStatus_)
                                           .key("userId", &T::userId_)
                                           .key("userName", &T::userName_)
                                           .key("trainId", &T::trainId_)
                                           .key("telephone", &T::telephone_)
                                           .key("pickContactName", &T::pickContactName_)
                                           .key("pickContactPhone", &T::pickContactPhone_)
                                           .key("transportation", &T::transportation_, sent)
                                           .key("vehicleTrips", &T::vehicleTrips_, sent)
                                           .key("arrivalDate", &T::arrivalDate_, sent)
                                           .key("arivalAddr", &T::arivalAddr_, sent)
                                           .key("remark", &T::remark_, sent)
                                           .key("acceptDate", &T::acceptDate_)
                                           .key("userPSVo", &T::userPicks_);
    return table;
}
