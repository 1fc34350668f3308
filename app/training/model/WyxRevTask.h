#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One row of an online class: a group header (type 1, a stage with its deadline and state) or a
// resource task (type 2: a course, questionnaire, link, homework or exam, by resType). The
// discussion pages make one by hand with taskId and name alone.
class WyxRevTask : public KibJsonObject {
  public:
    // Markup left out of a server text: everything between a "<" and the next bracket goes, the
    // brackets with it, and every "&nbsp;" is removed without leaving a blank.
    static std::string removeHTML2(const std::string& text);
    // A server text with its markup left out; the empty text for a null or a non-text value.
    static nlohmann::json strippedText(const nlohmann::json& value);

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, taskId, TaskId);
    MODEL_PROPERTY(nlohmann::json, name, Name);
    // 1 a group header, 2 a resource task.
    MODEL_PROPERTY(long long, type, Type);
    MODEL_PROPERTY(nlohmann::json, resId, ResId);
    // 0 video, 1 document, 2 case, 3 questionnaire, 4 link, 5 homework, 6 and 7 exam.
    MODEL_PROPERTY(long long, resType, ResType);
    MODEL_PROPERTY(nlohmann::json, resDownloadUrl, ResDownloadUrl);
    MODEL_PROPERTY(long long, ordNum, OrdNum);
    // Minutes of a video, pages of a document or case, the pass mark of an exam.
    MODEL_PROPERTY(long long, duration, Duration);
    MODEL_PROPERTY(nlohmann::json, begDate, BegDate);
    MODEL_PROPERTY(nlohmann::json, endDate, EndDate);
    // 0 not started, 1 under way, 2 done, 3 done late, 4 overdue, 5 failed, 6 failed late.
    MODEL_PROPERTY(long long, status, Status);
    // Percent; for an exam 0 means not registered and 50 registered.
    MODEL_PROPERTY(double, progress, Progress);
    MODEL_PROPERTY(nlohmann::json, parentId, ParentId);
    MODEL_PROPERTY(nlohmann::json, courseInfo, CourseInfo);
    MODEL_PROPERTY(nlohmann::json, resName, ResName);
    // As the server sent it, markup and all.
    MODEL_PROPERTY(nlohmann::json, des, Des);
    MODEL_PROPERTY(bool, isEvaluation, IsEvaluation);
};
