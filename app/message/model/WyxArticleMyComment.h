#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/gateway/model/ModelProperty.h"
#include "app/message/model/WyxSubscription.h"

class KibUser;

// One of the user's comments on an article, with the commented article's fields.
class WyxArticleMyComment : public WyxSubscription {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::shared_ptr<KibUser>, creator, Creator);
    MODEL_PROPERTY(nlohmann::json, replyContent, ReplyContent);
    MODEL_PROPERTY(nlohmann::json, dateCreated, DateCreated);
    // Milliseconds since 1970.
    MODEL_PROPERTY(nlohmann::json, createdTime, CreatedTime);
};
