#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/community/model/ZoneLink.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/OrvJsonModal.h"

// A banner or operation entry; its "linkUrl" is parsed into the link that the router follows.
class ZoneOperation : public OrvJsonModal {
  protected:
    const ModelKeyTable& keyTable() const override;

    // Image resource.
    MODEL_PROPERTY(nlohmann::json, resourceId, ResourceId);
    MODEL_PROPERTY(nlohmann::json, imgUrl, ImgUrl);
    MODEL_PROPERTY(std::shared_ptr<ZoneLink>, link, Link);
    MODEL_PROPERTY(nlohmann::json, useMethod, UseMethod);
};
