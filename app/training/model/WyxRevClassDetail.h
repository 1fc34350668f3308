#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/training/model/WyxRevTask.h"

// An opened online class: its header facts and its rows in class order (by ordNum). An empty
// or missing classId means there is no such class.
class WyxRevClassDetail : public KibJsonObject {
  public:
    using Tasks = std::optional<std::vector<std::shared_ptr<WyxRevTask>>>;
    static std::string removeHTML2(const std::string& text) {
        return WyxRevTask::removeHTML2(text);
    }

  protected:
    const ModelKeyTable& keyTable() const override;

  private:
    void takeTasks(const nlohmann::json& value);

    MODEL_PROPERTY(nlohmann::json, classId, ClassId);
    MODEL_PROPERTY(nlohmann::json, name, Name);
    MODEL_PROPERTY(nlohmann::json, hostName, HostName);
    MODEL_PROPERTY(nlohmann::json, begDate, BegDate);
    MODEL_PROPERTY(nlohmann::json, endDate, EndDate);
    // Without markup; the empty text for a null description, absent when none came.
    MODEL_PROPERTY(nlohmann::json, des, Des);
    // Percent, 0 to 100.
    MODEL_PROPERTY(double, progress, Progress);
    // Sorted by ordNum; absent when the reply had no row list.
    MODEL_PROPERTY(Tasks, tasks, Tasks);
    MODEL_PROPERTY(bool, hasSignUp, HasSignUp);
    MODEL_PROPERTY(double, score, Score);
    MODEL_PROPERTY(long long, praiseNum, PraiseNum);
    MODEL_PROPERTY(nlohmann::json, coverImg, CoverImg);
    MODEL_PROPERTY(nlohmann::json, courseInfo, CourseInfo);
};
