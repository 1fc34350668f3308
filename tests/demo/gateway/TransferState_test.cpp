// The demo's station-transfer state over the wire: the demo class's trainees as the organiser
// sees them, a trainee's own request through apply, change and decline, the organiser-only
// calls, and payloads of the wrong shape answered without harm.
#include <set>

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

using nlohmann::json;

class TransferStateTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
    // Keeps the reply's message code in last and returns the payload, which is null when the reply
    // has none. Each call overwrites last, so a test must check the code before it calls again.
    json payloadOf(const std::string& user, const std::string& service, const std::string& body) {
        auto reply = parsed(call(fetchSessionKey(user), service, body));
        last = reply["header"]["message_code"];
        return reply["body"]["payload"];
    }
    json last;
};

TEST_F(TransferStateTest, TheOrganiserSeesEveryTraineeAndATraineeOnlyTheirOwn) {
    const auto organiser = payloadOf("10003", "kib.pick.pickinfo", R"(["10003","c1001"])");
    EXPECT_EQ(organiser["pickStatus"], "5");
    ASSERT_EQ(organiser["userPSVo"].size(), 9u);
    std::set<std::string> statuses;
    for (const auto& record : organiser["userPSVo"]) statuses.insert(record["userStatus"]);
    // Nine records but eight different statuses, the empty one among them, so exactly one status
    // is shared by two trainees.
    EXPECT_EQ(statuses, (std::set<std::string>{"", "0", "1", "2", "3", "4", "5", "9"}));
    const auto lina = payloadOf("10003", "kib.pick.usersendinfo", R"(["10002","c1001"])");
    // The key of the address depends on the service: usersendinfo answers with sArrivalAddr, while
    // applysend and the trainee's own sendinfo use sArivalAddr. Code that reads or writes these
    // records has to keep the two apart.
    EXPECT_EQ(lina["sArrivalAddr"], "南站");
    EXPECT_FALSE(lina.contains("sArivalAddr"));

    // From here the steps build on each other. The trainee's sendStatus starts at "0", an apply
    // stores the trip, an update moves it to "4" and a refusal to "1", each read back through
    // sendinfo.
    const auto own = payloadOf("10001", "kib.pick.sendinfo", R"(["10001","c1001"])");
    EXPECT_EQ(own["sendStatus"], "0");
    EXPECT_FALSE(own.contains("userPSVo"));
    payloadOf("10001", "kib.pick.applysend",
              R"(["10001","c1001",{"sArrivalDate":1500000000000,"sTransportation":"02",)"
              R"("sArivalAddr":"机场","sRemark":null,"sVehicleTrips":"CA1"}])");
    EXPECT_EQ(payloadOf("10001", "kib.pick.sendinfo", R"(["10001","c1001"])")["sArivalAddr"],
              "机场");
    // An update with no fields in it still counts as a change and moves the status.
    payloadOf("10001", "kib.pick.updatesend", R"(["10001","c1001",{}])");
    EXPECT_EQ(payloadOf("10001", "kib.pick.sendinfo", R"(["10001","c1001"])")["sendStatus"], "4");
    payloadOf("10001", "kib.pick.refusesend", R"(["10001","c1001"])");
    EXPECT_EQ(payloadOf("10001", "kib.pick.sendinfo", R"(["10001","c1001"])")["sendStatus"], "1");
    // Another class starts at nothing asked.
    EXPECT_EQ(payloadOf("10003", "kib.pick.pickinfo", R"(["10003","c9"])")["pickStatus"], "0");
}

// The seeded trainees travel within the demo class's days (2026-12-14 to 2026-12-21 in
// Beijing): to it on the first day, home on the last.
TEST_F(TransferStateTest, TheSeededTripsFallOnTheClassesFirstAndLastDays) {
    // Milliseconds since 1970 for midnight in Beijing, which is 16:00 UTC of the day before. The
    // two days lie seven days apart: 7 * 86400000 = 604800000. Each range below includes its own
    // midnight and excludes the next.
    constexpr long long firstDay = 1797177600000, lastDay = 1797782400000, day = 86400000;
    const auto pick = payloadOf("10003", "kib.pick.userpickinfo", R"(["10002","c1001"])");
    const auto send = payloadOf("10003", "kib.pick.usersendinfo", R"(["10002","c1001"])");
    // These two stop the test early, because reading a missing or textual date as a number below
    // would throw.
    ASSERT_TRUE(pick["arrivalDate"].is_number()) << pick;
    ASSERT_TRUE(send["sArrivalDate"].is_number()) << send;
    EXPECT_GE(pick["arrivalDate"].get<long long>(), firstDay);
    EXPECT_LT(pick["arrivalDate"].get<long long>(), firstDay + day);
    EXPECT_GE(send["sArrivalDate"].get<long long>(), lastDay);
    EXPECT_LT(send["sArrivalDate"].get<long long>(), lastDay + day);
}

TEST_F(TransferStateTest, OnlyTheOrganiserReadsOrConfirmsAndAReceiptKeepsItsAssembly) {
    // The session belongs to 10001 while the body names 10002. A trainee gets 30401 both for
    // confirming another's trip and for reading it.
    payloadOf("10001", "kib.pick.receiptsend", R"(["10002","c1001",{}])");
    EXPECT_EQ(last, 30401);
    payloadOf("10001", "kib.pick.userpickinfo", R"(["10002","c1001"])");
    EXPECT_EQ(last, 30401);
    payloadOf("10003", "kib.pick.receiptsend",
              R"(["10002","c1001",{"sDepartureTime":1500001000000,"sDepartureAddr":"东门"}])");
    EXPECT_EQ(last, 10000);
    // The trainee reads back what the organiser confirmed. The departure time and place come from
    // the receipt's body; the contact name and the accept date were not in it, so the demo's state
    // supplies them.
    const auto own = payloadOf("10002", "kib.pick.sendinfo", R"(["10002","c1001"])");
    EXPECT_EQ(own["sendStatus"], "2");
    EXPECT_EQ(own["sDepartureAddr"], "东门");
    EXPECT_EQ(own["sDepartureTime"], 1500001000000);
    EXPECT_EQ(own["sendContactName"], "刘师傅");
    EXPECT_TRUE(own["sAcceptDate"].is_number());
}

TEST_F(TransferStateTest, PayloadsOfTheWrongShapeAreAnsweredWithoutHarm) {
    // An object, a bare number, an empty list, numbers in place of ids, and good ids with a number
    // where the details belong. Both the apply and the read answer each of them with the normal
    // code 10000.
    for (const char* body : {R"({"a":1})", "7", "[]", R"([1,2,3])", R"(["10001","c2",5])"}) {
        payloadOf("10001", "kib.pick.applypick", body);
        EXPECT_EQ(last, 10000) << body;
        payloadOf("10001", "kib.pick.pickinfo", body);
        EXPECT_EQ(last, 10000) << body;
    }
    // None of the malformed applies may leave a mark on the demo class: the status is still the
    // initial one.
    EXPECT_EQ(payloadOf("10001", "kib.pick.pickinfo", R"(["10001","c1001"])")["pickStatus"], "0");
}

}  // namespace
}  // namespace demo::test
