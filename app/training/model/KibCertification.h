#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The state of a trainee's class certificate: whether it is granted and the full address of its
// picture.
class KibCertification : public KibJsonObject {
  public:
    // isGrant read as the platform reads a flag text: after blanks, a sign and leading zeros,
    // the first character is Y, y, T, t or a digit 1 to 9. False when it is absent.
    bool isGranted() const;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, isGrant, IsGrant);
    MODEL_PROPERTY(nlohmann::json, certImgPath, CertImgPath);
};
