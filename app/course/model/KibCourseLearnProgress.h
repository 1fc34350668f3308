#pragma once

#include <nlohmann/json.hpp>

#include "app/course/model/KibCourseRecord.h"
#include "app/gateway/model/ModelProperty.h"

// A learning-progress record: sent in its dictionary form by "learn.progress.sync" and read back
// by "learn.progress.findbyuserandresourceid". Video progress is in milliseconds, a document's
// the highest page seen.
class KibCourseLearnProgress : public KibCourseRecord {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, _id, _id);
    MODEL_PROPERTY(nlohmann::json, user_id, User_id);
    MODEL_PROPERTY(nlohmann::json, resource_id, Resource_id);
    MODEL_PROPERTY(nlohmann::json, resourceType, ResourceType);
    MODEL_PROPERTY(nlohmann::json, progress, Progress);
    MODEL_PROPERTY(nlohmann::json, deviceType, DeviceType);
    // Milliseconds since 1970.
    MODEL_PROPERTY(nlohmann::json, date, Date);
    MODEL_PROPERTY(nlohmann::json, remote_host, Remote_host);
    MODEL_PROPERTY(nlohmann::json, domain, Domain);
};
