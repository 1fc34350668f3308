/*
 * Answers the member list and the group list of a class from its roster in the data file, with
 * role and validity changes laid over it. Both list hooks build their members through
 * memberRecord, which merges the person, the roster entry and the stored change. updateMember
 * writes those changes to the shared state, so a change sent by one user shows in everyone's next
 * list. The roster is read again for each call and is not modified.
 */
#include "demo/gateway/state/AddressBookState.h"

#include <string>

#include "demo/core/DemoData.h"
#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/DemoPeople.h"

namespace demo {

namespace {

constexpr const char* kStateKey = "addressBook";

// Takes one digit, or a digit after a zero: "06" becomes "6" and picks the sixth title. Other
// codes give an empty string, which updateMember uses as its test for an unknown role.
const char* roleName(const std::string& code) {
    static const char* const kTitles[] = {"班主任", "助教",   "讲师",
                                          "学员",   "主办方", "班主任兼学员"};
    const std::string digits = code.size() == 2 && code[0] == '0' ? code.substr(1) : code;
    if (digits.size() != 1 || digits[0] < '1' || digits[0] > '6') return "";
    return kTitles[digits[0] - '1'];
}

std::string addressBookStateTextAt(const nlohmann::json& list, std::size_t index) {
    if (!list.is_array() || list.size() <= index || !list[index].is_string()) return "";
    return list[index].get<std::string>();
}

// The class's entry of the data file, or null.
nlohmann::json classEntry(const DemoData& data, const std::string& classId) {
    // The entry is returned as a copy, so it outlives the file read here. Callers test is_object()
    // to tell a roster from null.
    const auto file = data.readJson("", "classmembers.json");
    if (file.status != DemoData::Status::found || !file.value.is_object()) return nullptr;
    const auto& classes = file.value.value("classes", nlohmann::json::object());
    return classes.is_object() && classes.contains(classId) ? classes[classId] : nullptr;
}

// This id is also the key of a stored change. rosterEntry splits it at the first dash, so a class
// id must not contain one: "c1001" and "10002" give "c1001-10002".
std::string trainUserIdOf(const std::string& classId, const std::string& userId) {
    return classId + "-" + userId;
}

// The member as the list shows them: the person's record, their place in the class, and what
// was changed for the run.
nlohmann::json memberRecord(const StatefulCall& call, const std::string& classId,
                            const nlohmann::json& entry) {
    const std::string userId = entry.value("userId", "");
    // The order decides who wins: roster values replace the person's own, and a stored change
    // replaces both. An id without a person still gives a member, with just the roster fields.
    nlohmann::json member =
        DemoPeople::person(call.data, userId).value_or(nlohmann::json::object());
    member["userId"] = userId;
    member["trainUserId"] = trainUserIdOf(classId, userId);
    member["roleId"] = entry.value("roleId", "4");
    member["checkStatus"] = entry.value("checkStatus", "0");
    // value() gives an empty object before the first change, so reading a list adds nothing to the
    // shared state.
    const auto& changes = call.shared.value(kStateKey, nlohmann::json::object());
    const auto changed = changes.find(member["trainUserId"].get<std::string>());
    if (changed != changes.end()) member.update(*changed);
    // Derived after the update, so that the title follows a changed role.
    member["roleName"] = roleName(member["roleId"].get<std::string>());
    return member;
}

// [user id, class id, "", page]: every member of the class.
std::optional<ServiceAnswer> memberList(StatefulCall& call) {
    const std::string classId = addressBookStateTextAt(call.payload, 1);
    const auto entry = classEntry(call.data, classId);
    if (!entry.is_object()) return std::nullopt;
    nlohmann::json items = nlohmann::json::array();
    for (const auto& member : entry.value("members", nlohmann::json::array())) {
        items.push_back(memberRecord(call, classId, member));
    }
    // The page asked for is not read: everyone comes on a single page.
    const auto total = static_cast<long long>(items.size());
    return ServiceAnswer::withPayload(
        {{"page",
          {{"page_size", 10000}, {"current_page", 1}, {"total_size", total}, {"total_page", 1}}},
         {"items", items}});
}

// [class id, user id]: the class's groups with their members.
std::optional<ServiceAnswer> memberGroups(StatefulCall& call) {
    const std::string classId = addressBookStateTextAt(call.payload, 0);
    const auto entry = classEntry(call.data, classId);
    if (!entry.is_object()) return std::nullopt;
    const auto members = entry.value("members", nlohmann::json::array());
    nlohmann::json groups = nlohmann::json::array();
    for (const auto& group : entry.value("groups", nlohmann::json::array())) {
        nlohmann::json users = nlohmann::json::array();
        // Members follow the order of the group's ids, and an id the roster lacks is dropped.
        for (const auto& id : group.value("userIds", nlohmann::json::array())) {
            for (const auto& member : members) {
                if (member.value("userId", "") == id)
                    users.push_back(memberRecord(call, classId, member));
            }
        }
        groups.push_back({{"groupId", group.value("groupId", "")},
                          {"groupName", group.value("groupName", "")},
                          {"userInfoVos", users}});
    }
    return ServiceAnswer::withPayload(groups);
}

// The class's roster entry of an enrolment id, or null.
nlohmann::json rosterEntry(const DemoData& data, const std::string& trainUserId) {
    const auto dash = trainUserId.find('-');
    if (dash == std::string::npos) return nullptr;
    const std::string classId = trainUserId.substr(0, dash);
    const auto entry = classEntry(data, classId);
    if (!entry.is_object()) return nullptr;
    for (const auto& member : entry.value("members", nlohmann::json::array())) {
        if (trainUserIdOf(classId, member.value("userId", "")) == trainUserId) return member;
    }
    return nullptr;
}

// [user id, {"id", "role", "checkStatus"}]: keeps the member's new role and validity.
std::optional<ServiceAnswer> updateMember(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 2 || !p[1].is_object()) return std::nullopt;
    const std::string trainUserId = p[1].value("id", "");
    const auto member = rosterEntry(call.data, trainUserId);
    if (!member.is_object()) return std::nullopt;
    // A refused member or an invalid value is answered with false, while an id outside the rosters
    // is left to the data.
    if (member.value("refused", false)) return ServiceAnswer::withPayload(false);
    const std::string role = p[1].value("role", "");
    const std::string status = p[1].value("checkStatus", "");
    if (!*roleName(role) || (status != "0" && status != "1"))
        return ServiceAnswer::withPayload(false);
    auto& changes = call.shared[kStateKey];
    // The last digit alone is stored, so "06" is kept as "6". The whole entry is replaced, which
    // means a new change never mixes with an older one.
    changes[trainUserId] = {{"roleId", role.substr(role.size() - 1)}, {"checkStatus", status}};
    return ServiceAnswer::withPayload(true);
}

}  // namespace

void installAddressBookState(StatefulAnswers& answers) {
    answers.add("kib.user.listbyuseridandtrainid", &memberList);
    answers.add("kib.usergroup.usergrouplist", &memberGroups);
    answers.add("kib.user.updatetrainuserinfo", &updateMember);
}

}  // namespace demo
