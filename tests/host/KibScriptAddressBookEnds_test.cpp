// The walk of the address book's search open when the app ends
// (tests/host/scripts/addressbook-ends.kib) as a person repeats it with `./dev run`: a restart
// and then a quit, each with a name typed into the class address book's search, end the app
// cleanly (the sanitizer build reports no fault and kib exits 0).
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheAddressBookSearchOpenAtRestartAndQuitEndsCleanly) {
    const auto run = walk("addressbook-ends");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // Both times the search held its matches when the app ended.
    const auto restart = fromCommand(out, "restart");
    ASSERT_FALSE(restart.empty()) << out;
    const auto before = out.substr(0, out.size() - restart.size());
    EXPECT_TRUE(contains(fromCommand(before, "type 张"), "张三")) << before;
    EXPECT_TRUE(contains(fromCommand(restart, "type 张"), "张三")) << restart;
    EXPECT_TRUE(contains(restart, "> quit")) << restart;
}

}  // namespace
}  // namespace host::test
