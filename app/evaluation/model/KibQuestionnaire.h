#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One questionnaire of a face-to-face class: its name and rate for the administrator, its title
// and page for the trainee.
class KibQuestionnaire : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, proj_id, Proj_id);
    MODEL_PROPERTY(nlohmann::json, question_name, Question_name);
    // 1 published, 0 not.
    MODEL_PROPERTY(long long, status, Status);
    MODEL_PROPERTY(long long, peopleCountAll, PeopleCountAll);
    // A fraction: 0.25 is 25 %.
    MODEL_PROPERTY(nlohmann::json, referenceRate, ReferenceRate);
    MODEL_PROPERTY(nlohmann::json, title, Title);
    MODEL_PROPERTY(nlohmann::json, url, Url);
};
