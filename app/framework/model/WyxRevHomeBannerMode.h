/*
 * Holds the values of one banner, tied to their JSON keys through keyTable. Ids and addresses stay
 * raw JSON, so a reader has to check their type before using them as text.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One banner picture of the home page; a tap opens its linkUrl.
class WyxRevHomeBannerMode : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, resourceId, ResourceId);
    MODEL_PROPERTY(nlohmann::json, imgUrl, ImgUrl);
    MODEL_PROPERTY(nlohmann::json, linkUrl, LinkUrl);
    MODEL_PROPERTY(long long, adType, AdType);
    MODEL_PROPERTY(long long, useMethod, UseMethod);
    MODEL_PROPERTY(long long, orderIndex, OrderIndex);
    MODEL_PROPERTY(nlohmann::json, id, Id);
};
