#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class JsonMappedModel;

// One thing a mapping ran into: where (the key, dotted into nested models, "[i]" for list
// elements) and what the model expected there. `missing` marks a required key that was absent.
struct JsonMappingIssue {
    std::string key;
    std::string expected;
    bool missing = false;

    bool operator==(const JsonMappingIssue&) const = default;
};

// A mapping's result: the value (null model when the mapping failed) and every issue met.
template <class T>
struct JsonMapped {
    T value{};
    std::vector<JsonMappingIssue> error;
};

// Fills JsonMappedModel objects from dictionaries by key. A value of the wrong type is left out
// (its property keeps its initial value) and reported; the model still comes back. No model
// comes back for a value that is no dictionary or lacks a required key.
class JsonModelMapper {
  public:
    template <class M>
    static JsonMapped<std::shared_ptr<M>> map(const nlohmann::json& value) {
        JsonMapped<std::shared_ptr<M>> out;
        out.value = mapAt<M>(value, "", out.error);
        return out;
    }

    // One model per dictionary of a list, in order; other elements are skipped and reported.
    template <class M>
    static JsonMapped<std::vector<std::shared_ptr<M>>> arrayOfModels(const nlohmann::json& value) {
        JsonMapped<std::vector<std::shared_ptr<M>>> out;
        out.value = listAt<M>(value, "", out.error);
        return out;
    }

    template <class M>
    static std::shared_ptr<M> mapAt(const nlohmann::json& value, const std::string& path,
                                    std::vector<JsonMappingIssue>& issues) {
        if (!value.is_object()) {
            issues.push_back({path, "dictionary"});
            return nullptr;
        }
        auto model = std::make_shared<M>();
        if (!fill(*model, value, path, issues)) return nullptr;
        return model;
    }

    template <class M>
    static std::vector<std::shared_ptr<M>> listAt(const nlohmann::json& value,
                                                  const std::string& path,
                                                  std::vector<JsonMappingIssue>& issues) {
        std::vector<std::shared_ptr<M>> models;
        if (!value.is_array()) {
            issues.push_back({path, "array"});
            return models;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto model = mapAt<M>(value[i], path + "[" + std::to_string(i) + "]", issues);
            if (model) models.push_back(std::move(model));
        }
        return models;
    }

  private:
    // False when a required key is missing.
    static bool fill(JsonMappedModel& model, const nlohmann::json& dictionary,
                     const std::string& path, std::vector<JsonMappingIssue>& issues);
};

}  // namespace platform
