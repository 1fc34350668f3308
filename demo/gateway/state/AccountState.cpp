#include "demo/gateway/state/AccountState.h"

#include "demo/core/RunChanges.h"
#include "demo/gateway/Envelope.h"
#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/DemoPeople.h"

namespace demo {

namespace {

// The numbers the caller proved with a right code, so that only they can be bound.
constexpr const char* kValidatedKey = "validatedMobiles";

std::optional<std::string> textAt(const StatefulCall& call, std::size_t index) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() <= index || !p[index].is_string()) return std::nullopt;
    return p[index].get<std::string>();
}

ServiceAnswer badBody() {
    return ServiceAnswer::failure(gatewayCode::badBody, gatewayCodeText(gatewayCode::badBody));
}

// [user id, new password]: only the caller's own, and never an empty one.
std::optional<ServiceAnswer> resetPassword(StatefulCall& call) {
    const auto userId = textAt(call, 0);
    const auto password = textAt(call, 1);
    if (!userId || *userId != call.call.userId || !password || password->empty() || !call.changes)
        return badBody();
    call.changes->setPassword(*userId, *password);
    return ServiceAnswer::withPayload(true);
}

// [identifier, code]: true only for the code the operator sent for that identifier.
std::optional<ServiceAnswer> validateMobile(StatefulCall& call) {
    const auto identifier = textAt(call, 0);
    const auto code = textAt(call, 1);
    const auto sent =
        identifier && call.changes ? call.changes->codeFor(*identifier) : std::nullopt;
    const bool right = sent && code && sent->code == *code;
    if (right) {
        auto& validated = call.user[kValidatedKey];
        if (!validated.is_array()) validated = nlohmann::json::array();
        validated.push_back(sent->phone);
    }
    return ServiceAnswer::withPayload(right);
}

bool validated(const StatefulCall& call, const std::string& phone) {
    const auto found = call.user.find(kValidatedKey);
    if (found == call.user.end() || !found->is_array()) return false;
    for (const auto& number : *found) {
        if (number == phone) return true;
    }
    return false;
}

// ["velmar", user id, phone, type]: the number's other bindings go (the demo has none).
std::optional<ServiceAnswer> cleanCertificate(StatefulCall& call) {
    const auto userId = textAt(call, 1);
    const auto phone = textAt(call, 2);
    if (!userId || *userId != call.call.userId || !phone || !validated(call, *phone))
        return badBody();
    return ServiceAnswer::withPayload(true);
}

// ["velmar", "velmar", user id, type, phone, password]: the validated number becomes the
// caller's mobile for the run.
std::optional<ServiceAnswer> bindCertificate(StatefulCall& call) {
    const auto userId = textAt(call, 2);
    const auto phone = textAt(call, 4);
    if (!userId || *userId != call.call.userId || !phone || !validated(call, *phone))
        return badBody();
    auto& saved = call.user[DemoPeople::kSavedProfileKey];
    if (!saved.is_object()) saved = nlohmann::json::object();
    saved["mobile"] = *phone;
    return ServiceAnswer::withPayload(true);
}

}  // namespace

void installAccountState(StatefulAnswers& answers) {
    answers.add("kib.v2.user.resetpassword", &resetPassword);
    answers.add("kib.user.validationmobile", &validateMobile);
    answers.add("user.cleancertificateexceptuid", &cleanCertificate);
    answers.add("user.certificatebind", &bindCertificate);
}

}  // namespace demo
