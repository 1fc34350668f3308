#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/OrvHeaderDestination.h"
#include "app/gateway/model/OrvJsonModal.h"

// How a gateway call went: the result code ("message_code", 10000 on success) and its text,
// which arrives under "description".
class OrvDataHeader : public OrvJsonModal {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, messageId, MessageId);
    MODEL_PROPERTY(nlohmann::json, op_code, Op_code);
    MODEL_PROPERTY(nlohmann::json, timestamp, Timestamp);
    MODEL_PROPERTY(std::shared_ptr<OrvHeaderDestination>, destination, Destination);
    MODEL_PROPERTY(nlohmann::json, message_code, Message_code);
    MODEL_PROPERTY(nlohmann::json, header_description, Header_description);
};
