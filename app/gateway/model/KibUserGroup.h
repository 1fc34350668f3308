/*
 * Holds a group's id and name as raw JSON beside a list of user models.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/ModelProperty.h"

// A named group of users.
class KibUserGroup : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, groupId, GroupId);
    MODEL_PROPERTY(nlohmann::json, groupName, GroupName);
    // A JSON null gives an empty list while a missing key leaves nullopt, so test before
    // dereferencing.
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibUser>>>, userInfoVos, UserInfoVos);
};
