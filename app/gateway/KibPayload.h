#pragma once

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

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
    static Answer first(const Answer& answer);
    // The value under a key of a payload object.
    static Answer value(const Answer& answer, const std::string& key);
    static std::string success(const Answer&) { return kSuccess; }
    static Answer asItStands(const Answer& answer) { return answer; }
};
