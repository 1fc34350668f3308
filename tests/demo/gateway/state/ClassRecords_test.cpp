// Every class the demo lists opens its own records: a face-to-face class's enrolment details,
// and an online class's details and enrolment page, each with the list's name, and its period.
#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

using nlohmann::json;

// The fixture's payloadOf takes no session key; the tests name only the service and its body.
class ClassRecordsTest : public SignedInDemoFixture {};

TEST_F(ClassRecordsTest, EveryListedFaceToFaceClassHasItsOwnEnrolmentDetails) {
    const json page = {{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}};
    const auto classes = payloadOf("kib.class.list", {"10001", "1", page})["items"];
    // Without a minimum, an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_GE(classes.size(), 5u) << classes;
    for (const auto& listed : classes) {
        const auto details = payloadOf("kib.extra.getextrainfo", {listed["class_id"], "10001"});
        EXPECT_EQ(details["trainId"], listed["class_id"]) << details;
        EXPECT_EQ(details["trainName"], listed["class_name"]) << details;
    }
    // The class under review says so.
    EXPECT_EQ(payloadOf("kib.extra.getextrainfo", {"c1004", "10001"})["userChecked"], 1);
}

TEST_F(ClassRecordsTest, EveryListedOnlineClassHasItsPeriodItsDetailsAndItsEnrolmentPage) {
    // This listing counts its pages from 0, unlike kib.class.list above, which starts at 1.
    const json page = {{"page_size", 10000}, {"current_page", 0}, {"total_size", nullptr}};
    int seen = 0;
    // Running and past classes come from separate queries. A query without content is taken as an
    // empty list, and the count in seen, kept across both, catches classes that go missing.
    for (const bool history : {false, true}) {
        const auto classes = payloadOf("training.query", {"10001", history, page});
        for (const auto& listed : classes.value("content", json::array())) {
            ++seen;
            const auto id = listed["class_id"];
            EXPECT_FALSE(listed.value("period_id", "").empty()) << listed;
            // The period comes from the listing and is part of the question, so it is checked for
            // being present first. The details must agree with the listing in id, name and
            // progress.
            const auto detail =
                payloadOf("training.queryinfobystudent", {id, listed["period_id"], true, "10001"});
            EXPECT_EQ(detail["id"], id) << detail;
            EXPECT_EQ(detail["name"], listed["class_name"]) << detail;
            EXPECT_EQ(detail["progress"], listed["progress"]) << detail;
            EXPECT_FALSE(detail["tasks"].empty()) << detail;
            const auto enrolment = payloadOf("training.queryinfo", {id, "", "10001"});
            EXPECT_EQ(enrolment["id"], id) << enrolment;
            EXPECT_EQ(enrolment["name"], listed["class_name"]) << enrolment;
        }
    }
    // Exactly four online classes over both queries; a class added to or taken from the demo data
    // changes this number.
    EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace demo::test
