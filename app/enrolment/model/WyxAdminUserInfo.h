#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One trainee of the administrator's lists of a day and period. Its dictionary is the batch
// element of the substitute sign-in: the user id and the status alone.
class WyxAdminUserInfo : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, userName, UserName);
    MODEL_PROPERTY(nlohmann::json, userIcon, UserIcon);
    MODEL_PROPERTY(long long, signStatus, SignStatus);
};
