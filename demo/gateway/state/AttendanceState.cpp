/*
 * Runs the sign-in of the roster class: starting a period, signing trainees in by code, by scan or
 * in batches, and reporting the results by day, by period and by trainee. The hooks meet in one
 * record per class, day and period, held in the shared state and reached through periodOf. start
 * gives that record its code, the sign-in and batch hooks write statuses into it, and the listings
 * count or filter those statuses. Sign-in by code needs a started period; scans and batches do
 * not.
 */
#include "demo/gateway/state/AttendanceState.h"

#include <cmath>
#include <cstdio>

#include "demo/gateway/Envelope.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo {

namespace {

using json = nlohmann::json;

// Below this key the shared state nests class id, "days", day number and period number. A period
// holds "code", "start" and "stop" once started, and "statuses" by user id.
constexpr const char* kKey = "attendance";
// Seconds, like the two constants below, while payloads carry milliseconds; hence the factors of
// 1000 further down.
constexpr long long kZoneOffset = 8 * 3600;
constexpr long long kDay = 24 * 3600;
constexpr long long kSignLength = 3600;

struct Trainee {
    const char* id;
    const char* name;
};

// Totals, shares and the trainee listing run over this table. A status stored for an id outside it
// is kept but counts in none of them.
const Trainee kRoster[] = {{"10001", "陈晓"},
                           {"10002", "李明"},
                           {"10004", "王芳"},
                           {"10005", "王军"},
                           {"10007", "陈晓燕"}};

struct Refusal {
    const char* id;
    long long code;
    const char* message;
};

// Consulted for scans only. None of these ids is in the roster, so a refused person does not raise
// the number of people expected to sign.
const Refusal kRefusals[] = {{"10008", 96111, "该学员不是本班学员"},
                             {"10009", 96112, "该学员已退出培训班"},
                             {"10010", 96116, "该学员的报名尚未通过审核"}};

// Takes JSON so that null or a number simply compares unequal. Once it has returned true the value
// is known to be a string, and callers can pass it on as a class id. codeSignIn names the same
// class itself, so another roster class has to be added there too.
bool hasRoster(const json& classId) {
    return classId == "c1003";
}

const Refusal* refusalOf(const std::string& userId) {
    for (const auto& refusal : kRefusals) {
        if (userId == refusal.id) return &refusal;
    }
    return nullptr;
}

// Reads through double, so a moment written as 1.7e12 works like the plain integer; current
// millisecond values are small enough to stay exact. A missing or non-numeric element gives the
// fallback.
long long numberAt(const json& payload, std::size_t index, long long fallback = 0) {
    if (!payload.is_array() || payload.size() <= index || !payload[index].is_number())
        return fallback;
    return static_cast<long long>(payload[index].get<double>());
}

std::string text(const json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The day of a moment in milliseconds, as the demo's zone counts days.
long long dayOf(long long milliseconds) {
    const long long seconds = milliseconds / 1000 + kZoneOffset;
    // Division truncates toward zero, so negative seconds are shifted first to round down: -1
    // gives day -1, not 0. For 1700000000000 ms the local seconds are 1700028800, which is day
    // 19676.
    return (seconds >= 0 ? seconds : seconds - kDay + 1) / kDay;
}

long long startOfDay(long long day) {
    // The inverse of dayOf for a day's first moment: day 19676 gives 1699977600000.
    return (day * kDay - kZoneOffset) * 1000;
}

// Creates what it does not find, and replaces a value of another type. So merely asking about a
// period adds an empty record for it, and its day then appears in the day listings. The returned
// reference stays valid while other keys are added beside it.
json& objectAt(json& parent, const std::string& key) {
    auto& value = parent[key];
    if (!value.is_object()) value = json::object();
    return value;
}

json& daysOf(StatefulCall& call, const std::string& classId) {
    return objectAt(objectAt(objectAt(call.shared, kKey), classId), "days");
}

json& periodOf(StatefulCall& call, const std::string& classId, long long day, long long period) {
    return objectAt(objectAt(daysOf(call, classId), std::to_string(day)), std::to_string(period));
}

// A trainee without an entry reads as 0, the same as one whose status was set back to 0; both
// count as not signed.
long long statusOf(const json& period, const std::string& userId) {
    const auto statuses = period.find("statuses");
    if (statuses == period.end() || !statuses->is_object()) return 0;
    const auto found = statuses->find(userId);
    return found != statuses->end() && found->is_number() ? found->get<long long>() : 0;
}

void setStatus(json& period, const std::string& userId, long long status) {
    objectAt(period, "statuses")[userId] = status;
}

// The presence of the code is the only mark of a started period. Test this before reading
// period["code"]: on a record that can be changed, the read would insert a null code and make the
// period look started.
bool started(const json& period) {
    return period.contains("code");
}

std::size_t notSigned(const json& period) {
    std::size_t count = 0;
    for (const auto& trainee : kRoster) count += statusOf(period, trainee.id) == 0 ? 1 : 0;
    return count;
}

json signUpOf(const json& period) {
    json answer = {{"notSignPeople", notSigned(period)},
                   {"shouldSignPeople", std::size(kRoster)},
                   {"signStartTime", period.value("start", 0LL)},
                   {"signStopTime", period.value("stop", 0LL)}};
    // Before the start the answer has no "code" at all, and both times are 0.
    if (started(period)) answer["code"] = period["code"];
    return answer;
}

// The class's code: four digits of its own, the same in every period it is started, so a walk
// written down once types the code the page shows.
std::string codeFor(const std::string& classId) {
    // A hash of the id's bytes, where unsigned overflow wraps by definition. The remainder lies in
    // 0 to 8999, so adding 1000 gives 1000 to 9999: four digits without a leading zero, which fit
    // the buffer with their terminator.
    unsigned long long mix = 1469598103934665603ULL;
    for (char c : classId) mix = (mix ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    char code[8];
    std::snprintf(code, sizeof code, "%04llu", 1000 + mix % 9000);
    return code;
}

// [class id, now, period]: the period the call asks about; nothing for a class without roster.
json* askedPeriod(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.empty() || !hasRoster(p[0])) return nullptr;
    // A missing time reads as 0 and so means the day of the epoch; a missing period means period
    // 0.
    return &periodOf(call, p[0], dayOf(numberAt(p, 1)), numberAt(p, 2));
}

std::optional<ServiceAnswer> check(StatefulCall& call) {
    auto* period = askedPeriod(call);
    if (!period) return std::nullopt;
    return ServiceAnswer::withPayload(signUpOf(*period));
}

std::optional<ServiceAnswer> start(StatefulCall& call) {
    auto* period = askedPeriod(call);
    if (!period) return std::nullopt;
    // A second start of the same period changes nothing and answers with the first code and times,
    // so a code already handed out keeps working. The stop lies 3600000 ms after the start.
    if (!started(*period)) {
        const long long now = numberAt(call.payload, 1);
        (*period)["code"] = codeFor(text(call.payload[0]));
        (*period)["start"] = now;
        (*period)["stop"] = now + kSignLength * 1000;
    }
    return ServiceAnswer::withPayload(signUpOf(*period));
}

// [user id, class id, now, period, code]: true once per period, false after that.
std::optional<ServiceAnswer> traineeSignIn(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 5 || !hasRoster(p[1])) return std::nullopt;
    auto& period = periodOf(call, p[1], dayOf(numberAt(p, 2)), numberAt(p, 3));
    if (!started(period)) return ServiceAnswer::failure(20003, "本时段签到尚未发起");
    // Both sides are compared as JSON, so a code sent as a number does not match the stored
    // string. A wrong code is reported even to someone who has already signed.
    if (period["code"] != p[4]) return ServiceAnswer::failure(20002, "签到码错误");
    const std::string userId = text(p[0]);
    // Any status other than 0 counts as signed, including one set by a scan or a batch, and is not
    // overwritten here.
    if (statusOf(period, userId) != 0) return ServiceAnswer::withPayload(false);
    setStatus(period, userId, 3);
    return ServiceAnswer::withPayload(true);
}

// The running period of the demo's clock in a roster class.
json& periodNow(StatefulCall& call, const std::string& classId) {
    const auto seconds = static_cast<long long>(std::floor(call.now));
    // The second remainder keeps the time of day within 0 to 86399 for a clock before the epoch as
    // well: -1200 becomes 85200. A clock of 1700000000 gives 22400, a little after six in the
    // morning, and so period 0.
    const long long local = ((seconds + kZoneOffset) % kDay + kDay) % kDay;
    const long long period = local > 0 && local < 12 * 3600           ? 0
                             : local > 12 * 3600 && local < 18 * 3600 ? 1
                                                                      : 2;
    return periodOf(call, classId, dayOf(seconds * 1000), period);
}

// [user id, class id]: the running code of a roster class, when started.
std::optional<ServiceAnswer> code(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 2 || !hasRoster(p[1])) return std::nullopt;
    // Bound as const, so the code can only be read; the test below must come first, as a const
    // read needs the key to exist.
    const auto& period = periodNow(call, p[1]);
    if (!started(period)) return ServiceAnswer::withPayload(json::array());
    return ServiceAnswer::withPayload(json::array({period["code"]}));
}

// [user id, code]: the first-generation sign-in, into the roster class whose running code it is.
std::optional<ServiceAnswer> codeSignIn(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 2) return std::nullopt;
    auto& period = periodNow(call, "c1003");
    // A code that does not match is not a failure here: the call is left to the other answers.
    // Unlike traineeSignIn, a repeated sign-in succeeds again.
    if (!started(period) || period["code"] != p[1]) return std::nullopt;
    setStatus(period, text(p[0]), 3);
    return ServiceAnswer::withPayload("success");
}

// One scan record {"userId", "trainId", "date", "time"}: signed in, unless refused.
std::optional<ServiceAnswer> signScan(StatefulCall& call, const json& record) {
    if (!record.is_object()) return std::nullopt;
    const std::string userId = text(record.value("userId", json()));
    // Checked before the class, so a refused person gets their failure whatever class the record
    // names.
    if (const auto* refusal = refusalOf(userId))
        return ServiceAnswer::failure(refusal->code, refusal->message);
    const json classId = record.value("trainId", json());
    if (!hasRoster(classId)) return std::nullopt;
    // A record without a numeric date falls on the day of the epoch, and one without a numeric
    // time in period 0.
    const long long date = record.value("date", json()).is_number()
                               ? static_cast<long long>(record["date"].get<double>())
                               : 0;
    const long long time =
        record.value("time", json()).is_number() ? record["time"].get<long long>() : 0;
    setStatus(periodOf(call, classId, dayOf(date), time), userId, 3);
    return ServiceAnswer::withPayload(true);
}

const json& scanRecords(const json& payload) {
    // Static because the function returns a reference, which must stay valid after the return when
    // the payload has no records.
    static const json none = json::array();
    if (!payload.is_array() || payload.empty() || !payload[0].is_array()) return none;
    return payload[0];
}

std::optional<ServiceAnswer> scan(StatefulCall& call) {
    const auto& records = scanRecords(call.payload);
    if (records.empty()) return std::nullopt;
    // Just the first record is used; further ones in the list are ignored.
    return signScan(call, records[0]);
}

// A batch keeps the records it can and is taken whole, as the server answers a resend.
std::optional<ServiceAnswer> scanBatch(StatefulCall& call) {
    const auto& records = scanRecords(call.payload);
    bool taken = false;
    // signScan stands on the left so that it runs for each record; with the operands swapped, the
    // first record taken would stop the rest from being stored. A refusal is an answer too, so a
    // batch of nothing but refused people still gets true.
    for (const auto& record : records) taken = signScan(call, record).has_value() || taken;
    if (!taken) return std::nullopt;
    return ServiceAnswer::withPayload(true);
}

// [class id, date, period, [{"userId", "signStatus"}...]]
std::optional<ServiceAnswer> periodBatch(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 4 || !hasRoster(p[0]) || !p[3].is_array()) return std::nullopt;
    auto& period = periodOf(call, p[0], dayOf(numberAt(p, 1)), numberAt(p, 2));
    for (const auto& element : p[3]) {
        // A record without a numeric status is skipped and the rest of the batch still applies.
        // Statuses are stored as sent, so 0 takes a sign-in back.
        if (!element.is_object() || !element.value("signStatus", json()).is_number()) continue;
        setStatus(period, text(element.value("userId", json())), element["signStatus"]);
    }
    return ServiceAnswer::withPayload(true);
}

// [class id, user id, [{"signStatus", "signDate", "time"}...]]
std::optional<ServiceAnswer> traineeBatch(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 3 || !hasRoster(p[0]) || !p[2].is_array()) return std::nullopt;
    for (const auto& element : p[2]) {
        if (!element.is_object() || !element.value("signStatus", json()).is_number() ||
            !element.value("signDate", json()).is_number())
            continue;
        const auto date = static_cast<long long>(element["signDate"].get<double>());
        // Looked up for each record, since one trainee's batch may span several days and periods.
        auto& period = periodOf(call, p[0], dayOf(date), element.value("time", 0LL));
        setStatus(period, text(p[1]), element["signStatus"]);
    }
    return ServiceAnswer::withPayload(true);
}

// The listings send everything at once, so the page number in the payload is not read.
json pageOf(std::size_t total) {
    return {{"page_size", 10000}, {"current_page", 1}, {"total_size", total}, {"total_page", 1}};
}

// A day's moment for its records: the first start of a sign-in that day, so the day reads the
// same in the device's zone as in the demo's; the day's start when none was started.
long long momentOf(const std::string& day, const json& periods) {
    // Zero stands for no start found yet. With starts at 9:00 and 14:00 the day reads 9:00,
    // whichever period is visited first.
    long long moment = 0;
    for (const auto& [period, state] : periods.items()) {
        const long long started = state.value("start", 0LL);
        if (started > 0 && (moment == 0 || started < moment)) moment = started;
    }
    return moment > 0 ? moment : startOfDay(std::stoll(day));
}

// Both tables are indexed by period number, 0 to 2, and their order must match the periods
// periodNow gives.
constexpr const char* kStatusKeys[] = {"amSignStatus", "pmSignStatus", "anSignStatus"};
constexpr const char* kRateKeys[] = {"amSignInfo", "pmSignInfo", "anSignInfo"};

// [user id, class id, page]: the trainee's days, a status for each period that had a sign-in.
std::optional<ServiceAnswer> traineeDays(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 2 || !hasRoster(p[1])) return std::nullopt;
    json items = json::array();
    // Keys are visited in string order, which is oldest day first as long as the day numbers have
    // equally many digits.
    for (const auto& [day, periods] : daysOf(call, p[1]).items()) {
        json item = {{"signDate", momentOf(day, periods)}};
        for (const auto& [period, state] : periods.items()) {
            // The period number comes from a payload and can be anything, so the bound check
            // guards the table. A negative one wraps to a huge index and is left out as well.
            const auto index = std::stoul(period);
            if (index < 3) item[kStatusKeys[index]] = statusOf(state, text(p[0]));
        }
        items.push_back(item);
    }
    return ServiceAnswer::withPayload({{"page", pageOf(items.size())}, {"items", items}});
}

// [class id, page]: the class's days, the share of signed trainees per period.
std::optional<ServiceAnswer> classDays(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.empty() || !hasRoster(p[0])) return std::nullopt;
    json items = json::array();
    for (const auto& [day, periods] : daysOf(call, p[0]).items()) {
        json item = {{"date", momentOf(day, periods)}};
        for (const auto& [period, state] : periods.items()) {
            const auto index = std::stoul(period);
            // With two of the five trainees signed, three are not: 1 - 3/5 is 0.4, shown as "40%".
            // Rounding absorbs the small error of the floating-point subtraction.
            const double signedShare =
                1.0 - static_cast<double>(notSigned(state)) / std::size(kRoster);
            if (index < 3)
                item[kRateKeys[index]] = std::to_string(std::lround(signedShare * 100)) + "%";
        }
        items.push_back(item);
    }
    return ServiceAnswer::withPayload({{"page", pageOf(items.size())}, {"items", items}});
}

// [class id, date or null, period, filter (0 not signed, 1 signed), page]
std::optional<ServiceAnswer> trainees(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 4 || !hasRoster(p[0])) return std::nullopt;
    const long long date =
        p[1].is_number() ? numberAt(p, 1) : static_cast<long long>(std::floor(call.now)) * 1000;
    const auto& period = periodOf(call, p[0], dayOf(date), numberAt(p, 2));
    // Every filter value other than 1 lists those who have not signed.
    const bool wantSigned = numberAt(p, 3) == 1;
    json items = json::array();
    for (const auto& trainee : kRoster) {
        const long long status = statusOf(period, trainee.id);
        if ((status != 0) != wantSigned) continue;
        items.push_back({{"userId", trainee.id},
                         {"userName", trainee.name},
                         {"userIcon", std::string("avatar/") + trainee.id + ".png"},
                         {"signStatus", status}});
    }
    return ServiceAnswer::withPayload({{"page", pageOf(items.size())}, {"items", items}});
}

}  // namespace

// The hooks are plain functions that find their state through the call, so installing them twice
// just replaces each with itself and loses no sign-ins.
void installAttendanceState(StatefulAnswers& answers) {
    answers.add("kib.signup.checksignisstart", &check);
    answers.add("kib.signup.signstartbyadmin", &start);
    answers.add("kib.signup.stusignup", &traineeSignIn);
    answers.add("kib.signup.varicode", &code);
    answers.add("kib.signup.signup", &codeSignIn);
    answers.add("kib.signup.stusignbyadmin", &scan);
    answers.add("kib.signup.stubatchsignbyadmin", &scanBatch);
    answers.add("kib.signup.trainuserbatchsign", &periodBatch);
    answers.add("kib.signup.trainstusignbatch", &traineeBatch);
    answers.add("kib.signup.getstusign", &traineeDays);
    answers.add("kib.signup.gettrainsigninfo", &classDays);
    answers.add("kib.signup.gettrainuserinfo", &trainees);
}

}  // namespace demo
