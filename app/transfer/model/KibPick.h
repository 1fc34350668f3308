#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/transfer/model/KibUserPick.h"

// The signed-in user's pick-up request in one class ("kib.pick.pickinfo"). For the class's
// organiser (status "5") "userPSVo" carries every trainee's request. The wire spells the station
// "arivalAddr", with one r. Its dictionary is the request sent to apply or update: five keys,
// JSON null where empty.
class KibPick : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, pickStatus, PickStatus);
    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, userName, UserName);
    MODEL_PROPERTY(nlohmann::json, trainId, TrainId);
    MODEL_PROPERTY(nlohmann::json, telephone, Telephone);
    MODEL_PROPERTY(nlohmann::json, pickContactName, PickContactName);
    MODEL_PROPERTY(nlohmann::json, pickContactPhone, PickContactPhone);
    // A transport code, "01" to "04".
    MODEL_PROPERTY(nlohmann::json, transportation, Transportation);
    MODEL_PROPERTY(nlohmann::json, vehicleTrips, VehicleTrips);
    // Milliseconds since 1970.
    MODEL_PROPERTY(nlohmann::json, arrivalDate, ArrivalDate);
    MODEL_PROPERTY(nlohmann::json, arivalAddr, ArivalAddr);
    MODEL_PROPERTY(nlohmann::json, remark, Remark);
    MODEL_PROPERTY(nlohmann::json, acceptDate, AcceptDate);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibUserPick>>>, userPicks, UserPicks);
};
