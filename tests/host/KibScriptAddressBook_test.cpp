// The address book walk (tests/host/scripts/addressbook.kib) as a person repeats it with
// `./dev run`: signed in, the head teacher's class from the face-to-face list, its address book
// by company, a member found by name and called, the member's validity turned off; then the
// older alumni list opened by name, searched by initials and a match opened.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheAddressBookWalkOrdersSearchesCallsAndChangesAMember) {
    const auto run = walk("addressbook");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The address book with its sort menu, then ordered by company.
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 通讯录 | [排序]\n")) << out;
    EXPECT_TRUE(contains(out, "\"公司排序\"")) << out;
    // The search finds the member and opens the member's detail, whose mobile row calls.
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 详细资料 | \n")) << out;
    EXPECT_TRUE(contains(out, "[opened outside] telprompt://13900002001\n")) << out;
    // A head teacher sees the validity switch and turns it off.
    EXPECT_TRUE(contains(out, "[switch on] 有效性")) << out;
    EXPECT_TRUE(contains(out, "switch off\n")) << out;
    EXPECT_TRUE(contains(out, "[overlay success] 修改成功")) << out;
    // The older list by initials: "zs" leads to Zsolt's detail.
    EXPECT_TRUE(contains(out, "selected Zsolt\n")) << out;
    EXPECT_TRUE(contains(out, "row 0:0\n  image default_photo_man\n  \"Zsolt\"\n  \"Manager\"\n"))
        << out;
}

}  // namespace
}  // namespace host::test
