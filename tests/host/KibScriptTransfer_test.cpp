// The station-transfer walk (tests/host/scripts/transfer.kib) as a person repeats it with
// `./dev run`: the trainee asks for pick-up in c1001 with a station hint, the organiser finds
// the request under "需要接送站" and sends the receipt, and the trainee sees the car arranged.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheTransferWalkGoesFromARequestToTheOrganisersReceipt) {
    const auto run = walk("transfer");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    EXPECT_FALSE(contains(out, "\n! ")) << out;
    // Nothing asked yet.
    EXPECT_TRUE(contains(out,
                         "> tap 接送站\ntapped \"接送站\"\n[status] active\n"
                         "[nav] [image:btn_back_normal] | 接送站 | \nsegments 接站* | 送站\n"
                         "\"当前没有收到您的接站信息\"\n"))
        << out;
    // The hints for what was typed, then the waiting request with what the form held.
    EXPECT_TRUE(contains(out, "row 0:1\n  \"南京南站\"\n")) << out;
    EXPECT_TRUE(contains(out, "  \"车站/机场\"\n  \"南京南站\"\n")) << out;
    EXPECT_TRUE(contains(out, "  \"到达时间\"\n  \"08:30\"\n")) << out;
    EXPECT_TRUE(contains(out, "row 2:0\n  \"已收到您的接送站信息，等待受理。\"\n[修改]\n")) << out;
    // The organiser's list before and after the receipt.
    EXPECT_TRUE(contains(out, "\"需要接送站\"\n\"2人\"\nrow 1:0\n  \"陈晓\"\n  \"07-14 08:30\"\n"))
        << out;
    EXPECT_TRUE(contains(out, "\"已回执\"\n\"2人\"\nrow 2:0\n  \"陈晓\"\n  \"07-14 08:30\"\n"))
        << out;
    // The trainee's request arranged, with its contact.
    EXPECT_TRUE(contains(out, "  \"已收到您的接送站信息，车辆调度中...\"\n  \"受理时间：")) << out;
    EXPECT_TRUE(contains(out, "  \"接送站联系人：刘师傅  13900002001\"\n[修改]\n")) << out;
}

}  // namespace
}  // namespace host::test
