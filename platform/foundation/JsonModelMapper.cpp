/*
 * Walks the properties a model declares, looks each one up by key and lets the property's own
 * setter store the value, collecting an issue for whatever is missing or does not fit.
 */
#include "platform/foundation/JsonModelMapper.h"

#include "platform/foundation/JsonMappedModel.h"
#include "platform/foundation/JsonPropertyList.h"

namespace platform {

bool JsonModelMapper::fill(JsonMappedModel& model, const nlohmann::json& dictionary,
                           const std::string& path, std::vector<JsonMappingIssue>& issues) {
    // A missing key does not end the walk, so one pass gathers all issues.
    bool complete = true;
    for (const auto& property : model.jsonProperties().properties()) {
        std::string where = path.empty() ? property.key : path + "." + property.key;
        auto it = dictionary.find(property.key);
        // An explicit null counts as absent.
        if (it == dictionary.end() || it->is_null()) {
            if (!model.propertyIsOptional(property.key)) {
                issues.push_back({where, JsonPropertyList::typeName(property.type), true});
                complete = false;
            }
            continue;
        }
        if (!property.set(model, *it, where, issues)) {
            issues.push_back({where, JsonPropertyList::typeName(property.type)});
        }
    }
    return complete;
}

}  // namespace platform
