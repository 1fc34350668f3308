/*
 * Checks resource lookup, localized strings and info values against real files. The fixture fills
 * a resource folder inside a temporary sandbox before each test and points its own bundle at it.
 * One test changes the shared bundle instead, so the teardown resets the shared instances to keep
 * its values out of later tests.
 */
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

using platform::Bundle;
using platform::FileManager;

class BundleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(FileManager::createDirectory(root / "html"));
        ASSERT_TRUE(FileManager::writeFile(root / "nations.plist", "<plist/>"));
        ASSERT_TRUE(FileManager::writeFile(root / "html/index.html", "<html/>"));
        ASSERT_TRUE(FileManager::writeFile(root / "README", "r"));
        // The number under "n" is there to show that a value that is not text counts as missing.
        ASSERT_TRUE(FileManager::writeFile(root / "Localizable.json", R"({"Done":"完成","n":1})"));
        // This file lies one level above the resource folder and does exist, so a lookup through
        // ".." that finds nothing was refused, not just unlucky.
        ASSERT_TRUE(FileManager::writeFile(box->root() / "outside.txt", "secret"));
        bundle.setResourceRoot(root);
    }
    void TearDown() override { platform::SharedInstances::resetAll(); }
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
    // Built from box, so it must stay declared after it: members are initialized in the order of
    // their declaration.
    std::filesystem::path root = box->root() / "resources";
    Bundle bundle;
};

TEST_F(BundleTest, FindsResourcesByNameTypeAndFolderOnly) {
    EXPECT_EQ(bundle.pathForResource("nations", "plist"), root / "nations.plist");
    EXPECT_EQ(bundle.pathForResource("README", ""), root / "README");
    EXPECT_EQ(bundle.contentsOfResource("index", "html", "html"), "<html/>");
    EXPECT_FALSE(bundle.pathForResource("missing", "png"));
    // The name exists, but it is a folder and not a resource file.
    EXPECT_FALSE(bundle.pathForResource("html", ""));
    EXPECT_FALSE(bundle.pathForResource("../outside", "txt"));
    EXPECT_FALSE(bundle.pathForResource("outside", "txt", ".."));
    // Joining an absolute path with the filesystem operator / replaces the left side, so an
    // unchecked folder argument would leave the resource root.
    EXPECT_FALSE(bundle.pathForResource("index", "html", "/etc"));
}

TEST_F(BundleTest, LocalizedStringsFallBackToTheValueThenTheKey) {
    EXPECT_EQ(bundle.localizedStringForKey("Done"), "完成");
    EXPECT_EQ(bundle.localizedStringForKey("n"), "n");
    EXPECT_EQ(bundle.localizedStringForKey("Missing"), "Missing");
    EXPECT_EQ(bundle.localizedStringForKey("Missing", "默认"), "默认");
    // The fixture writes no strings file named "Other", and the empty fallback value gives way to
    // the key.
    EXPECT_EQ(bundle.localizedStringForKey("Done", "", "Other"), "Done");
    bundle.setLocalizedString("Done", "好");
    EXPECT_EQ(bundle.localizedStringForKey("Done"), "好");
}

TEST_F(BundleTest, TheCarriedInfoFileAnswersWhatWasNotSet) {
    ASSERT_TRUE(FileManager::writeFile(root / "Info.json",
                                       R"({"CFBundleShortVersionString":"2.1.0","n":1})"));
    // Built after Info.json is written, so the file is there whenever the bundle reads it.
    Bundle carrying(root);
    EXPECT_EQ(carrying.version(), "2.1.0");
    EXPECT_EQ(carrying.objectForInfoDictionaryKey("n"), std::nullopt);
    // A value set in code wins over the one in the file.
    carrying.setInfoValue(Bundle::kVersionKey, "2.2.0");
    EXPECT_EQ(carrying.version(), "2.2.0");
    EXPECT_EQ(bundle.identifier(), "");
}

TEST_F(BundleTest, InfoValuesAreSettableAndTheSharedBundleResets) {
    Bundle::main().setResourceRoot(root);
    Bundle::main().setInfoValue(Bundle::kVersionKey, "3.2.1");
    Bundle::main().setInfoValue(Bundle::kIdentifierKey, "com.example.kib");
    EXPECT_EQ(Bundle::main().version(), "3.2.1");
    EXPECT_EQ(Bundle::main().identifier(), "com.example.kib");
    EXPECT_EQ(Bundle::main().displayName(), "");
    platform::SharedInstances::resetAll();
    // The value set above must be gone. What the reset bundle reports in its place is left open.
    EXPECT_NE(Bundle::main().version(), "3.2.1");
    // The program's own resources, whatever the working folder.
    EXPECT_EQ(Bundle::main().resourceRoot(), platform::ProgramTree::path("/resources"));
}
