/*
 * Checks the engine's class, sign-in and mobile-rebinding wrappers against scripted gateway
 * answers. Most of this is a table: five functions build rows, and one test joins them and hands
 * them to runTable(). A row holds a label, the expected service and parameters, the payload to
 * answer with, what the completion should read from it, and a lambda that makes the call. Reader
 * helpers turn models into JSON so that results compare as plain values. SetUp fixes the clock,
 * time zone and password, on which expected parameters depend. Three further tests cover the
 * analytics event of a trainee's sign-in.
 */
#include "app/enrolment/model/WyxAdminSignCommit.h"
#include "app/enrolment/model/WyxAdminSignInfos.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "app/enrolment/model/WyxAdminUserInfos.h"
#include "app/enrolment/model/WyxStuSignUps.h"
#include "app/gateway/model/KibPage.h"
#include "app/support/WrapperTable.h"
#include "app/training/model/KibClassList.h"
#include "app/training/model/KibTrain.h"
#include "app/training/model/KibTrainDetail.h"
#include "platform/foundation/TimeZone.h"
#include "platform/services/AnalyticsClient.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using Got = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;
using Payload = KibHTTPEngine::Payload;

// 2026-12-15 09:30:25.750 in Beijing: a morning, with a fraction of a second to drop.
constexpr double kMorning = 1797298225.75;
// The same moment in the milliseconds that are sent, with the fraction cut: 1797298225.75 becomes
// 1797298225000, not 1797298225750.
constexpr long long kNow = 1797298225000;
// 11:59:59.500 in Beijing, half a second before the afternoon.
constexpr double kJustBeforeNoon = 1797307199.5;
// The user the table's fixture signs in.
constexpr const char* kSignedIn = "10001";

std::shared_ptr<KibPage> pageOf(int size) {
    return makeModel<KibPage>(json{{"page_size", size}, {"current_page", 1}});
}
// The page as it is expected in a request. pageOf() gives no total_size, yet the field is sent, as
// null.
json pageSent(int size) {
    return {{"page_size", size}, {"current_page", 1}, {"total_size", nullptr}};
}

// Keeps a missing payload apart from a JSON null. A null pointer reads as "<no payload>", while a
// payload that holds null reads as null, which is what the single QR scan row expects.
json payloadRead(const Payload& payload) {
    return payload ? *payload : json("<no payload>");
}

template <class List>
json itemsRead(const std::shared_ptr<List>& list) {
    // A null list, a list without items and an empty list all read as [], so a row can't tell them
    // apart.
    json read = json::array();
    if (!list || !list->items()) return read;
    for (const auto& item : *list->items()) read.push_back(item->dictionary());
    return read;
}

// What the day pages show of a day record: its date and its rows.
template <class List>
json daysRead(const std::shared_ptr<List>& list) {
    json read = json::array();
    if (!list || !list->items()) return read;
    for (const auto& day : *list->items()) {
        // Keys and values run in parallel, the first period going with the first value. A day
        // without a date is marked, not dropped, so it would show up in the comparison.
        read.push_back({day->stringDate().value_or("<no date>"), day->getKeys(), day->getValues()});
    }
    return read;
}

// A count that is null or absent in the answer reads as 0: {"code": "7350", "notSignPeople": null}
// gives {"7350", 0, 0}.
json signUpRead(const std::shared_ptr<WyxAdminSignUp>& s) {
    return {s->code(), s->notSignPeople(), s->shouldSignPeople()};
}

// Both trainees have a name, and the second an icon, which must not be sent: the batch sign row
// expects just userId and signStatus for each.
std::vector<std::shared_ptr<WyxAdminUserInfo>> markedTrainees() {
    auto first = makeModel<WyxAdminUserInfo>(
        json{{"userId", "10002"}, {"userName", "李娜"}, {"signStatus", 1}});
    auto second = makeModel<WyxAdminUserInfo>(
        json{{"userId", "10005"}, {"userName", "王军"}, {"userIcon", "a.png"}, {"signStatus", 2}});
    return {first, second};
}

// The scans are stamped 07:13:20 and 12:46:40 in Beijing, while the test clock stands at 09:30:25.
// The batch row can therefore show that a queued scan keeps its own date and time.
std::vector<std::shared_ptr<WyxAdminSignCommit>> queuedScans() {
    auto first = makeModel<WyxAdminSignCommit>(
        json{{"userId", "10002"}, {"trainId", "c1001"}, {"date", 1797290000000}, {"time", 0}});
    auto second = makeModel<WyxAdminSignCommit>(
        json{{"userId", "10005"}, {"trainId", "c1001"}, {"date", 1797310000000}, {"time", 1}});
    return {first, second};
}

// Handed to the wrapper as ready-made JSON and expected in the request unchanged.
const json kDayBatch = {{{"signStatus", 2}, {"signDate", 1765843200000}, {"time", 1}}};

class AttendanceWrappersTest : public WrapperTableTest {
  protected:
    // Zone and clock are set before the base SetUp, so that whatever it does already sees them.
    // The password comes last, on the user the base has signed in. Its ':' and '&' show that the
    // bind wrapper passes it on without escaping.
    void SetUp() override {
        platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600));
        clock()->set(kMorning);
        WrapperTableTest::SetUp();
        UserDefault::sharedUser()->setPassword(std::string("Pa55:word&"));
    }
    void TearDown() override {
        WrapperTableTest::TearDown();
        // The device zone is shared by the whole process, so it must not stay on Beijing time for
        // later tests.
        platform::TimeZone::setDevice(platform::TimeZone::gmt());
    }
    static Engine& e() { return *KibHTTPEngine::sharedEngine(); }
};

// The first record lacks the afternoon and the second has nothing else. A period that is absent is
// skipped, while a status of 0 is kept, so the first day reads as morning 0 and evening 3. The 999
// extra milliseconds in its date make no difference to the day shown.
const json kDays = {{"page", {{"current_page", 1}}},
                    {"items",
                     {{{"anSignStatus", 3}, {"signDate", 1765843200999}, {"amSignStatus", 0}},
                      {{"signDate", 1765929600000}, {"pmSignStatus", 2}}}}};
const json kDaysRead = {{"12月16号", {"上午", "晚上"}, {0, 3}}, {"12月17号", {"下午"}, {2}}};

// Optional strings that are not given are sent as "", as with the second argument in the first row
// and the class id in the last.
std::vector<WrapperRow> classRows() {
    return {
        {"revise_getClassListWithStatus",
         "60001",
         "kib.class.list",
         {kSignedIn, "1", "", pageSent(20)},
         {{"items", {{{"class_id", "c1002"}, {"class_name", "安全生产专题培训班"}}}}},
         {{{"class_id", "c1002"}, {"class_name", "安全生产专题培训班"}}},
         "Get class list failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.revise_getClassListWithStatus(
                 "1", std::nullopt, pageOf(20),
                 reading<std::shared_ptr<KibClassList>>(
                     got,
                     [](auto& list) {
                         json read = json::array();
                         for (auto& c : *list->items()) {
                             read.push_back(
                                 {{"class_id", c->class_id()}, {"class_name", c->class_name()}});
                         }
                         return read;
                     }),
                 error);
         }},
        {"revise_getClassExtroInfoWithClassId",
         "60001",
         "kib.extra.getextrainfo",
         {"c1001", kSignedIn},
         {{"trainingName", "新任干部培训班"}, {"trainPeopleNumber", 50}},
         {"新任干部培训班", 50},
         "Get train detail failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.revise_getClassExtroInfoWithClassId(
                 "c1001",
                 reading<std::shared_ptr<KibTrainDetail>>(
                     got,
                     [](auto& d) {
                         // The number of people stays a number here, whereas userTotal in the next
                         // row goes in as 36 and reads as "36".
                         return json{d->trainingName(), d->trainPeopleNumber()};
                     }),
                 error);
         }},
        {"revise_getClassInfoWithClassId (no class)",
         "60001",
         "kib.class.new_classinfo",
         {kSignedIn, ""},
         {{"trainName", "安全生产专题培训班"}, {"userTotal", 36}},
         {"安全生产专题培训班", "36"},
         "Get class detail failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.revise_getClassInfoWithClassId(
                 std::nullopt,
                 reading<std::shared_ptr<KibTrain>>(got,
                                                    [](auto& t) {
                                                        return json{t->trainName(), t->userTotal()};
                                                    }),
                 error);
         }},
    };
}

// Role ids of one character gain a leading zero; longer ones and none stay as they are.
std::vector<WrapperRow> memberRows() {
    struct Case {
        std::optional<std::string> role;
        const char* sent;
    };
    std::vector<WrapperRow> rows;
    for (const auto& c : {Case{"3", "03"}, Case{"12", "12"}, Case{std::nullopt, ""}}) {
        // The lambda takes a copy of the role because it runs after the loop has ended, when c no
        // longer exists.
        rows.push_back({"revise_updateUserWithtrainUserId",
                        "60001",
                        "kib.user.updatetrainuserinfo",
                        {kSignedIn, {{"id", "tu-2207"}, {"role", c.sent}, {"checkStatus", "1"}}},
                        true,
                        true,
                        "update user failed with error:%@",
                        [role = c.role](Engine& e, Got got, Error error) {
                            return e.revise_updateUserWithtrainUserId(
                                "tu-2207", role, "1", reading<Payload>(got, payloadRead), error);
                        }});
    }
    return rows;
}

std::vector<WrapperRow> traineeRows() {
    return {
        {"revise_stuSignUpWithCode (no trainee: the signed-in user)",
         "60001",
         "kib.signup.stusignup",
         {kSignedIn, "c1001", kNow, 0, "4821"},
         true,
         true,
         "stu sign up error:%@",
         [](Engine& e, Got got, Error error) {
             // The order of arguments is not the order in the request: the call takes code, class
             // and trainee, and the request has trainee, class, time, period and code. With no
             // trainee given, the signed-in user's id fills the first place.
             return e.revise_stuSignUpWithCode("4821", "c1001", std::nullopt,
                                               reading<Payload>(got, payloadRead), error);
         }},
        {"revise_stuSignUpWithCode (trainee given, nothing else)",
         "60001",
         "kib.signup.stusignup",
         {"10008", "", kNow, 0, ""},
         false,
         false,
         "stu sign up error:%@",
         [](Engine& e, Got got, Error error) {
             // With only a trainee given, class and code are sent as "". A payload of false is
             // still a successful reply and goes to the completion, not to the error block.
             return e.revise_stuSignUpWithCode(std::nullopt, std::nullopt, "10008",
                                               reading<Payload>(got, payloadRead), error);
         }},
        {"revise_stuSignUpDetailWithClassId",
         "60001",
         "kib.signup.getstusign",
         {kSignedIn, "c1001", pageSent(1000)},
         kDays,
         kDaysRead,
         "stu sign up detail error:%@",
         [](Engine& e, Got got, Error error) {
             // This wrapper fills in the signed-in user; the next one asks the same service about
             // a trainee named by the caller.
             return e.revise_stuSignUpDetailWithClassId(
                 "c1001", pageOf(1000),
                 reading<std::shared_ptr<WyxStuSignUps>>(got, daysRead<WyxStuSignUps>), error);
         }},
        {"revise_adminPersonalSignStatusWithClassId (trainee first)",
         "60001",
         "kib.signup.getstusign",
         {"10005", "c1001", pageSent(20)},
         kDays,
         kDaysRead,
         "admin personal sign status error:%@",
         [](Engine& e, Got got, Error error) {
             // The call names the class first, the request the trainee first. Both are strings, so
             // a swap would compile and only the expected parameters would catch it.
             return e.revise_adminPersonalSignStatusWithClassId(
                 "c1001", "10005", pageOf(20),
                 reading<std::shared_ptr<WyxStuSignUps>>(got, daysRead<WyxStuSignUps>), error);
         }},
        {"revise_adminPersonalBatchSignWithClassId (class first)",
         "60001",
         "kib.signup.trainstusignbatch",
         {"c1001", "10005", kDayBatch},
         true,
         true,
         "admin user  batch sign up error:%@",
         [](Engine& e, Got got, Error error) {
             // Takes class and trainee in the same order as the wrapper above, but this service
             // expects the class first in the request too.
             return e.revise_adminPersonalBatchSignWithClassId(
                 "c1001", "10005", kDayBatch, reading<Payload>(got, payloadRead), error);
         }},
    };
}

std::vector<WrapperRow> adminRows() {
    // The sign-in runs from 09:00 to 10:00 in Beijing, around the test clock's 09:30:25.
    const json running = {{"code", "4821"},
                          {"signStartTime", 1797296400000},
                          {"signStopTime", 1797300000000},
                          {"notSignPeople", 6},
                          {"shouldSignPeople", 48}};
    // Of these texts the percentages are shown, "0%" included, while "1" and "" are skipped. The
    // first day therefore keeps just its morning; the second has afternoon and evening, in that
    // order.
    const json classDays = {
        {"page", {{"current_page", 1}}},
        {"items",
         {{{"date", 1765756800000}, {"amSignInfo", "95%"}, {"pmSignInfo", "1"}, {"anSignInfo", ""}},
          {{"date", 1765843200000}, {"pmSignInfo", "0%"}, {"anSignInfo", "100%"}}}}};
    // The answer has a name and an icon too, but itemsRead() goes through dictionary(), which is
    // expected to give back userId and signStatus alone.
    const json trainees = {
        {"page", {{"page_size", 10000}}},
        {"items",
         {{{"userId", "10002"}, {"userName", "李娜"}, {"userIcon", "a.png"}, {"signStatus", 0}}}}};
    return {
        {"revise_adminCheckSignUpStatusWithClassId",
         "60001",
         "kib.signup.checksignisstart",
         {"c1001", kNow, 0},
         running,
         {"4821", 6, 48},
         "admin check sign up error:%@",
         [](Engine& e, Got got, Error error) {
             return e.revise_adminCheckSignUpStatusWithClassId(
                 "c1001", reading<std::shared_ptr<WyxAdminSignUp>>(got, signUpRead), error);
         }},
        {"revise_adminStartSignUpWithClassId (counts null)",
         "60001",
         "kib.signup.signstartbyadmin",
         {"", kNow, 0},
         {{"code", "7350"}, {"notSignPeople", nullptr}},
         {"7350", 0, 0},
         "admin start sign up error:%@",
         [](Engine& e, Got got, Error error) {
             return e.revise_adminStartSignUpWithClassId(
                 std::nullopt, reading<std::shared_ptr<WyxAdminSignUp>>(got, signUpRead), error);
         }},
        {"revise_adminSignDetailInfoWithClsssId",
         "60001",
         "kib.signup.gettrainsigninfo",
         {"c1001", pageSent(20)},
         classDays,
         {{"12月15号", {"上午"}, {"95%"}}, {"12月16号", {"下午", "晚上"}, {"0%", "100%"}}},
         "admin detail sign up error:%@",
         [](Engine& e, Got got, Error error) {
             return e.revise_adminSignDetailInfoWithClsssId(
                 "c1001", pageOf(20),
                 reading<std::shared_ptr<WyxAdminSignInfos>>(got, daysRead<WyxAdminSignInfos>),
                 error);
         }},
        {"revise_adminGetTrainUserInfoWithClassId (no date: null)",
         "60001",
         "kib.signup.gettrainuserinfo",
         {"c1001", nullptr, 1, 0, pageSent(10000)},
         trainees,
         {{{"userId", "10002"}, {"signStatus", 0}}},
         "admin user info sign up error:%@",
         [](Engine& e, Got got, Error error) {
             // A missing date is sent as null, unlike a missing string, which becomes "". The page
             // comes second in the call but last in the request, after the date and the two
             // numbers.
             return e.revise_adminGetTrainUserInfoWithClassId(
                 "c1001", pageOf(10000), nullptr, 1, 0,
                 reading<std::shared_ptr<WyxAdminUserInfos>>(got, itemsRead<WyxAdminUserInfos>),
                 error);
         }},
        {"revise_adminBatchSignWithClassId",
         "60001",
         "kib.signup.trainuserbatchsign",
         {"c1001",
          1765843200000,
          2,
          {{{"userId", "10002"}, {"signStatus", 1}}, {{"userId", "10005"}, {"signStatus", 2}}}},
         true,
         true,
         "admin user batch sign up error:%@",
         [](Engine& e, Got got, Error error) {
             // The date is sent as the caller gave it, here 08:00 on 16 December 2025 in Beijing,
             // and is not taken from the clock.
             return e.revise_adminBatchSignWithClassId("c1001", 1765843200000, 2, markedTrainees(),
                                                       reading<Payload>(got, payloadRead), error);
         }},
        {"revise_adminBatchSignWithClassId (no date: null)",
         "60001",
         "kib.signup.trainuserbatchsign",
         {"c1001", nullptr, 0, json::array()},
         true,
         true,
         "admin user batch sign up error:%@",
         [](Engine& e, Got got, Error error) {
             // A call without trainees still makes a request, with [] as its last parameter.
             return e.revise_adminBatchSignWithClassId("c1001", nullptr, 0, {},
                                                       reading<Payload>(got, payloadRead), error);
         }},
        {"revise_adminSingleQRScanWithClassId",
         "60001",
         "kib.signup.stusignbyadmin",
         {{{{"time", 0}, {"userId", "10002"}, {"date", kNow}, {"trainId", "c1001"}}}},
         nullptr,
         nullptr,
         "admin single qr code sign up error:%@",
         [](Engine& e, Got got, Error error) {
             // The wrapper stamps a single scan itself, with the clock's time in whole seconds and
             // the period 0 that goes with the morning. The reply's null payload has to reach the
             // completion as a payload.
             return e.revise_adminSingleQRScanWithClassId(
                 "c1001", "10002", reading<Payload>(got, payloadRead), error);
         }},
        {"revise_adminBatchQRScanWithBatch",
         "60001",
         "kib.signup.stubatchsignbyadmin",
         {{{{"userId", "10002"}, {"trainId", "c1001"}, {"date", 1797290000000}, {"time", 0}},
           {{"userId", "10005"}, {"trainId", "c1001"}, {"date", 1797310000000}, {"time", 1}}}},
         true,
         true,
         "admin batch qr code sign up error:%@",
         [](Engine& e, Got got, Error error) {
             // Each scan brings its own class, date and time, so the call takes none of them.
             return e.revise_adminBatchQRScanWithBatch(queuedScans(),
                                                       reading<Payload>(got, payloadRead), error);
         }},
        {"revise_adminBatchQRScanWithBatch (empty queue)", "60001",
         "kib.signup.stubatchsignbyadmin", json::array({json::array()}), true, true,
         "admin batch qr code sign up error:%@",
         [](Engine& e, Got got, Error error) {
             // An empty queue is sent as an empty list; the wrapper does not skip the request.
             return e.revise_adminBatchQRScanWithBatch({}, reading<Payload>(got, payloadRead),
                                                       error);
         }},
    };
}

std::vector<WrapperRow> rebindingRows() {
    // These rows give no error text, where the rows of the other families give a format string.
    // The last two also expect "1" in the second field instead of "60001".
    return {
        {"revise_editMobileValidateWithIdentity",
         "60001",
         "kib.user.validationmobile",
         {"8a5c2e7f0b", "386104"},
         true,
         true,
         nullptr,
         [](Engine& e, Got got, Error error) {
             return e.revise_editMobileValidateWithIdentity(
                 "8a5c2e7f0b", "386104", reading<Payload>(got, payloadRead), error);
         }},
        {"revise_editMobileCleanCertificationWithIdentity",
         "1",
         "user.cleancertificateexceptuid",
         {"velmar", kSignedIn, "13912345678", "3"},
         true,
         true,
         nullptr,
         [](Engine& e, Got got, Error error) {
             // Number then type here, but type then number in the bind call below, and each
             // request keeps the order of its own call. Check both when changing either, since the
             // compiler can't tell the two strings apart.
             return e.revise_editMobileCleanCertificationWithIdentity(
                 "13912345678", "3", reading<Payload>(got, payloadRead), error);
         }},
        {"revise_editMobileBindWithType",
         "1",
         "user.certificatebind",
         {"velmar", "velmar", kSignedIn, "3", "13912345678", "Pa55:word&"},
         {{"result", "SUCCESS"}},
         {{"result", "SUCCESS"}},
         nullptr,
         [](Engine& e, Got got, Error error) {
             // The caller gives neither user nor password: the wrapper adds the signed-in user's
             // id and the password set in SetUp.
             return e.revise_editMobileBindWithType("3", "13912345678",
                                                    reading<Payload>(got, payloadRead), error);
         }},
    };
}

TEST_F(AttendanceWrappersTest, EachWrapperSendsItsPayloadAndReadsItsReply) {
    std::vector<WrapperRow> rows;
    for (auto family : {classRows, memberRows, traineeRows, adminRows, rebindingRows}) {
        // Held in a variable because both iterators below must come from the same vector, and each
        // call of family() builds a new one.
        auto more = family();
        rows.insert(rows.end(), more.begin(), more.end());
    }
    runTable(rows);
}

// The period is settled when the call is made, not when the reply arrives. The call goes out just
// before noon and the reply is handled just after it, so the two readings would differ.
TEST_F(AttendanceWrappersTest, TraineeSignInReportsThePeriodItWasMadeIn) {
    clock()->set(kJustBeforeNoon);
    gateway().answers().set("kib.signup.stusignup", demo::ServiceAnswer::withPayload(true));
    std::vector<std::string> order;
    e().revise_stuSignUpWithCode(
        "4821", "c1001", std::nullopt,
        [&](const Payload&) {
            // Counts the events already logged when the page hears of the success. One event here
            // means that logging comes before the completion.
            auto events = platform::AnalyticsClient::shared().eventsNamed("iOS_SignIn");
            order.push_back("page after " + std::to_string(events.size()) + " event");
        },
        nullptr);
    // Moves the clock to 12:00:00.5 before settle() lets the reply through. Reading the period on
    // success would now give the afternoon.
    clock()->advance(1.0);
    settle();
    auto sent = lastSent("kib.signup.stusignup");
    // The half second is cut, not rounded: rounding up would give 1797307200000, which is noon and
    // no longer matches the morning period.
    EXPECT_EQ(sent[2], 1797307199000);
    EXPECT_EQ(sent[3], 0);
    auto events = platform::AnalyticsClient::shared().eventsNamed("iOS_SignIn");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].attributes, (std::map<std::string, std::string>{{"签到时间段", "上午"}}));
    EXPECT_EQ(order, std::vector<std::string>{"page after 1 event"});
}

TEST_F(AttendanceWrappersTest, ASignInWithoutACompletionStillReportsItsEvent) {
    gateway().answers().set("kib.signup.stusignup", demo::ServiceAnswer::withPayload(true));
    // With both blocks null the wrapper has nobody to tell, but it must still handle the success
    // and log the event once.
    e().revise_stuSignUpWithCode("4821", "c1001", std::nullopt, nullptr, nullptr);
    settle();
    EXPECT_EQ(lastSent("kib.signup.stusignup")[4], "4821");
    EXPECT_EQ(platform::AnalyticsClient::shared().eventsNamed("iOS_SignIn").size(), 1u);
}

TEST_F(AttendanceWrappersTest, RefusedSignInLogsNoEvent) {
    gateway().answers().set("kib.signup.stusignup",
                            demo::ServiceAnswer::failure(20010, "签到码错误"));
    bool refused = false;
    e().revise_stuSignUpWithCode("0000", "c1001", std::nullopt, nullptr,
                                 [&](const OrvRequestError&) { refused = true; });
    settle();
    // Shows that the failure did arrive. Without this, the empty event list below could just mean
    // that no reply had been handled yet.
    EXPECT_TRUE(refused);
    EXPECT_TRUE(platform::AnalyticsClient::shared().eventsNamed("iOS_SignIn").empty());
}

}  // namespace
}  // namespace gateway::test
