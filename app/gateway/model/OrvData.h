#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/OrvDataBody.h"
#include "app/gateway/model/OrvDataHeader.h"
#include "app/gateway/model/OrvJsonModal.h"

// The envelope of every gateway answer: a header saying how the call went and a body carrying
// the payload. Top-level keys other than "header" and "body" are skipped without a log line.
class OrvData : public OrvJsonModal {
  public:
    void setValue(const nlohmann::json& value, const std::string& key) override;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::shared_ptr<OrvDataHeader>, header, Header);
    MODEL_PROPERTY(std::shared_ptr<OrvDataBody>, body, Body);
};
