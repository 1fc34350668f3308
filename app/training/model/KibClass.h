#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

class ZoneCircle;

// A face-to-face class as the lists deliver it, and the handle with which every class page is
// opened; pages that have only a link or a code make one by hand with class_id (and class_name).
// The texts are kept as they come; the enrolment state and the role are whole numbers (0 when
// absent or unreadable), the role being one of KibUser's role codes.
class KibClass : public KibJsonObject {
    friend class ZoneCircle;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, class_id, Class_id);
    MODEL_PROPERTY(nlohmann::json, class_name, Class_name);
    MODEL_PROPERTY(nlohmann::json, class_icon, Class_icon);
    // "1" not yet started, "2" ended, anything else under way; compared as a text.
    MODEL_PROPERTY(nlohmann::json, class_checked, Class_checked);
    // 0 admitted, 1 enrolment under review.
    MODEL_PROPERTY(long long, user_checked, User_checked);
    MODEL_PROPERTY(nlohmann::json, start_date, Start_date);
    MODEL_PROPERTY(nlohmann::json, end_date, End_date);
    MODEL_PROPERTY(nlohmann::json, trainTimeLength, TrainTimeLength);
    MODEL_PROPERTY(nlohmann::json, class_address, Class_address);
    MODEL_PROPERTY(long long, userRoleCode, UserRoleCode);
    MODEL_PROPERTY(nlohmann::json, org_name, Org_name);
};
