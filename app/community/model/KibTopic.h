#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/composer/model/KibAttachment.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/ModelProperty.h"

class KibMessageCustom;

// A topic of a class board or of the community. Its dictionary is the topic as posted (the
// creator only when there is one, the attachments always as an array); its archive is the topic
// cache's form, with hasAttachment kept under "hasAttachement". The read state comes only from a
// pushed message and is neither sent nor archived.
class KibTopic : public KibJsonObject {
  public:
    // A topic from a pushed message: the extension's topic id and time, the message's text, type
    // "01" and a creator made of the extension's user fields.
    static std::shared_ptr<KibTopic> initWithMessageCustom(const KibMessageCustom& message);

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, topicId, TopicId);
    MODEL_PROPERTY(nlohmann::json, topicType, TopicType);
    MODEL_PROPERTY(std::shared_ptr<KibUser>, creator, Creator);
    MODEL_PROPERTY(nlohmann::json, hasAttachment, HasAttachment);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibAttachment>>>, attachments,
                   Attachments);
    // Milliseconds since 1970, as the server sends it.
    MODEL_PROPERTY(nlohmann::json, createdTime, CreatedTime);
    MODEL_PROPERTY(nlohmann::json, content, Content);
    MODEL_PROPERTY(nlohmann::json, voteCount, VoteCount);
    MODEL_PROPERTY(nlohmann::json, voted, Voted);
    MODEL_PROPERTY(nlohmann::json, reviewCount, ReviewCount);
    MODEL_PROPERTY(nlohmann::json, isPost, IsPost);
    MODEL_PROPERTY(bool, isReaded, IsReaded);
};
