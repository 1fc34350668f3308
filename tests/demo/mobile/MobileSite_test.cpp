/*
 * Checks two things the mobile site serves: the maintenance document, which must change as soon as
 * the switch does, and the exam entry page. The switch is flipped both by operator command and by
 * a direct call on the site, and the document is fetched again after each change.
 */
#include "demo/mobile/MobileSite.h"

#include "demo/DemoFixture.h"

namespace demo::test {
namespace {

class MobileSiteTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
    std::string notice() {
        auto res = client("mobileSite").Get("/maintain_notice.json");
        EXPECT_TRUE(res && res->status == 200);
        // Without a reply this gives an empty text, so the caller's comparison fails instead of a
        // null result being read.
        return res ? res->body : std::string();
    }
};

TEST_F(MobileSiteTest, MaintenanceDocumentFollowsTheSwitch) {
    EXPECT_EQ(notice(), R"({"60001":false})");
    auto on = server_->command("maintenance on");
    EXPECT_TRUE(on.ok);
    EXPECT_EQ(notice(), R"({"60001":true})");
    EXPECT_EQ(server_->command("maintenance").text, "maintenance on");
    server_->mobileSite().setMaintenance(false);
    EXPECT_EQ(notice(), R"({"60001":false})");
    // A word the command does not know is reported as a failure.
    EXPECT_FALSE(server_->command("maintenance sometimes").ok);
}

// The exam entry the app opens without the exam app is the demo's own page, and the settings
// name it.
TEST_F(MobileSiteTest, TheExamEntryIsServedWhereTheSettingsSay) {
    const auto address = server_->addressSetting("mobileSite.examAddress");
    const auto origin = server_->site("mobileSite")->address();
    EXPECT_EQ(address, origin + MobileSite::kExamEntryPath);
    auto res = client("mobileSite").Get(MobileSite::kExamEntryPath);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("在线考试"), std::string::npos);
}

}  // namespace
}  // namespace demo::test
