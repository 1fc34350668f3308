#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/OrvJsonModal.h"

// The update service's answer: the offered version, what is new (sent as "description") and
// the installation manifest's address.
class OrvUpgradeResult : public OrvJsonModal {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, active, Active);
    MODEL_PROPERTY(nlohmann::json, appID, AppID);
    MODEL_PROPERTY(nlohmann::json, code, Code);
    MODEL_PROPERTY(nlohmann::json, upgradeDescription, UpgradeDescription);
    MODEL_PROPERTY(nlohmann::json, type, Type);
    MODEL_PROPERTY(nlohmann::json, url, Url);
    MODEL_PROPERTY(nlohmann::json, enforce, Enforce);
};
