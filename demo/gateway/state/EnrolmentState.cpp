#include "demo/gateway/state/EnrolmentState.h"

#include "demo/core/DemoData.h"
#include "demo/gateway/Envelope.h"
#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/DemoPeople.h"

namespace demo {

namespace {

constexpr const char* kClassesKey = "enrolments";
constexpr const char* kOnlineKey = "onlineEnrolments";
constexpr const char* kProfileKey = DemoPeople::kSavedProfileKey;

nlohmann::json& enrolmentStateObjectAt(nlohmann::json& state, const char* key) {
    auto& value = state[key];
    if (!value.is_object()) value = nlohmann::json::object();
    return value;
}

// The text at a position of the call's payload array; nothing when it holds none.
std::optional<std::string> enrolmentStateTextAt(const StatefulCall& call, std::size_t index) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() <= index || !p[index].is_string()) return std::nullopt;
    return p[index].get<std::string>();
}

std::optional<ServiceAnswer> enrolmentStateBadBody() {
    return ServiceAnswer::failure(gatewayCode::badBody, gatewayCodeText(gatewayCode::badBody));
}

// [class id, user id]: the class as the data has it, the user's standing over it.
std::optional<ServiceAnswer> classDetails(StatefulCall& call) {
    const auto classId = enrolmentStateTextAt(call, 0);
    auto details = dataPayloadFor(call, "kib.extra.getextrainfo");
    if (!classId || !details || !details->is_object()) return std::nullopt;
    const auto& standing = enrolmentStateObjectAt(call.user, kClassesKey);
    if (const auto found = standing.find(*classId); found != standing.end())
        details->update(*found);
    return ServiceAnswer::withPayload(*details);
}

// [user id, class id]: enrols, awaiting approval when the data's answer is true.
std::optional<ServiceAnswer> commit(StatefulCall& call) {
    const auto classId = enrolmentStateTextAt(call, 1);
    if (!classId || classId->empty()) return enrolmentStateBadBody();
    const auto checking = dataPayloadFor(call, "kib.user.committrainuserinfo").value_or(false);
    const bool awaits = checking.is_boolean() && checking.get<bool>();
    enrolmentStateObjectAt(call.user, kClassesKey)[*classId] = {
        {"trainStatus", "1"}, {"userChecked", awaits ? "1" : "0"}};
    return ServiceAnswer::withPayload(awaits);
}

std::optional<ServiceAnswer> withdraw(StatefulCall& call) {
    const auto classId = enrolmentStateTextAt(call, 1);
    if (!classId || classId->empty()) return enrolmentStateBadBody();
    enrolmentStateObjectAt(call.user, kClassesKey)[*classId] = {{"trainStatus", "0"},
                                                                {"userChecked", "0"}};
    return ServiceAnswer::withPayload("success");
}

// [class id, code, user id]: the data's class with the user's own enrolment.
std::optional<ServiceAnswer> onlineClass(StatefulCall& call) {
    auto detail = dataPayloadFor(call, "training.queryinfo");
    if (!detail || !detail->is_object() || !detail->contains("id")) return std::nullopt;
    const auto& enrolled = enrolmentStateObjectAt(call.user, kOnlineKey);
    const auto id = (*detail)["id"];
    if (id.is_string()) {
        if (const auto found = enrolled.find(id.get<std::string>()); found != enrolled.end())
            (*detail)["hasSignUp"] = *found;
    }
    return ServiceAnswer::withPayload(*detail);
}

std::optional<ServiceAnswer> setOnline(StatefulCall& call, bool enrolled) {
    const auto classId = enrolmentStateTextAt(call, 0);
    if (!classId || classId->empty()) return enrolmentStateBadBody();
    enrolmentStateObjectAt(call.user, kOnlineKey)[*classId] = enrolled;
    const auto reply = dataPayloadFor(call, enrolled ? "training.signup" : "training.signcancle");
    if (!reply) return std::nullopt;
    return ServiceAnswer::withPayload(*reply);
}

// [user id]: the demo's record of that user, with what the caller saved of their own.
std::optional<ServiceAnswer> profile(StatefulCall& call) {
    const auto asked = enrolmentStateTextAt(call, 0);
    auto person = asked ? DemoPeople::person(call.data, *asked) : std::nullopt;
    if (!person) return std::nullopt;
    if (*asked == call.call.userId) DemoPeople::applyOwnChanges(*person, call);
    return ServiceAnswer::withPayload(nlohmann::json::array({*person}));
}

constexpr const char* kNationKey = "familyName";

// The nation editor sends a nation's code; the server keeps, and reads back, its name
// (data/nations.json, the app's nations list). Anything else is kept as sent.
nlohmann::json nationName(const DemoData& data, const nlohmann::json& sent) {
    if (!sent.is_string()) return sent;
    const auto nations = data.readJson("", "nations.json").value;
    const auto name = nations.is_object() ? nations.find(sent.get<std::string>()) : nations.end();
    return name != nations.end() && name->is_string() ? *name : sent;
}

// [{"userId", field: value...}]: a user changes only their own profile.
std::optional<ServiceAnswer> update(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.empty() || !p[0].is_object()) return enrolmentStateBadBody();
    const auto& changes = p[0];
    if (changes.value("userId", nlohmann::json()) != call.call.userId)
        return enrolmentStateBadBody();
    auto& saved = enrolmentStateObjectAt(call.user, kProfileKey);
    for (const auto& [key, value] : changes.items()) {
        // A whole record sends the fields it does not change as null: they stay.
        if (key != "userId" && !value.is_null()) saved[key] = value;
    }
    if (saved.contains(kNationKey)) saved[kNationKey] = nationName(call.data, saved[kNationKey]);
    return ServiceAnswer::withPayload(nullptr);
}

}  // namespace

void installEnrolmentState(StatefulAnswers& answers) {
    answers.add("kib.extra.getextrainfo", &classDetails);
    answers.add("kib.user.committrainuserinfo", &commit);
    answers.add("kib.user.deletetrainuserinfo", &withdraw);
    answers.add("training.queryinfo", &onlineClass);
    answers.add("training.signup", [](StatefulCall& call) { return setOnline(call, true); });
    answers.add("training.signcancle", [](StatefulCall& call) { return setOnline(call, false); });
    answers.add("kib.user.getuserinfobyid", &profile);
    answers.add("kib.v2.user.update", &update);
}

}  // namespace demo
