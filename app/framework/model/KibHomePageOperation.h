#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/framework/model/KibHomePageLink.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// A parsed "kib://" app link: its display name, the kind of target ("id" on the wire), a further
// target and the parsed link value.
class KibHomePageOperation : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, name, Name);
    MODEL_PROPERTY(nlohmann::json, identify, Identify);
    MODEL_PROPERTY(nlohmann::json, app, App);
    MODEL_PROPERTY(std::shared_ptr<KibHomePageLink>, link, Link);
};
