#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The class record behind a face-to-face class's home and menu: the user's role in the class,
// which optional functions are open, the counts and the dates. The counts arrive as numbers and
// are kept as their decimal texts; the dates arrive in milliseconds and are kept in seconds
// since 1970. The flags are texts ("1" for yes), read with isOn. Ten of the fields are archived.
class KibTrain : public KibJsonObject {
  public:
    // The text-to-flag reading the class pages use: "1" (or "YES", "true") is on; "0", empty, a
    // missing field or anything else is off.
    static bool isOn(const nlohmann::json& flag);

    void initWithCoder(const platform::KeyedArchive& coder) override;
    void encodeWithCoder(platform::KeyedArchive& coder) const override;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, trainId, TrainId);
    MODEL_PROPERTY(nlohmann::json, trainNo, TrainNo);
    MODEL_PROPERTY(nlohmann::json, trainName, TrainName);
    MODEL_PROPERTY(nlohmann::json, trainLevel, TrainLevel);
    MODEL_PROPERTY(nlohmann::json, levelName, LevelName);
    MODEL_PROPERTY(nlohmann::json, userTotal, UserTotal);
    MODEL_PROPERTY(nlohmann::json, topicTotal, TopicTotal);
    MODEL_PROPERTY(std::optional<double>, startDate, StartDate);
    MODEL_PROPERTY(std::optional<double>, endDate, EndDate);
    MODEL_PROPERTY(nlohmann::json, classIcon, ClassIcon);
    // Station transfer is offered for the class.
    MODEL_PROPERTY(nlohmann::json, isPick, IsPick);
    // An unread station-transfer notice waits ("newMsg" on the wire).
    MODEL_PROPERTY(nlohmann::json, hasMsg, HasMsg);
    // Two digits, "01" to "06"; its integer value is the user's role code in the class.
    MODEL_PROPERTY(nlohmann::json, userRoleCode, UserRoleCode);
    // New forum topics ("newTopCount" on the wire); drives the forum's red point.
    MODEL_PROPERTY(nlohmann::json, updateTopCount, UpdateTopCount);
    MODEL_PROPERTY(nlohmann::json, class_checked, Class_checked);
    MODEL_PROPERTY(nlohmann::json, isOpenJob, IsOpenJob);
    MODEL_PROPERTY(nlohmann::json, isOpenCourse, IsOpenCourse);
    MODEL_PROPERTY(nlohmann::json, hasQuestionnare, HasQuestionnare);
};
