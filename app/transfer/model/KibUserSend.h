#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One trainee's drop-off request as the class's organiser sees it ("sArrivalAddr", two r).
class KibUserSend : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, userName, UserName);
    MODEL_PROPERTY(nlohmann::json, userStatus, UserStatus);
    MODEL_PROPERTY(nlohmann::json, company, Company);
    MODEL_PROPERTY(nlohmann::json, telephone, Telephone);
    // Milliseconds since 1970: when the journey home leaves.
    MODEL_PROPERTY(nlohmann::json, sArrivalDate, SArrivalDate);
    MODEL_PROPERTY(nlohmann::json, sVehicleTrips, SVehicleTrips);
    MODEL_PROPERTY(nlohmann::json, sArrivalAddr, SArrivalAddr);
    MODEL_PROPERTY(nlohmann::json, sApplyDate, SApplyDate);
    MODEL_PROPERTY(nlohmann::json, sRemark, SRemark);
};
