/*
 * Answers for user records and for the activity list, both read from the demo data on each call. A
 * user lookup finds the person in people.json and, when callers ask for themselves, lays their
 * saved profile and avatar over that copy, so the data stays as it was. The two DemoPeople
 * functions also serve the enrolment hooks, which save the profile fields that are read back here.
 */
#include "demo/gateway/state/DemoPeople.h"

#include <algorithm>

#include "demo/core/DemoData.h"
#include "demo/core/RunChanges.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo {

namespace {

// Both the service name and, with ".json" added, the name of the data file.
constexpr const char* kActivities = "kib.operation.get_activity_list";

std::optional<std::string> demoPeopleTextAt(const nlohmann::json& list, std::size_t index) {
    if (!list.is_array() || list.size() <= index || !list[index].is_string()) return std::nullopt;
    return list[index].get<std::string>();
}

// The person with what they saved of their own profile, when it is the caller.
std::optional<nlohmann::json> profileOf(const StatefulCall& call, const std::string& userId) {
    auto person = DemoPeople::person(call.data, userId);
    if (!person) return std::nullopt;
    // The call's user state belongs to the caller, so laying it over another person's record would
    // show that person with the caller's details.
    if (userId == call.call.userId) DemoPeople::applyOwnChanges(*person, call);
    return person;
}

// [[user ids], class id]: the first user's record.
std::optional<ServiceAnswer> userDetail(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.empty()) return std::nullopt;
    const auto id = demoPeopleTextAt(p[0], 0);
    if (!id) return std::nullopt;
    auto person = profileOf(call, *id);
    if (!person) return std::nullopt;
    return ServiceAnswer::withPayload(*person);
}

// Reads a number sent either as an integer or as text: "3" gives 3, while "abc", 2.5 or a missing
// key gives the fallback.
long long whole(const nlohmann::json& object, const char* key, long long fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_string()) {
        try {
            return std::stoll(it->get<std::string>());
        } catch (const std::exception&) {
            return fallback;
        }
    }
    return fallback;
}

// [user id, page]: the data's activities, a page at a time by "current_page" and "page_size".
std::optional<ServiceAnswer> activities(StatefulCall& call) {
    auto file = call.data.readJson("services", std::string(kActivities) + ".json");
    if (file.status != DemoData::Status::found) return std::nullopt;
    const auto* all = file.value.contains("payload") ? &file.value["payload"] : nullptr;
    if (!all || !all->is_object() || !all->contains("activityList")) return std::nullopt;
    const auto& list = (*all)["activityList"];
    const auto& p = call.payload;
    // Without a page object this is a null value, in which find() meets no key, so the defaults
    // below apply: page 1, 20 rows.
    const auto page = p.is_array() && p.size() > 1 && p[1].is_object() ? p[1] : nlohmann::json();
    const long long current = std::max(1LL, whole(page, "current_page", 1));
    // The lower bound of 1 also keeps the total_page division from dividing by zero.
    const long long size = std::clamp(whole(page, "page_size", 20), 1LL, 100LL);
    const auto total = static_cast<long long>(list.size());
    nlohmann::json slice = nlohmann::json::array();
    // With 45 activities and pages of 20, page 3 runs from 40 up to 45 and holds 5 rows;
    // total_page is (45 + 19) / 20 = 3. A page past the end comes back empty with the same totals.
    for (long long i = (current - 1) * size; i < std::min(total, current * size); ++i) {
        slice.push_back(list[static_cast<std::size_t>(i)]);
    }
    return ServiceAnswer::withPayload({{"page",
                                        {{"current_page", current},
                                         {"page_size", size},
                                         {"total_size", total},
                                         {"total_page", (total + size - 1) / size}}},
                                       {"activityList", slice}});
}

}  // namespace

std::optional<nlohmann::json> DemoPeople::person(const DemoData& data, std::string_view userId) {
    const auto file = data.readJson("", "people.json");
    if (file.status != DemoData::Status::found || !file.value.is_array()) return std::nullopt;
    for (const auto& record : file.value) {
        if (record.is_object() && record.value("userId", "") == userId) return record;
    }
    return std::nullopt;
}

// Saved fields replace whole top-level values, and the avatar goes on last, so it wins over a
// saved "iconUrl".
void DemoPeople::applyOwnChanges(nlohmann::json& person, const StatefulCall& call) {
    const auto saved = call.user.find(kSavedProfileKey);
    if (saved != call.user.end() && saved->is_object()) person.update(*saved);
    const auto userId = person.value("userId", "");
    if (auto avatar = call.changes ? call.changes->avatar(userId) : std::nullopt) {
        person["iconUrl"] = "{homeSite.address}/" + *avatar;
    }
}

void installPeopleState(StatefulAnswers& answers) {
    answers.add("kib.v2.user.get", &userDetail);
    answers.add(kActivities, &activities);
}

}  // namespace demo
