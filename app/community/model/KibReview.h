#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/composer/model/KibAttachment.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/ModelProperty.h"

// A review (reply) of a topic. Its dictionary is the review as posted; the creator and the
// attachment go with it only when there are any.
class KibReview : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, postId, PostId);
    MODEL_PROPERTY(nlohmann::json, topicId, TopicId);
    MODEL_PROPERTY(std::shared_ptr<KibUser>, creator, Creator);
    MODEL_PROPERTY(nlohmann::json, createdTime, CreatedTime);
    MODEL_PROPERTY(nlohmann::json, content, Content);
    MODEL_PROPERTY(nlohmann::json, hasAttachment, HasAttachment);
    MODEL_PROPERTY(std::shared_ptr<KibAttachment>, attachment, Attachment);
    MODEL_PROPERTY(nlohmann::json, canDelete, CanDelete);
};
