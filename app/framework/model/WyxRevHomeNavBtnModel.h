#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The home page's help button as the server sets it: with isOpen non-zero its picture and link
// replace the built-in help pictures.
class WyxRevHomeNavBtnModel : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, id, Id);
    MODEL_PROPERTY(nlohmann::json, imgUrl, ImgUrl);
    MODEL_PROPERTY(nlohmann::json, resourceId, ResourceId);
    MODEL_PROPERTY(long long, isOpen, IsOpen);
    MODEL_PROPERTY(long long, adType, AdType);
    MODEL_PROPERTY(nlohmann::json, linkUrl, LinkUrl);
    MODEL_PROPERTY(long long, useMethod, UseMethod);
};
