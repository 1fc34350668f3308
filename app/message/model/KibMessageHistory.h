#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/message/model/KibMessageCustom.h"

// The reply of a timeline poll: "u" the user, "l" the limit applied, "t" the server's time, "k"
// its acknowledgement flag and "m" the messages. A reply without "m" has no messages at all; a
// history made by hand starts with an empty list.
class KibMessageHistory : public KibJsonObject {
  public:
    KibMessageHistory() { messages_.emplace(); }
    void initWithDictionary(const nlohmann::json& value) override;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(long long, limit, Limit);
    MODEL_PROPERTY(long long, time, Time);
    MODEL_PROPERTY(bool, ack, Ack);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibMessageCustom>>>, messages,
                   Messages);
};
