/*
 * Builds the arrays that calls send, with the user's id in first place, and reads single values
 * out of answers, checking the shape before each read so that a misfit gives nothing or the empty
 * text.
 */
#include "app/gateway/KibPayload.h"

#include "app/session/UserDefault.h"
#include "platform/foundation/Json.h"

std::string KibPayload::currentUserId() {
    return UserDefault::sharedUser()->userId().value_or("");
}

nlohmann::json KibPayload::withUser(std::initializer_list<nlohmann::json> values) {
    nlohmann::json payload = nlohmann::json::array({currentUserId()});
    // A value is pushed whole, so an array stays one element: for user "u1", {2, {3, 4}} gives
    // ["u1",2,[3,4]].
    for (const auto& value : values) payload.push_back(value);
    return payload;
}

nlohmann::json KibPayload::textOrEmpty(const std::optional<std::string>& text) {
    return text.value_or("");
}

KibPayload::Answer KibPayload::first(const Answer& answer) {
    if (!answer || !answer->is_array() || answer->empty()) return std::nullopt;
    return answer->front();
}

KibPayload::Answer KibPayload::value(const Answer& answer, const std::string& key) {
    if (!answer) return std::nullopt;
    const nlohmann::json* found = platform::Json::member(*answer, key);
    if (!found) return std::nullopt;
    return *found;
}

nlohmann::json KibPayload::firstOrEmptyText(const Answer& answer) {
    // Only a missing element becomes the empty text; a JSON null in first place stays null.
    return first(answer).value_or(nlohmann::json(""));
}

std::optional<std::string> KibPayload::textOnly(const Answer& answer) {
    if (!answer || !answer->is_string()) return std::nullopt;
    return answer->get<std::string>();
}
