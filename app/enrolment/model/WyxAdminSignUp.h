#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The sign-in of a class's current period: its four-character code (absent while none has been
// started), its start and end, and how many trainees are to sign and have not. A count the
// server leaves out or sends as null reads as 0.
class WyxAdminSignUp : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, code, Code);
    MODEL_PROPERTY(nlohmann::json, signStartTime, SignStartTime);
    MODEL_PROPERTY(nlohmann::json, signStopTime, SignStopTime);
    MODEL_PROPERTY(long long, notSignPeople, NotSignPeople);
    MODEL_PROPERTY(long long, shouldSignPeople, ShouldSignPeople);
};
