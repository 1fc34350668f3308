#pragma once

#include <nlohmann/json.hpp>

#include "app/course/model/KibCourseRecord.h"
#include "app/gateway/model/ModelProperty.h"

// A study record of a course item: "start", "trace" or "end" of a study session. It goes to the
// server as the positional payload of "study.saveandupdate".
class KibCourseStatistic : public KibCourseRecord {
  public:
    // [resource_type, type, user_id, resource_id, trace_id, remote_host], each as the record
    // holds it.
    nlohmann::json saveAndUpdatePayload() const;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, _id, _id);
    // The session's trace id; empty on "start".
    MODEL_PROPERTY(nlohmann::json, trace_id, Trace_id);
    MODEL_PROPERTY(nlohmann::json, user_id, User_id);
    MODEL_PROPERTY(nlohmann::json, resource_id, Resource_id);
    MODEL_PROPERTY(nlohmann::json, cost, Cost);
    MODEL_PROPERTY(nlohmann::json, end, End);
    MODEL_PROPERTY(nlohmann::json, start, Start);
    MODEL_PROPERTY(nlohmann::json, app_id, App_id);
    MODEL_PROPERTY(nlohmann::json, resource_type, Resource_type);
    MODEL_PROPERTY(nlohmann::json, remote_host, Remote_host);
    MODEL_PROPERTY(nlohmann::json, domain, Domain);
    MODEL_PROPERTY(nlohmann::json, time, Time);
    // "start", "trace" or "end".
    MODEL_PROPERTY(nlohmann::json, type, Type);
};
