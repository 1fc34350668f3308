#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One course that a face-to-face class assigns to the trainee. Its kind ("type") also gives the
// label shown for it, typeTranslate.
class KibCourse : public KibJsonObject {
  public:
    // The label of a kind: looked up by the kind's upper-case form; none for an empty text, a
    // value that is no text or a kind outside the table.
    static nlohmann::json typeTranslateFor(const nlohmann::json& type);

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, id, Id);
    // 0 compulsory, 1 elective.
    MODEL_PROPERTY(long long, stuType, StuType);
    MODEL_PROPERTY(nlohmann::json, title, Title);
    MODEL_PROPERTY(nlohmann::json, type, Type);
    MODEL_PROPERTY(nlohmann::json, typeTranslate, TypeTranslate);
    MODEL_PROPERTY(nlohmann::json, courseDescription, CourseDescription);
    // The course's resource-bag id: its items are asked for with it.
    MODEL_PROPERTY(nlohmann::json, courseId, CourseId);
    // Resource id of the cover image.
    MODEL_PROPERTY(nlohmann::json, imageUrl, ImageUrl);
    MODEL_PROPERTY(double, progress, Progress);
    // The trainee's completion percentage.
    MODEL_PROPERTY(double, percent, Percent);
};
