#pragma once

#include <optional>
#include <string>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// What the account module hands back after a login: its result text, the tokens and the
// user's open id. Every key may be missing.
class OrvTovraResultModel : public QptBaseModel {
  public:
    const platform::JsonPropertyList& jsonProperties() const override;

    MODEL_PROPERTY(std::optional<std::string>, result, Result);
    MODEL_PROPERTY(std::optional<std::string>, accessToken, AccessToken);
    MODEL_PROPERTY(std::optional<std::string>, refreshToken, RefreshToken);
    MODEL_PROPERTY(std::optional<std::string>, openId, OpenId);
};
