#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One trainee's pick-up request as the class's organiser sees it. The wire spells the station
// "arrivalAddr" here, with two r.
class KibUserPick : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, userName, UserName);
    MODEL_PROPERTY(nlohmann::json, userStatus, UserStatus);
    MODEL_PROPERTY(nlohmann::json, company, Company);
    MODEL_PROPERTY(nlohmann::json, telephone, Telephone);
    // Milliseconds since 1970.
    MODEL_PROPERTY(nlohmann::json, arrivalDate, ArrivalDate);
    MODEL_PROPERTY(nlohmann::json, vehicleTrips, VehicleTrips);
    MODEL_PROPERTY(nlohmann::json, arrivalAddr, ArrivalAddr);
    MODEL_PROPERTY(nlohmann::json, applyDate, ApplyDate);
    MODEL_PROPERTY(nlohmann::json, remark, Remark);
};
