#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The certificate of an online class's current period. Without isCertificate the period has
// none; otherwise status 1 means issued (its picture is resId), any other status not yet, with
// des as the text to show meanwhile.
class WyxRevCertificate : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, cerId, CerId);
    MODEL_PROPERTY(nlohmann::json, resId, ResId);
    MODEL_PROPERTY(nlohmann::json, url, Url);
    MODEL_PROPERTY(long long, status, Status);
    MODEL_PROPERTY(nlohmann::json, getStatus, GetStatus);
    MODEL_PROPERTY(nlohmann::json, des, Des);
    MODEL_PROPERTY(nlohmann::json, purpose, Purpose);
    MODEL_PROPERTY(bool, isCertificate, IsCertificate);
};
