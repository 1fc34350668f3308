/*
 * Builds the four kinds of service answer, picks one from a parsed data file, and keeps installed
 * answers in a map under a mutex. answerFromData takes the first entry that fits the request and
 * turns it into a failure or a payload. The map's find returns a copy, so a caller's answer stays
 * valid when another thread replaces or removes the stored one.
 */
#include "demo/gateway/ServiceAnswer.h"

namespace demo {

ServiceAnswer ServiceAnswer::withPayload(nlohmann::json payload) {
    // The kind is left alone because a new ServiceAnswer already starts as a payload.
    ServiceAnswer a;
    a.payload = std::move(payload);
    return a;
}

ServiceAnswer ServiceAnswer::failure(long long code, std::string description) {
    ServiceAnswer a;
    a.kind = Kind::failure;
    a.code = code;
    a.description = std::move(description);
    return a;
}

ServiceAnswer ServiceAnswer::raw(std::string body, std::string contentType) {
    ServiceAnswer a;
    a.kind = Kind::raw;
    a.body = std::move(body);
    a.contentType = std::move(contentType);
    return a;
}

ServiceAnswer ServiceAnswer::httpStatus(int status) {
    ServiceAnswer a;
    a.kind = Kind::httpStatus;
    a.status = status;
    return a;
}

namespace {

bool matches(const nlohmann::json& entry, const nlohmann::json& request) {
    auto match = entry.find("match");
    if (match == entry.end()) return true;
    // A match longer than the request cannot be its prefix, and refusing it here keeps request[i]
    // within bounds below.
    if (!match->is_array() || !request.is_array() || match->size() > request.size()) return false;
    for (std::size_t i = 0; i < match->size(); ++i) {
        const auto& want = (*match)[i];
        // With match [null, 2], the request [7, 2, 9] fits and [7, 3] does not.
        if (!want.is_null() && want != request[i]) return false;
    }
    return true;
}

std::optional<ServiceAnswer> answerOfEntry(const nlohmann::json& entry) {
    auto code = entry.find("message_code");
    // An integer code wins over a payload in the same entry; a code of another type is ignored and
    // the payload is used.
    if (code != entry.end() && code->is_number_integer()) {
        auto text = entry.find("description");
        return ServiceAnswer::failure(
            code->get<long long>(),
            text != entry.end() && text->is_string() ? text->get<std::string>() : std::string());
    }
    auto payload = entry.find("payload");
    if (payload == entry.end()) return std::nullopt;
    return ServiceAnswer::withPayload(*payload);
}

}  // namespace

std::optional<ServiceAnswer> answerFromData(const nlohmann::json& file,
                                            const nlohmann::json& request) {
    if (!file.is_object()) return std::nullopt;
    auto answers = file.find("answers");
    // Without "answers" the file itself is the single entry, and its "match", if it has one, is
    // not looked at.
    if (answers == file.end()) return answerOfEntry(file);
    if (!answers->is_array()) return std::nullopt;
    for (const auto& entry : *answers) {
        // The first fitting entry decides even if it yields nothing, so an entry without "match"
        // hides those after it.
        if (entry.is_object() && matches(entry, request)) return answerOfEntry(entry);
    }
    return std::nullopt;
}

void ServiceAnswers::set(const std::string& service, ServiceAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_.insert_or_assign(service, std::move(answer));
}

void ServiceAnswers::remove(const std::string& service) {
    std::lock_guard lock(mutex_);
    answers_.erase(service);
}

void ServiceAnswers::clear() {
    std::lock_guard lock(mutex_);
    answers_.clear();
}

std::optional<ServiceAnswer> ServiceAnswers::find(const std::string& service) const {
    std::lock_guard lock(mutex_);
    auto it = answers_.find(service);
    if (it == answers_.end()) return std::nullopt;
    return it->second;
}

}  // namespace demo
