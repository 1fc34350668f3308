#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/transfer/model/KibUserSend.h"

// The signed-in user's drop-off request in one class ("kib.pick.sendinfo"); for the organiser
// (status "5") "userPSVo" carries every trainee's. Its dictionary is the request sent to apply or
// update; departureDictionary is the organiser's receipt. Both hold JSON null where empty.
class KibSend : public KibJsonObject {
  public:
    nlohmann::json departureDictionary() const;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, sendStatus, SendStatus);
    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, userName, UserName);
    MODEL_PROPERTY(nlohmann::json, trainId, TrainId);
    MODEL_PROPERTY(nlohmann::json, telephone, Telephone);
    MODEL_PROPERTY(nlohmann::json, sTransportation, STransportation);
    MODEL_PROPERTY(nlohmann::json, sVehicleTrips, SVehicleTrips);
    MODEL_PROPERTY(nlohmann::json, sendContactName, SendContactName);
    MODEL_PROPERTY(nlohmann::json, sendContactPhone, SendContactPhone);
    // Milliseconds since 1970: when the trainee's train, coach or plane leaves.
    MODEL_PROPERTY(nlohmann::json, sArrivalDate, SArrivalDate);
    MODEL_PROPERTY(nlohmann::json, sArivalAddr, SArivalAddr);
    // Time and place of assembly, set by the organiser's receipt.
    MODEL_PROPERTY(nlohmann::json, sDepartureTime, SDepartureTime);
    MODEL_PROPERTY(nlohmann::json, sDepartureAddr, SDepartureAddr);
    MODEL_PROPERTY(nlohmann::json, sRemark, SRemark);
    MODEL_PROPERTY(nlohmann::json, sAcceptDate, SAcceptDate);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibUserSend>>>, userSends, UserSends);
};
