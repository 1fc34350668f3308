#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One administrator's scan of a trainee waiting to be sent: who, which class, when (whole
// seconds times 1000) and in which period. Archived under its own keys for the queue.
class WyxAdminSignCommit : public KibJsonObject {
  public:
    // A scan of the user in the class made now, in the current period.
    static std::shared_ptr<WyxAdminSignCommit> initForCurrentTimeWithUserId(
        const std::string& userId, const std::string& trainId);
    // The same trainee, class, day (device zone) and period; the moment itself is not compared.
    bool equalsTo(const WyxAdminSignCommit& other) const;
    // The same record to the millisecond.
    bool isSameScan(const WyxAdminSignCommit& other) const;
    // "yyyy-MM-dd" of the moment in the device zone; nothing without a moment.
    std::optional<std::string> day() const;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, trainId, TrainId);
    MODEL_PROPERTY(nlohmann::json, date, Date);
    MODEL_PROPERTY(long long, time, Time);
};
