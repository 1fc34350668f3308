/*
 * Declares a notification as a set of properties tied to JSON keys by the table the class
 * supplies.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// A notification record; the wire's "id" is notify_id, the kinds and applications are whole
// numbers.
class KibNotification : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    // Raw JSON can hold a numeric or a text id without conversion.
    MODEL_PROPERTY(nlohmann::json, notify_id, Notify_id);
    MODEL_PROPERTY(long long, created_time, Created_time);
    // May hold any JSON kind, null included, so check the kind before reading it as text:
    // nlohmann's get throws on a mismatch.
    MODEL_PROPERTY(nlohmann::json, context, Context);
    MODEL_PROPERTY(long long, type, Type);
    MODEL_PROPERTY(long long, target_type, Target_type);
    MODEL_PROPERTY(nlohmann::json, target_id, Target_id);
    MODEL_PROPERTY(long long, target_app, Target_app);
    MODEL_PROPERTY(long long, from_type, From_type);
    MODEL_PROPERTY(nlohmann::json, from_id, From_id);
    MODEL_PROPERTY(long long, from_app, From_app);
    MODEL_PROPERTY(nlohmann::json, domain, Domain);
    MODEL_PROPERTY(nlohmann::json, fromIcon, FromIcon);
    MODEL_PROPERTY(nlohmann::json, fromName, FromName);
    // A whole number, not a bool.
    MODEL_PROPERTY(long long, isReaded, IsReaded);
};
