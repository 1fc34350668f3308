#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One day of one trainee's attendance: the day in milliseconds and the status of each period
// (absent when the period had no sign-in that day; 0 not signed, 1 signed on the trainee's
// behalf, 2 leave, 3 signed in). The display date follows the day as it is built.
class WyxStuSignUp : public KibJsonObject {
  public:
    // The texts of the periods present, morning first.
    std::vector<std::string> getKeys() const;
    // Their status numbers, in the same order.
    std::vector<nlohmann::json> getValues() const;

  protected:
    const ModelKeyTable& keyTable() const override;

  private:
    std::vector<std::optional<nlohmann::json>> periodValues() const;

    MODEL_PROPERTY(nlohmann::json, signDate, SignDate);
    MODEL_PROPERTY(nlohmann::json, amSignStatus, AmSignStatus);
    MODEL_PROPERTY(nlohmann::json, pmSignStatus, PmSignStatus);
    MODEL_PROPERTY(nlohmann::json, anSignStatus, AnSignStatus);
    MODEL_PROPERTY(std::optional<std::string>, stringDate, StringDate);
};
