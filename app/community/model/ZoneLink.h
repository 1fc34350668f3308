#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/framework/model/KibHomePageLink.h"

// The community's link type: a KibHomePageLink under its own class name.
class ZoneLink : public KibHomePageLink {
  public:
    static std::shared_ptr<ZoneLink> initWithLinkUrl(const nlohmann::json& value);

  protected:
    const ModelKeyTable& keyTable() const override;
};
