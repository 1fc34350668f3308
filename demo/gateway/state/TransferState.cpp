/*
 * Keeps the transfer requests of a class, one record per trainee on each of two sides, "pick" and
 * "send", in the shared state, so that what a trainee sends is what the organiser reads. Stored
 * records use one set of field names, and a Side maps them to the wire names of the call being
 * answered. Each hook finds its record through classState and recordOf, which create what is
 * absent, then either changes it or turns it into an answer with ownForm or userForm. Calls about
 * another trainee pass through organiser, which checks the caller first.
 */
#include "demo/gateway/state/TransferState.h"

#include <string>

#include "demo/gateway/StatefulAnswers.h"

namespace demo {
namespace {

using nlohmann::json;

constexpr const char* kTransferStateStateKey = "transfer";
constexpr const char* kDemoClass = "c1001";
// Organiser rights belong to this one user and only for the demo class; in other classes the same
// user is treated as a trainee.
constexpr const char* kOrganiser = "10003";
constexpr const char* kContactName = "刘师傅";
constexpr const char* kContactPhone = "13900002001";
// What the gateway answers a user who may not read or confirm another trainee's request.
constexpr long long kNotOrganiser = 30401;
constexpr const char* kNotOrganiserText = "您不是本班的接送站负责人";

// The wire names of one side. The trainee's own request spells the place with one r, the
// organiser's record of a trainee with two.
struct Side {
    const char* status;
    const char* date;
    const char* transportation;
    // Used both to read a trainee's request and to write it back in ownForm, so the two directions
    // must share this name; userAddr appears only in userForm.
    const char* ownAddr;
    const char* userAddr;
    const char* trips;
    const char* remark;
    const char* acceptDate;
    const char* applyDate;
    const char* contactName;
    const char* contactPhone;
};

// The values are matched to Side's members by position, so a new member needs its value at the
// same place in both tables. Hooks hold references to these two objects and ownForm recognises the
// send side by its address, so they must live as long as the hooks and be passed on by reference,
// not copied.
const Side kPick{"pickStatus",  "arrivalDate",     "transportation",  "arivalAddr",
                 "arrivalAddr", "vehicleTrips",    "remark",          "acceptDate",
                 "applyDate",   "pickContactName", "pickContactPhone"};
const Side kSend{"sendStatus",   "sArrivalDate",    "sTransportation", "sArivalAddr",
                 "sArrivalAddr", "sVehicleTrips",   "sRemark",         "sAcceptDate",
                 "sApplyDate",   "sendContactName", "sendContactPhone"};

// A stored request, one shape for both sides.
json trainee(const char* id, const char* name, const char* status, const char* company,
             const char* phone) {
    // Only the identity and status are set. The travel fields stay absent and reach the wire as
    // null through valueOr.
    return {{"userId", id},
            {"userName", name},
            {"status", status},
            {"company", company},
            {"telephone", phone}};
}

json travelling(json record, long long date, const char* transportation, const char* addr,
                const char* trips) {
    record["date"] = date;
    record["transportation"] = transportation;
    record["addr"] = addr;
    record["trips"] = trips;
    record["remark"] = "";
    return record;
}

// The demo class's days (2026-12-14 to 2026-12-21) at midnight in Beijing, in milliseconds: the
// trainees travel on the first day to it and on the last day home.
constexpr long long kArrivalDay = 1797177600000;
// Seven days after the arrival day: 7 * 24 * 3600000 = 604800000 milliseconds.
constexpr long long kDepartureDay = 1797782400000;
constexpr long long kHourMs = 3600000;

// The demo class's trainees: the README's users, then one of every status, and three whose
// status no list shows; the travelling ones on `day`.
json seedSide(long long day) {
    json side = json::object();
    // Records are keyed by their own "userId", so a second entry with the same id would replace
    // the first. The organiser's list follows the order of these keys, not the order of the lines
    // below.
    const auto add = [&](json record) { side[record["userId"].get<std::string>()] = record; };
    add(trainee("10001", "陈晓", "0", "市供电公司", "13800001001"));
    // Ten hours after midnight on the given day, so 10:00 in Beijing; on the pick side that is
    // 1797177600000 + 36000000 = 1797213600000.
    add(travelling(trainee("10002", "李明", "3", "县供电分公司", "13800001002"), day + 10 * kHourMs,
                   "01", "南站", "G1236"));
    add(trainee("10004", "王芳", "1", "市供电公司", "13800001004"));
    add(travelling(trainee("20001", "张三", "2", "省电力设计院", "13800002001"), day + 9 * kHourMs,
                   "02", "机场T2航站楼", "CA1502"));
    add(travelling(trainee("20002", "Zsolt", "4", "市供电公司", "13800002002"), day + 11 * kHourMs,
                   "03", "长途汽车站", "K101"));
    add(trainee("20003", "Zhang Shan", "0", "县供电分公司", "13800002003"));
    add(trainee("20004", "Li Lei", "5", "培训中心", "13800002004"));
    add(trainee("20005", "LILY", "", "培训中心", "13800002005"));
    add(trainee("20006", "李雷", "9", "培训中心", "13800002006"));
    return side;
}

// The reference leads into the shared state, so changes made through it last beyond the call.
json& classState(StatefulCall& call, const std::string& classId, const char* sideName) {
    auto& transfer = call.shared[kTransferStateStateKey];
    if (!transfer.is_object()) transfer = json::object();
    auto& klass = transfer[classId];
    // Seeding happens only while the class has no object yet. Both sides are filled together at
    // the first access, and later calls find the object and leave the trainees' changes alone.
    // Classes other than the demo class start empty.
    if (!klass.is_object()) {
        klass = json::object();
        if (classId == kDemoClass)
            klass = {{"pick", seedSide(kArrivalDay)}, {"send", seedSide(kDepartureDay)}};
    }
    auto& side = klass[sideName];
    if (!side.is_object()) side = json::object();
    return side;
}

std::string transferStateTextAt(const json& payload, std::size_t index) {
    if (!payload.is_array() || payload.size() <= index || !payload[index].is_string()) return "";
    return payload[index].get<std::string>();
}

// An absent value becomes null instead of dropping its key, so the answers have the same keys for
// every record.
json valueOr(const json& record, const char* key) {
    return record.contains(key) ? record[key] : json();
}

// The trainee's own request as "kib.pick.pickinfo" / "kib.pick.sendinfo" give it.
json ownForm(const json& record, const Side& side, const std::string& classId) {
    // The status goes out under the side's own name, "pickStatus" or "sendStatus", and a record
    // without one reads as "0".
    json out = {{side.status, record.value("status", "0")},
                {"userId", valueOr(record, "userId")},
                {"userName", valueOr(record, "userName")},
                {"trainId", classId},
                {"telephone", valueOr(record, "telephone")},
                {side.date, valueOr(record, "date")},
                {side.transportation, valueOr(record, "transportation")},
                {side.ownAddr, valueOr(record, "addr")},
                {side.trips, valueOr(record, "trips")},
                {side.remark, valueOr(record, "remark")},
                {side.acceptDate, valueOr(record, "acceptDate")},
                {side.contactName, valueOr(record, "contactName")},
                {side.contactPhone, valueOr(record, "contactPhone")}};
    // The departure values go out on the send side only, although receipt may store them on either
    // side.
    if (&side == &kSend) {
        out["sDepartureTime"] = valueOr(record, "departureTime");
        out["sDepartureAddr"] = valueOr(record, "departureAddr");
    }
    return out;
}

// One trainee's request as the organiser reads it.
json userForm(const json& record, const Side& side) {
    // Unlike in ownForm, the status has the same name, "userStatus", on both sides.
    return {{"userId", valueOr(record, "userId")},
            {"userName", valueOr(record, "userName")},
            {"userStatus", valueOr(record, "status")},
            {"company", valueOr(record, "company")},
            {"telephone", valueOr(record, "telephone")},
            {side.date, valueOr(record, "date")},
            {side.userAddr, valueOr(record, "addr")},
            {side.trips, valueOr(record, "trips")},
            {side.remark, valueOr(record, "remark")},
            {side.applyDate, valueOr(record, "applyDate")}};
}

// A user not yet known to this side gets a stored record with the id as the name and status "0".
// This also happens on a mere read, so a trainee of the demo class who opens the form appears in
// the organiser's list from then on.
json& recordOf(json& side, const std::string& userId) {
    auto& record = side[userId];
    if (!record.is_object()) record = trainee(userId.c_str(), userId.c_str(), "0", "", "");
    return record;
}

bool isOrganiser(const StatefulCall& call, const std::string& classId) {
    return classId == kDemoClass && call.call.userId == kOrganiser;
}

AnswerHook info(const char* sideName, const Side& side) {
    return [sideName, &side](StatefulCall& call) -> std::optional<ServiceAnswer> {
        const auto classId = transferStateTextAt(call.payload, 1);
        auto& state = classState(call, classId, sideName);
        // The same call has two answers. The organiser gets the whole side as "userPSVo" with the
        // fixed status "5", and no record is made for them; anyone else gets their own record.
        if (isOrganiser(call, classId)) {
            json list = json::array();
            for (const auto& [id, record] : state.items()) list.push_back(userForm(record, side));
            return ServiceAnswer::withPayload(
                {{side.status, "5"}, {"trainId", classId}, {"userPSVo", list}});
        }
        return ServiceAnswer::withPayload(
            ownForm(recordOf(state, call.call.userId), side, classId));
    };
}

// An application, change or decline by the trainee: the status it leaves, and the request's
// five values when the call carries them.
AnswerHook request(const char* sideName, const Side& side, const char* status) {
    // The status changes on every call, but the travel values change only when the third element
    // is an object. They are then replaced as a group: a value left out becomes null and does not
    // keep its earlier content. A call without values leaves the earlier trip and "applyDate" in
    // place. The acceptance fields written by receipt are not touched in either case.
    return [sideName, &side, status](StatefulCall& call) -> std::optional<ServiceAnswer> {
        auto& record = recordOf(classState(call, transferStateTextAt(call.payload, 1), sideName),
                                call.call.userId);
        record["status"] = status;
        if (call.payload.is_array() && call.payload.size() > 2 && call.payload[2].is_object()) {
            const auto& values = call.payload[2];
            record["date"] = valueOr(values, side.date);
            record["transportation"] = valueOr(values, side.transportation);
            record["addr"] = valueOr(values, side.ownAddr);
            record["trips"] = valueOr(values, side.trips);
            record["remark"] = valueOr(values, side.remark);
            record["applyDate"] = static_cast<long long>(call.now * 1000);
        }
        return ServiceAnswer::withPayload(nullptr);
    };
}

// The organiser's calls about one trainee: [trainee, class, ...].
template <class Act>
AnswerHook organiser(const char* sideName, Act act) {
    // The check comes before the record is looked up, because the lookup would create one; a
    // refused caller leaves no trace in the state. The action receives the stored record by
    // reference, so what it writes is kept.
    return [sideName, act](StatefulCall& call) -> std::optional<ServiceAnswer> {
        const auto classId = transferStateTextAt(call.payload, 1);
        if (!isOrganiser(call, classId))
            return ServiceAnswer::failure(kNotOrganiser, kNotOrganiserText);
        auto& record =
            recordOf(classState(call, classId, sideName), transferStateTextAt(call.payload, 0));
        return act(call, record);
    };
}

AnswerHook userInfo(const char* sideName, const Side& side) {
    return organiser(sideName, [&side](StatefulCall&, json& record) {
        return ServiceAnswer::withPayload(userForm(record, side));
    });
}

AnswerHook receipt(const char* sideName) {
    return organiser(sideName, [](StatefulCall& call, json& record) {
        // Confirming overwrites whatever status was there, so a request at "3" or "4" goes to "2".
        // The contact is the same for every trainee and both sides.
        record["status"] = "2";
        record["acceptDate"] = static_cast<long long>(call.now * 1000);
        record["contactName"] = kContactName;
        record["contactPhone"] = kContactPhone;
        // The payload is known to be an array here: organiser has already matched its second
        // element to the demo class. Without a third element the earlier departure values stay.
        if (call.payload.size() > 2 && call.payload[2].is_object()) {
            record["departureTime"] = valueOr(call.payload[2], "sDepartureTime");
            record["departureAddr"] = valueOr(call.payload[2], "sDepartureAddr");
        }
        return ServiceAnswer::withPayload(nullptr);
    });
}

}  // namespace

// The last argument of request is the status the call leaves behind. A trainee at "0" who calls
// "kib.pick.applypick" goes to "3", "kib.pick.updatepick" makes it "4", and "kib.pick.receiptpick"
// from the organiser makes it "2". The side name and the Side table of a line must belong
// together, as one picks the stored records and the other their wire names.
void installTransferState(StatefulAnswers& answers) {
    answers.add("kib.pick.pickinfo", info("pick", kPick));
    answers.add("kib.pick.sendinfo", info("send", kSend));
    answers.add("kib.pick.applypick", request("pick", kPick, "3"));
    answers.add("kib.pick.applysend", request("send", kSend, "3"));
    answers.add("kib.pick.updatepick", request("pick", kPick, "4"));
    answers.add("kib.pick.updatesend", request("send", kSend, "4"));
    answers.add("kib.pick.refusepick", request("pick", kPick, "1"));
    answers.add("kib.pick.refusesend", request("send", kSend, "1"));
    answers.add("kib.pick.userpickinfo", userInfo("pick", kPick));
    answers.add("kib.pick.usersendinfo", userInfo("send", kSend));
    answers.add("kib.pick.receiptpick", receipt("pick"));
    answers.add("kib.pick.receiptsend", receipt("send"));
}

}  // namespace demo
