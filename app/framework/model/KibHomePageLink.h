#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The link part of an app link: a whole address or app link ("http…", "www…", "kib://…") kept in
// linkUrl, or six comma-separated fields naming a link type, a class (circle), a category and a
// topic. Any other value leaves every field empty.
class KibHomePageLink : public KibJsonObject {
  public:
    // Never fails; a value that is no text gives an empty link.
    static std::shared_ptr<KibHomePageLink> initWithLinkUrl(const nlohmann::json& value);

  protected:
    template <class Link>
    static std::shared_ptr<Link> linkWithUrl(const nlohmann::json& value) {
        auto link = std::make_shared<Link>();
        link->parseLinkUrl(value);
        return link;
    }
    void parseLinkUrl(const nlohmann::json& value);

    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, linkUrl, LinkUrl);
    // The link type the router dispatches on.
    MODEL_PROPERTY(nlohmann::json, type, Type);
    MODEL_PROPERTY(nlohmann::json, trainId, TrainId);
    MODEL_PROPERTY(nlohmann::json, categoryId, CategoryId);
    MODEL_PROPERTY(nlohmann::json, topicId, TopicId);
    MODEL_PROPERTY(nlohmann::json, trainName, TrainName);
    MODEL_PROPERTY(nlohmann::json, categoryName, CategoryName);
};
