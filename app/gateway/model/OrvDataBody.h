#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/OrvJsonModal.h"

// The body of a gateway answer: the service's payload, any JSON value. A payload of JSON null
// is kept as null; a body without "payload" has none.
class OrvDataBody : public OrvJsonModal {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::optional<nlohmann::json>, payload, Payload);
};
