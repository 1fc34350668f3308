#pragma once

#include <string>

#include "platform/foundation/JsonMappedModel.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/JsonPropertyList.h"

// The base of the evaluation and sign-up models, mapped with the platform's JSON-to-model
// mapper. Every property is optional, so a key missing from the server's dictionary never fails
// a mapping; it leaves the property at its initial value.
class QptBaseModel : public platform::JsonMappedModel {
  public:
    bool propertyIsOptional(const std::string& propertyName) const override { return true; }
};
