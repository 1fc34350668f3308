// Runs the kib binary on the page-package update walk as written (the demo offering a package
// from the start), and with a broken package in its place.

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "account/package/TovraFileManager.h"
#include "platform/foundation/ProgramTree.h"
#include "tests/host/support/KibScriptFixture.h"

namespace {

using namespace host::test;

// Binary mode keeps the bytes unchanged, which the image comparison below depends on. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class KibScriptAccountUpdateTest : public KibScriptTest {
  protected:
    // The demo settings with the package the demo offers from the start.
    fs::path settingsOffering(const std::string& offer) {
        // Only this parsed copy is changed, so the demo's own settings file stays as it is. Empty
        // or malformed text makes parse throw, which fails the test.
        auto settings =
            nlohmann::json::parse(readFile(platform::ProgramTree::path("/settings/demo.json")));
        settings["demo"]["accountPackage"] = offer;
        // The name carries the offer's length, not its text: "broken md5" has 10 characters and
        // gives settings-10.json.
        return write("settings-" + std::to_string(offer.size()) + ".json", settings.dump());
    }
    KibRun walkOffering(const std::string& offer) {
        allowSlowAccountAnswers();
        // The quotes keep a settings path that contains spaces together as one argument.
        return script(platform::ProgramTree::path("/tests/host/scripts/account-update.kib"),
                      "--settings '" + settingsOffering(offer).string() + "'");
    }
};

TEST_F(KibScriptAccountUpdateTest, TheFirstLoadSwitchesToTheDemosPackageOnceThatDay) {
    allowSlowAccountAnswers();
    const auto run = walk("account-update");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string line = "/openapi/gbcs/new/updateResource.do tag \"\"";
    const auto restart = run.output.find("> restart");
    ASSERT_NE(restart, std::string::npos) << run.output;
    // The count must be exactly one on each side of the restart, so an extra line in either half
    // fails.
    EXPECT_EQ(occurrences(run.output.substr(0, restart), line), 1u) << run.output;
    EXPECT_EQ(occurrences(run.output.substr(restart), line), 1u) << "no update that day\n"
                                                                 << run.output;
    const auto package = dir / "data" / "Documents" / TovraFileManager::kPackagesFolderName / "v2";
    EXPECT_TRUE(fs::exists(package / "login.html")) << run.output;
    // Compares the whole contents, so the package's logo must match the built-in one byte for
    // byte.
    EXPECT_EQ(readFile(package / "images/topIcon/topIcon-logo.png"),
              readFile(platform::ProgramTree::path(
                  "/resources/HTMLResource.bundle/images/topIcon/topIcon-logo.png")));
}

TEST_F(KibScriptAccountUpdateTest, APackageThatFailsItsListLeavesTheBuiltInPages) {
    const auto run = walkOffering("broken md5");
    EXPECT_EQ(run.status, 0) << run.output;
    // Shows that the update was asked for, so finding no folder below is not merely the result of
    // a request that never happened.
    EXPECT_TRUE(contains(run.output, "/openapi/gbcs/new/updateResource.do")) << run.output;
    std::size_t folders = 0;
    // With an error code the iterator does not throw if the packages folder is absent; the loop
    // then has nothing to visit and the count stays 0.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(
             dir / "data" / "Documents" / TovraFileManager::kPackagesFolderName, error))
        folders += entry.is_directory() ? 1 : 0;
    // Only directories are counted, so a plain file left in the packages folder would not fail
    // this.
    EXPECT_EQ(folders, 0u) << "no downloaded package is kept";
    // The failure must also be recorded: a missing error file reads as empty and fails this check.
    EXPECT_TRUE(contains(readFile(dir / "data" / "Documents" / "TovrinErrorFile.txt"), "md5Save"));
}

}  // namespace
