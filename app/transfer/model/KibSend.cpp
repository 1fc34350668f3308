/*
 * Ties the wire's keys to the members of a drop-off request and builds a second, smaller
 * dictionary for the departure. Both go by the same key names.
 */
#include "app/transfer/model/KibSend.h"

#include "app/gateway/model/ModelKeyTable.h"

// The two departure keys carry no sent mark in the key table, so they are gathered here by name
// into an object of their own.
nlohmann::json KibSend::departureDictionary() const {
    auto receipt = nlohmann::json::object();
    // These names must match keys in keyTable(), through which the values are looked up; renaming
    // one there means renaming it here.
    for (const char* key : {"sDepartureTime", "sDepartureAddr"}) receipt[key] = valueForKey(key);
    return receipt;
}

const ModelKeyTable& KibSend::keyTable() const {
    using T = KibSend;
    constexpr auto sent = ModelKeyTable::kSent;
    // One table for all objects, built on first use. Transport, trip, arrival date, station and
    // remark are marked as sent, and "userPSVo" fills userSends_.
    static const ModelKeyTable table = ModelKeyTable("KibSend")
                                           .key("sendStatus", &T::sendStatus_)
                                           .key("userId", &T::userId_)
                                           .key("userName", &T::userName_)
                                           .key("trainId", &T::trainId_)
                                           .key("telephone", &T::telephone_)
                                           .key("sTransportation", &T::sTransportation_, sent)
                                           .key("sVehicleTrips", &T::sVehicleTrips_, sent)
                                           .key("sendContactName", &T::sendContactName_)
                                           .key("sendContactPhone", &T::sendContactPhone_)
                                           .key("sArrivalDate", &T::sArrivalDate_, sent)
                                           .key("sArivalAddr", &T::sArivalAddr_, sent)
                                           .key("sDepartureTime", &T::sDepartureTime_)
                                           .key("sDepartureAddr", &T::sDepartureAddr_)
                                           .key("sRemark", &T::sRemark_, sent)
                                           .key("sAcceptDate", &T::sAcceptDate_)
                                           .key("userPSVo", &T::userSends_);
    return table;
}
