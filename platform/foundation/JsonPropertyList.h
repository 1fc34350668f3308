#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/JsonModelMapper.h"

namespace platform {

class JsonMappedModel;

// The properties of one mapped model class, declared once with their JSON key and type:
//
//   const JsonPropertyList& EvaluationModel::jsonProperties() const {
//       static const JsonPropertyList list = JsonPropertyList()
//           .text("trainingName", &EvaluationModel::trainingName)
//           .models("tempList", &EvaluationModel::tempList);
//       return list;
//   }
//
// Scalars convert as the platform reads them (platform::Json): a number fills a text property
// as its decimal text, a text fills a number property by its leading digits; a value that has
// no such reading (an array for a text, a text for a list) is reported.
class JsonPropertyList {
  public:
    enum class Type { Text, Integer, Number, Bool, Array, Dictionary, Model, ModelList };

    struct Property {
        std::string key;
        Type type;
        // False when the value's type does not fit (the member is left alone).
        std::function<bool(JsonMappedModel&, const nlohmann::json&, const std::string&,
                           std::vector<JsonMappingIssue>&)>
            set;
    };

    template <class M>
    JsonPropertyList& text(std::string key, std::optional<std::string> M::*member) {
        return convert<M>(std::move(key), Type::Text, member, readText);
    }
    // A signed integer: fractions are cut, texts read up to the first non-digit; a number
    // beyond 64 bits has no reading.
    template <class M>
    JsonPropertyList& integer(std::string key, long long M::*member) {
        return convert<M>(std::move(key), Type::Integer, member, readInteger);
    }
    // A number object, kept as the JSON number it is (integer or not).
    template <class M>
    JsonPropertyList& number(std::string key, nlohmann::json M::*member) {
        return convert<M>(std::move(key), Type::Number, member, readNumber);
    }
    template <class M>
    JsonPropertyList& boolean(std::string key, bool M::*member) {
        return convert<M>(std::move(key), Type::Bool, member, readBool);
    }
    template <class M>
    JsonPropertyList& array(std::string key, nlohmann::json M::*member) {
        return convert<M>(std::move(key), Type::Array, member, onlyIf<&nlohmann::json::is_array>);
    }
    template <class M>
    JsonPropertyList& dictionary(std::string key, nlohmann::json M::*member) {
        return convert<M>(std::move(key), Type::Dictionary, member,
                          onlyIf<&nlohmann::json::is_object>);
    }

    // A nested model; its own issues are reported under "key.inner".
    template <class M, class Sub>
    JsonPropertyList& model(std::string key, std::shared_ptr<Sub> M::*member) {
        properties_.push_back({std::move(key), Type::Model,
                               [member](JsonMappedModel& m, const nlohmann::json& v,
                                        const std::string& where, auto& issues) {
                                   if (!v.is_object()) return false;
                                   static_cast<M&>(m).*member =
                                       JsonModelMapper::mapAt<Sub>(v, where, issues);
                                   return true;
                               }});
        return *this;
    }

    // A list of nested models, one per dictionary element in order.
    template <class M, class Sub>
    JsonPropertyList& models(std::string key, std::vector<std::shared_ptr<Sub>> M::*member) {
        properties_.push_back({std::move(key), Type::ModelList,
                               [member](JsonMappedModel& m, const nlohmann::json& v,
                                        const std::string& where, auto& issues) {
                                   if (!v.is_array()) return false;
                                   static_cast<M&>(m).*member =
                                       JsonModelMapper::listAt<Sub>(v, where, issues);
                                   return true;
                               }});
        return *this;
    }

    const std::vector<Property>& properties() const { return properties_; }
    static const char* typeName(Type type);

  private:
    static std::optional<std::string> readText(const nlohmann::json& value);
    static std::optional<long long> readInteger(const nlohmann::json& value);
    static std::optional<nlohmann::json> readNumber(const nlohmann::json& value);
    static std::optional<bool> readBool(const nlohmann::json& value);

    template <bool (nlohmann::json::*test)() const noexcept>
    static std::optional<nlohmann::json> onlyIf(const nlohmann::json& value) {
        if (!(value.*test)()) return std::nullopt;
        return value;
    }

    template <class M, class T, class Convert>
    JsonPropertyList& convert(std::string key, Type type, T M::*member, Convert conversion) {
        properties_.push_back({std::move(key), type,
                               [member, conversion](JsonMappedModel& m, const nlohmann::json& v,
                                                    const std::string&, auto&) {
                                   auto converted = conversion(v);
                                   if (!converted) return false;
                                   static_cast<M&>(m).*member = std::move(*converted);
                                   return true;
                               }});
        return *this;
    }

    std::vector<Property> properties_;
};

}  // namespace platform
