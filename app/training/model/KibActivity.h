#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One activity of a class schedule (a lecture or another item of the programme). Its day and
// time arrive under "date" in milliseconds and are kept as date_time, in seconds since 1970;
// every other key is kept as it comes.
class KibActivity : public KibJsonObject {
  public:
    // activity_type of a lecture, which has a lecturer; "01" is an activity without one.
    static constexpr const char* kLecture = "00";

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::optional<double>, date_time, Date_time);
    MODEL_PROPERTY(nlohmann::json, activity_id, Activity_id);
    MODEL_PROPERTY(nlohmann::json, start_time, Start_time);
    MODEL_PROPERTY(nlohmann::json, end_time, End_time);
    MODEL_PROPERTY(nlohmann::json, subject, Subject);
    MODEL_PROPERTY(nlohmann::json, location, Location);
    MODEL_PROPERTY(nlohmann::json, teacher, Teacher);
    MODEL_PROPERTY(nlohmann::json, teacher_info, Teacher_info);
    MODEL_PROPERTY(nlohmann::json, teacher_icon, Teacher_icon);
    MODEL_PROPERTY(nlohmann::json, class_info, Class_info);
    MODEL_PROPERTY(nlohmann::json, activity_type, Activity_type);
};
