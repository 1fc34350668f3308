#pragma once

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/model/KeyValueModel.h"

// What the service wrappers send and what they make of the answer. A payload is a JSON array of
// positional values; the answer's payload is any JSON value, absent when the body had none.
class KibPayload {
  public:
    using Answer = std::optional<nlohmann::json>;

    // The text of calls whose payload is of no use to the page.
    static constexpr const char* kSuccess = "success";

    // The signed-in user's id from the profile store, or the empty text.
    static std::string currentUserId();
    // [user id, values...]
    static nlohmann::json withUser(std::initializer_list<nlohmann::json> values = {});
    // An argument that may be absent, sent as the empty text when it is.
    static nlohmann::json textOrEmpty(const std::optional<std::string>& text);

    // The request dictionary of a model sent as one element, JSON null when there is no model.
    template <class M>
    static nlohmann::json dictionaryOf(const std::shared_ptr<M>& model) {
        return model ? model->dictionary() : nlohmann::json();
    }

    // A model built from the payload (empty when the payload is absent or no dictionary).
    template <class M>
    static std::shared_ptr<M> model(const Answer& answer) {
        return makeModel<M>(answer.value_or(nullptr));
    }
    // A model built from the first element of a payload array.
    template <class M>
    static std::shared_ptr<M> firstModel(const Answer& answer) {
        return makeModel<M>(first(answer).value_or(nullptr));
    }
    // One model per element of a payload array, in order; empty for any other payload.
    template <class M>
    static std::vector<std::shared_ptr<M>> list(const Answer& answer) {
        std::vector<std::shared_ptr<M>> models;
        if (!answer || !answer->is_array()) return models;
        for (const auto& element : *answer) models.push_back(makeModel<M>(element));
        return models;
    }
    static Answer first(const Answer& answer);
    // The first element of a payload array, or the empty text when there is none.
    static nlohmann::json firstOrEmptyText(const Answer& answer);
    // The payload when it is a text, else nothing.
    static std::optional<std::string> textOnly(const Answer& answer);
    // The value under a key of a payload object.
    static Answer value(const Answer& answer, const std::string& key);
    static std::string success(const Answer&) { return kSuccess; }
    static Answer asItStands(const Answer& answer) { return answer; }
};
