/*
 * Checks how Sandbox and SafePath turn outside text into paths, and how long a sandbox lives. Text
 * that is not a plain relative path yields no value instead of a cleaned-up path. A temporary
 * sandbox owns its directory through shared pointers, and the current sandbox is process-wide
 * state that a shared reset drops.
 */
#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

#include "platform/foundation/SafePath.h"
#include "platform/foundation/SharedInstances.h"

using platform::Sandbox;

TEST(SandboxTest, UserFolderTakesOnlyOnePlainComponent) {
    Sandbox box("/data/app");
    struct Case {
        std::string id;
        bool accepted;
    };
    // Non-ASCII names pass, while separators of either kind, dot names, control characters and 256
    // letters do not. The NUL case passes its length, as the string would otherwise end after "a".
    const Case cases[] = {
        {"10086", true},
        {"user_1.a-b", true},
        {"用户", true},
        {"../x", false},
        {"a/b", false},
        {"", false},
        {".", false},
        {"..", false},
        {std::string("a\0b", 3), false},
        {"a\\b", false},
        {"/abs", false},
        {"x/", false},
        {"line\nbreak", false},
        {std::string(256, 'a'), false},
    };
    for (const auto& c : cases) {
        auto folder = box.userFolder(c.id);
        EXPECT_EQ(folder.has_value(), c.accepted) << c.id;
        if (folder) EXPECT_EQ(*folder, box.documents() / c.id);
    }
}

TEST(SandboxTest, SafeRelativePathsStayBelowTheirBase) {
    EXPECT_EQ(platform::SafePath::join("/r", "html/index.html"),
              std::filesystem::path("/r/html/index.html"));
    // "a//b" and "a/" are refused for their empty component, and "a/../../b" because it would
    // climb above the base.
    for (const char* bad : {"", "/etc/passwd", "a/../../b", "a//b", "a/", "..", "a\\..\\b"}) {
        EXPECT_FALSE(platform::SafePath::join("/r", bad).has_value()) << bad;
    }
}

TEST(SandboxTest, TemporarySandboxIsRemovedWithItsLastUser) {
    auto box = Sandbox::makeTemporary();
    ASSERT_TRUE(box);
    // A copy of the path, since it is still needed after the sandbox is gone.
    auto root = box->root();
    EXPECT_TRUE(std::filesystem::is_directory(root));
    box.reset();
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(SandboxTest, CurrentIsSetByTheHostAndDroppedByReset) {
    auto mine = std::make_shared<Sandbox>("/data/mine");
    Sandbox::setCurrent(mine);
    EXPECT_EQ(Sandbox::current(), mine);
    platform::SharedInstances::resetAll();
    auto fresh = Sandbox::current();
    ASSERT_TRUE(fresh);
    // mine is still held here, so the new sandbox cannot reuse its address and the comparison
    // means something.
    EXPECT_NE(fresh, mine);
    EXPECT_TRUE(std::filesystem::is_directory(fresh->root()));
    // Drops the fresh sandbox so that it does not stay current for later tests.
    platform::SharedInstances::resetAll();
}
