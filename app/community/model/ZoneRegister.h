#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// A registration record of a circle; its dictionary is exactly its four fields.
class ZoneRegister : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, userName, UserName);
    MODEL_PROPERTY(nlohmann::json, roleCode, RoleCode);
    MODEL_PROPERTY(nlohmann::json, roleName, RoleName);
};
