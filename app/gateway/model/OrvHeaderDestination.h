#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/OrvJsonModal.h"

// The service a gateway answer comes from, as the envelope's header names it.
class OrvHeaderDestination : public OrvJsonModal {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, source, Source);
    MODEL_PROPERTY(nlohmann::json, target, Target);
    MODEL_PROPERTY(nlohmann::json, service, Service);
    MODEL_PROPERTY(nlohmann::json, version, Version);
    MODEL_PROPERTY(nlohmann::json, mode, Mode);
    MODEL_PROPERTY(nlohmann::json, sync, Sync);
};
