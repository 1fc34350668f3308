#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One day of a whole class's attendance: the day in milliseconds and each period's sign-in
// rate as the server formats it. A period counts when its text has at least two characters.
class WyxAdminSignInfo : public KibJsonObject {
  public:
    // The texts of the periods present, morning first.
    std::vector<std::string> getKeys() const;
    // Their rate texts, in the same order.
    std::vector<nlohmann::json> getValues() const;

  protected:
    const ModelKeyTable& keyTable() const override;

  private:
    std::vector<std::optional<nlohmann::json>> periodValues() const;

    MODEL_PROPERTY(nlohmann::json, date, Date);
    MODEL_PROPERTY(nlohmann::json, amSignInfo, AmSignInfo);
    MODEL_PROPERTY(nlohmann::json, pmSignInfo, PmSignInfo);
    MODEL_PROPERTY(nlohmann::json, anSignInfo, AnSignInfo);
    MODEL_PROPERTY(std::optional<std::string>, stringDate, StringDate);
};
