#pragma once

#include <string>

namespace platform {

class JsonPropertyList;

// The mapper's model class: a model declares its properties once (JsonPropertyList) and
// JsonModelMapper fills them from a dictionary whose keys are the property names.
class JsonMappedModel {
  public:
    virtual ~JsonMappedModel() = default;

    // A property that is not optional must be in the dictionary, or the mapping fails.
    virtual bool propertyIsOptional(const std::string& propertyName) const { return false; }

    virtual const JsonPropertyList& jsonProperties() const = 0;
};

}  // namespace platform
