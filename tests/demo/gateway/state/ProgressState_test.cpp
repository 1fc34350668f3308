// The learning-progress store over the demo gateway's wire: a record sent is read back by the
// same user only, the latest one per resource wins, and what nobody sent is left to the data.
#include "demo/gateway/state/ProgressState.h"

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

using nlohmann::json;

constexpr const char* kSync = "learn.progress.sync";
constexpr const char* kFind = "learn.progress.findbyuserandresourceid";

class ProgressStateTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
    json payloadOf(const std::string& key, const std::string& service, const json& body) {
        auto reply = parsed(call(key, service, body.dump()));
        EXPECT_EQ(reply["header"]["message_code"], 10000) << reply.dump();
        return reply["body"].value("payload", json());
    }
    static json record(const std::string& resource, double progress) {
        return {{"_id", "ID-" + resource}, {"user_id", "10001"},   {"resource_id", resource},
                {"resourceType", 7},       {"progress", progress}, {"date", 1700000000000}};
    }
};

TEST_F(ProgressStateTest, ASecondVisitReadsBackTheLatestRecordOfItsOwnUser) {
    const auto trainee = fetchSessionKey("10001");
    const auto other = fetchSessionKey("10002");
    EXPECT_EQ(payloadOf(trainee, kFind, {"10001", "r701"}), json());  // nothing yet, as filed

    EXPECT_EQ(payloadOf(trainee, kSync, json::array({record("r701", 30000)})), json());
    EXPECT_EQ(payloadOf(trainee, kSync, json::array({record("r701", 90000)})), json());
    EXPECT_EQ(payloadOf(trainee, kFind, {"10001", "r701"})["progress"], 90000);
    // Another trainee has a state of their own.
    EXPECT_EQ(payloadOf(other, kFind, {"10002", "r701"}), json());
    // A restarted app (a new session key) still finds it.
    EXPECT_EQ(payloadOf(fetchSessionKey("10001"), kFind, {"10001", "r701"})["_id"], "ID-r701");

    // The filed record of a resource nobody synced is still the data's.
    EXPECT_EQ(payloadOf(trainee, kFind, {"10001", "r3001-1"})["_id"], "lp-7001");
}

TEST_F(ProgressStateTest, RecordsWithoutAResourceAreTakenAndBadBodiesRefused) {
    const auto key = fetchSessionKey("10001");
    json nameless = record("", 5);
    nameless.erase("resource_id");
    EXPECT_EQ(payloadOf(key, kSync, json::array({nameless, "junk", record("", 3)})), json());
    EXPECT_TRUE(server_->gateway().stateful().userState("10001")["learnProgress"].empty());

    const auto refused = parsed(call(key, kSync, R"({"resource_id": "r1"})"));
    EXPECT_EQ(refused["header"]["message_code"], 10005);
    // A read-back with a payload of the wrong shape is left to the data file.
    EXPECT_EQ(payloadOf(key, kFind, {"10001", 7}), json());
}

}  // namespace
}  // namespace demo::test
