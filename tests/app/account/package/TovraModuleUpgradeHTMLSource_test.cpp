// The daily page-package update against the demo account service's resource-update host: a
// real zip, its MD5 and signed list, each failure row with its record and the files it leaves,
// hostile zips, and the current package kept whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/core/TovraBwkKeychain.h"
#include "account/crypto/TovraMD5Manager.h"
#include "account/package/TovraFileManager.h"
#include "account/package/TovraMD5Check.h"
#include "account/package/TovraModuleUpgradeHTMLSource.h"
#include "demo/account/AccountPackageSite.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ZipArchive.h"
#include "tests/app/account/support/AccountServiceFixture.h"

namespace {

namespace fs = std::filesystem;
using Update = TovraModuleUpgradeHTMLSource;
using Json = nlohmann::json;

// Reads in binary so the bytes compare unchanged. A path that cannot be opened gives an empty
// string, not an exception, so a lost page shows up as a mismatch with its expected text.
std::string moduleUpgradeHTMLSourceReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An output stream does not make missing folders, so they are created first. The stream is a
// temporary that flushes and closes at the end of its statement, so an MD5 taken on the next line
// covers the whole text.
void moduleUpgradeHTMLSourceWriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const std::vector<std::string> kPages = {"auto_login.html", "login.html", "mini_login.html",
                                         "sms_login.html"};

// Starts each test with v1 as the package in use. Tests then offer or process another package and
// compare the folders, the stored codes, the keychain items and the error log with that starting
// state.
class TovraModuleUpgradeHTMLSourceTest : public account::test::AccountServiceFixture {
  protected:
    // Counts calls instead of keeping flags, so a callback that runs twice, or a success followed
    // by a failure, fails the test. The error stays empty when no failure was reported.
    struct Outcome {
        int successes = 0;
        int failures = 0;
        std::optional<TovraError> error;
    };

    // The base fixture and the demo service come first, then v1 is laid out under the packages
    // folder. For login.html, v1 holds the text "current login.html" and the keychain holds that
    // text's MD5 under the page's item key.
    void SetUp() override {
        AccountServiceFixture::SetUp();
        startDemo();
        documents = TovraFileManager::getDocumentsPath();
        root = TovraFileManager::getPackagesPath();
        // The package in use: pages of its own, their items, its code.
        for (const auto& page : kPages) {
            moduleUpgradeHTMLSourceWriteFile(root / "v1" / page, "current " + page);
            // The item is computed from the file just written, so it has to come after the write.
            // A page without a matching item would fail its own check in expectCurrentIntact.
            TovraBwkKeychain::save(
                TovraMD5Check::itemKey(page),
                TovraMD5Manager::newGetFileMD5AtPath((root / "v1" / page).string()));
        }
        TovraFileManager::saveCurrentVersionStr("v1");
    }
    // The cast is unchecked: it relies on the site registered as accountPackage being of this
    // type.
    demo::AccountPackageSite& packages() {
        return static_cast<demo::AccountPackageSite&>(*demo().site("accountPackage"));
    }
    // Runs one update to its end. Both callbacks hold a reference to the local outcome, so
    // settle() has to let them finish before the function returns.
    Outcome update() {
        Outcome outcome;
        Update::updateHtmlCssFile([&outcome](const Json&) { ++outcome.successes; },
                                  [&outcome](const TovraError& error) {
                                      ++outcome.failures;
                                      outcome.error = error;
                                  });
        settle();
        return outcome;
    }
    // (fun, errorInfo) of each record in the error log, and that each is the update's.
    static std::vector<std::pair<std::string, std::string>> records() {
        std::vector<std::pair<std::string, std::string>> out;
        // With no error file the list is empty, which is what a run without records expects.
        for (const auto& text :
             TovraFileManager::readContentsFromErrorFile().value_or(std::vector<std::string>{})) {
            auto record = Json::parse(text);
            // A missing key reads as an empty string and so fails the check. These are EXPECT
            // checks because an ASSERT can only be used in a function that returns void.
            EXPECT_EQ(record.value("bussinessType", ""), "1");
            EXPECT_EQ(record.value("isAuthResult", ""), "-1");
            out.emplace_back(record.value("fun", ""), record.value("errorInfo", ""));
        }
        return out;
    }
    // Passes only if the code, the page texts and the keychain items all still belong to v1. Each
    // page is read before its own check, because a failed fileMd5Check can remove a package folder
    // and the read would then find nothing.
    void expectCurrentIntact(const std::string& what) const {
        EXPECT_EQ(TovraFileManager::getCurrentVersionStr().value_or(""), "v1") << what;
        EXPECT_TRUE(TovraMD5Check::newHtmlFileMd5Check((root / "v1").string())) << what;
        for (const auto& page : kPages) {
            EXPECT_EQ(moduleUpgradeHTMLSourceReadFile(root / "v1" / page), "current " + page)
                << what;
            EXPECT_TRUE(TovraMD5Check::fileMd5Check((root / "v1" / page).string())) << what;
        }
    }
    fs::path documents;  // the application's Documents folder
    fs::path root;       // the packages folder in it
};

TEST_F(TovraModuleUpgradeHTMLSourceTest, ANewerPackageIsSwitchedToWithTheBuiltInLogo) {
    ASSERT_TRUE(demo().command("account package v2").ok);
    auto outcome = update();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(TovraFileManager::getCurrentVersionStr().value_or(""), "v2");
    EXPECT_EQ(TovraFileManager::getOldVersionStr().value_or(""), "v1");
    const auto builtIn = TovraFileManager::getBaseBundleResourcePath(Update::kLogoPath);
    // The path is dereferenced on the next line, so a bundle without the logo has to end the test
    // here.
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(moduleUpgradeHTMLSourceReadFile(root / "v2" / Update::kLogoPath),
              moduleUpgradeHTMLSourceReadFile(*builtIn));
    // A picture equal to kDemoLogo left in v2 would fail here, which shows that the bundled logo
    // replaces whatever the offered package brings.
    EXPECT_NE(moduleUpgradeHTMLSourceReadFile(root / "v2" / Update::kLogoPath),
              demo::AccountPackageSite::kDemoLogo);
    EXPECT_TRUE(TovraMD5Check::newHtmlFileMd5Check((root / "v2").string()));
    EXPECT_FALSE(fs::exists(root / "v2.zip"));
    // A finished switch also sets the day's tag, so no further update is due today.
    EXPECT_FALSE(Update::shouldUpdateHtmlResource());
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(accountSite().callCount(demo::AccountPackageSite::kPath), 1u);
    // The previous version stays until the next start.
    EXPECT_TRUE(fs::exists(root / "v1"));
    // Stands for the next start: it removes the folder named by the old code and then the code
    // itself, so a later call finds nothing to remove.
    Update::deleteOldVersion();
    EXPECT_FALSE(fs::exists(root / "v1"));
    EXPECT_FALSE(TovraFileManager::getOldVersionStr());
}

TEST_F(TovraModuleUpgradeHTMLSourceTest, EachFailureKeepsTheCurrentPackageAndLeavesItsRecord) {
    // One way to fail. The arrange step sets up the demo or the module, and the records must match
    // exactly and in order; an empty list means nothing may be logged.
    struct Row {
        std::string what;
        std::function<void()> arrange;
        std::vector<std::pair<std::string, std::string>> records;
        std::int64_t code;
        // Only a reply that nothing is newer counts as the day's check. After each other row the
        // tag stays unset, so the update may be tried again the same day.
        bool tagSet = false;
    };
    // These three records are shared by several rows: a truncated file and a path-like version
    // code both end in the download step, while a damaged zip and the hostile entries all end in
    // the unzip step.
    const std::pair<std::string, std::string> download{"downFileFromServer", "下载资源包失败"};
    const std::pair<std::string, std::string> unzip{"releaseZipFilesWithUnzipFileAtPath",
                                                    "解压失败"};
    const std::pair<std::string, std::string> list{"md5Save", "新的资源包的md5校验失败"};
    // Builds the arrange step for one kind of broken package. An ASSERT inside the lambda leaves
    // only the lambda, so after a refused command the row still runs against its expectations.
    auto broken = [this](const std::string& kind) {
        return [this, kind] { ASSERT_TRUE(demo().command("account package broken " + kind).ok); };
    };
    const std::vector<Row> rows = {
        {"request error",
         [] {
             // Sends this row's request away from the demo service; the end of the loop puts the
             // demo's own address back.
             platform::Settings::shared().set("account.resourceUpdateAddress",
                                              "https://127.0.0.29:1");
         },
         {{"updateHtmlCssFilek", "下载资源包失败"}},
         -1004},
        {"nothing newer", [] {}, {}, -9999, true},
        {"another result",
         [] { TovraGlobalDataManager::sharedAppKey()->setAppSecret("not the secret"); },
         {{"updateHtmlCssFilek", "下载资源包失败"}},
         -10001},
        {"a truncated download", broken("truncated"), {download}, -9999},
        {"the zip's MD5 differs", broken("zipmd5"), {{"md5check", "zip文件md5校验失败"}}, -9999},
        {"a damaged zip", broken("damaged"), {unzip}, -9999},
        {"a page differs from its list", broken("md5"), {list}, -9999},
        {"no MD5 list", broken("nolist"), {list}, -9999},
        {"a version code that is a path", broken("version"), {download}, -9999},
        {"a .. entry", broken("slip"), {unzip}, -9999},
        {"an absolute entry", broken("absolute"), {unzip}, -9999},
        {"a link entry", broken("link"), {unzip}, -9999},
    };
    // All rows run in one fixture, so whatever a row changes has to be undone before the next one
    // starts.
    for (const auto& row : rows) {
        TovraFileManager::deleteErrorFile();
        // Without this the tag set by the "nothing newer" row could still be there for the
        // truncated download, which expects no tag.
        platform::UserDefaults::standard().removeObjectForKey(Update::kUpdateTagKey);
        row.arrange();
        auto outcome = update();
        EXPECT_EQ(outcome.successes, 0) << row.what;
        // Stops the test when there is no failure, because the error is dereferenced on the next
        // line.
        ASSERT_EQ(outcome.failures, 1) << row.what;
        EXPECT_EQ(outcome.error->code, row.code) << row.what;
        EXPECT_EQ(records(), row.records) << row.what;
        EXPECT_EQ(!Update::shouldUpdateHtmlResource(), row.tagSet) << row.what;
        expectCurrentIntact(row.what);
        // Only the current package is left in the packages folder, and nothing beside it.
        for (const auto& entry : fs::directory_iterator(root)) {
            EXPECT_EQ(entry.path().filename().string(), "v1") << row.what;
        }
        // Documents may hold only the packages folder and the error file, so a leftover zip or an
        // entry unpacked one level too high shows up by name.
        for (const auto& entry : fs::directory_iterator(documents)) {
            const auto name = entry.path().filename().string();
            EXPECT_TRUE(name == TovraFileManager::kPackagesFolderName ||
                        name == TovraFileManager::kErrorFileName)
                << row.what << ": " << name;
        }
        for (const auto& place : {documents, root}) {
            EXPECT_FALSE(fs::exists(place / "escaped.html")) << row.what;
            EXPECT_FALSE(fs::exists(place / "v-broken-version")) << row.what;
        }
        // The absolute entry aims outside both folders listed above, so those listings could not
        // see it and it needs a check of its own.
        EXPECT_FALSE(fs::exists("/tmp/kib-demo-absolute.html")) << row.what;
        // Back to the demo's settings for the next row.
        platform::Settings::shared().set("account.resourceUpdateAddress", packages().address());
        // The row with a wrong app secret must not reach the next one, which expects -9999 and not
        // the -10001 that secret causes.
        setUpModule();
        // Withdraws the broken package, so a row starts with nothing on offer unless its own
        // arrange step offers something.
        packages().offerNothing();
    }
}

// The package has no pages and its list is an empty object, which is accepted. That differs from
// the "no MD5 list" row above, where the list itself is absent and the update fails.
TEST_F(TovraModuleUpgradeHTMLSourceTest, APackageOfOnlyImagesAndItsListIsSwitchedTo) {
    const auto zip = root / "v5.zip";
    ASSERT_TRUE(platform::ZipArchive::write(
        zip.string(), {{"images/a.png", "picture", 0}, {"md5values.txt", "{}", 0}}));
    const auto md5 = TovraMD5Manager::newGetFileMD5AtPath(zip.string());
    std::string upper = md5;
    // toupper is undefined for negative values, so each char goes through unsigned char first.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The MD5 must match exactly, letter case included.
    EXPECT_FALSE(Update::processDownloadZipFile(zip.string(), root.string(), upper, "v5", ""));
    // The zip is written again because a refused package leaves no zip behind. The MD5 from the
    // first write is reused, so writing the same entries twice has to give the same bytes.
    ASSERT_TRUE(platform::ZipArchive::write(
        zip.string(), {{"images/a.png", "picture", 0}, {"md5values.txt", "{}", 0}}));
    ASSERT_TRUE(Update::processDownloadZipFile(zip.string(), root.string(), md5, "v5", ""));
    EXPECT_EQ(TovraFileManager::getCurrentVersionStr().value_or(""), "v5");
    EXPECT_EQ(moduleUpgradeHTMLSourceReadFile(root / "v5" / "images" / "a.png"), "picture");
    // This package carries no logo at all, and the bundled one is still put in its place.
    EXPECT_EQ(moduleUpgradeHTMLSourceReadFile(root / "v5" / Update::kLogoPath),
              moduleUpgradeHTMLSourceReadFile(
                  *TovraFileManager::getBaseBundleResourcePath(Update::kLogoPath)));
}

// The demo user's id as a version: the package keeps to its own folder, and neither its
// switch, its failed check nor its removal touches the user's folder of the same name.
TEST_F(TovraModuleUpgradeHTMLSourceTest, AVersionNamedLikeAUserKeepsToThePackagesFolder) {
    // The user's folder lies directly in Documents and the package's folder in the packages
    // folder, so the two share the name 10001 but not a path.
    const auto store = documents / "10001" / "messages.sqlite";
    moduleUpgradeHTMLSourceWriteFile(store, "the user's messages");
    ASSERT_TRUE(demo().command("account package 10001").ok);
    auto outcome = update();
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_EQ(TovraFileManager::getCurrentVersionStr().value_or(""), "10001");
    EXPECT_EQ(TovraFileManager::getCurrentVersionHtmlPath().value_or(""),
              (root / "10001").string());
    EXPECT_TRUE(fs::exists(root / "10001" / "login.html"));
    EXPECT_FALSE(fs::exists(documents / "10001" / "login.html"));
    // The user's own file under the package's name fails a page check: only the package goes.
    EXPECT_FALSE(TovraMD5Check::fileMd5Check(store.string()));
    EXPECT_FALSE(fs::exists(root / "10001"));
    EXPECT_EQ(moduleUpgradeHTMLSourceReadFile(store), "the user's messages");
    // A code stored by an older release, whose folder is the user's: read as no package, never
    // removed by any of the package's removals.
    for (const auto& key : {TovraFileManager::kCurrentVersionKey, TovraFileManager::kOldVersionKey})
        platform::UserDefaults::standard().setString("10001", key);
    // At this point the packages folder has no 10001 while Documents does. Both answers are false
    // only if the stored code is looked up in the packages folder.
    EXPECT_FALSE(TovraFileManager::isCurrentVersionHtmlDirectoryExist());
    EXPECT_FALSE(TovraFileManager::isOldVersionHtmlDirectoryExist());
    Update::deleteOldVersion();
    Update::deleteCurrentVersion();
    TovraFileManager::removeCurrentVersion();
    EXPECT_EQ(moduleUpgradeHTMLSourceReadFile(store), "the user's messages");
}

// The accepted rows use letters, digits, dots, hyphens and underscores, up to 64 characters. A dot
// alone or a pair of dots is refused although 2.0.1-beta_3 may contain them, because those two
// name folders.
TEST_F(TovraModuleUpgradeHTMLSourceTest, AVersionIsAPlainTokenBeforeAnyFileWork) {
    // The row with a zero byte splits its literal because \02 would be read as one octal escape.
    // The length 3 keeps the string from ending at the zero, so the code really is v, zero, 2.
    const struct {
        std::string code;
        bool token;
    } rows[] = {
        {"10001", true},
        {"v2", true},
        {"2.0.1-beta_3", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"../v2", false},
        {"a/b", false},
        {"/tmp", false},
        {"v 2", false},
        {"v\\2", false},
        {std::string("v\0"
                     "2",
                     3),
         false},
        {"v\n2", false},
        {"vé", false},
        {"%2e%2e", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TovraFileManager::isVersionToken(row.code), row.token) << row.code;
        // The path function has to agree with the token rule and give no path for a refused code,
        // so no caller can build a folder from one.
        EXPECT_EQ(TovraFileManager::packageDirectoryPath(row.code).has_value(), row.token)
            << row.code;
        if (!row.token) {
            EXPECT_FALSE(
                Update::processDownloadZipFile("/nonexistent.zip", root.string(), "", row.code, ""))
                << row.code;
        }
    }
    // Removal keeps to the packages folder whatever path it is given.
    moduleUpgradeHTMLSourceWriteFile(documents / "kept.txt", "kept");
    // Documents itself, a file in it, a path that climbs out and the packages folder itself are
    // all refused. The third begins with the packages folder's text but names Documents/kept.txt,
    // so comparing prefixes would not be enough.
    for (const auto& path : {documents.string(), (documents / "kept.txt").string(),
                             (root / ".." / "kept.txt").string(), root.string()}) {
        TovraFileManager::deletePackageEntry(path);
        EXPECT_EQ(moduleUpgradeHTMLSourceReadFile(documents / "kept.txt"), "kept") << path;
    }
    // The packages folder was one of the paths given, so its content surviving shows that it was
    // not removed as an entry.
    EXPECT_TRUE(fs::exists(root / "v1"));
}

// A package whose logo step fails leaves the codes as they were: the next start must not take
// the current package for the old one.
TEST_F(TovraModuleUpgradeHTMLSourceTest, AFailedLogoStepLeavesTheOldCodeAlone) {
    const auto zip = root / "v6.zip";
    // The logo's place holds a folder with a file in it, which the logo step cannot remove.
    ASSERT_TRUE(platform::ZipArchive::write(
        zip.string(),
        {{std::string(Update::kLogoPath) + "/inside", "x", 0}, {"md5values.txt", "{}", 0}}));
    // The MD5 is right and the empty list has no pages to disagree with, as with v5 above, so
    // processing gets as far as the logo.
    const auto md5 = TovraMD5Manager::newGetFileMD5AtPath(zip.string());
    EXPECT_FALSE(Update::processDownloadZipFile(zip.string(), root.string(), md5, "v6", ""));
    EXPECT_FALSE(TovraFileManager::getOldVersionStr());
    // The half-made package is removed as well, not only left unused.
    EXPECT_FALSE(fs::exists(root / "v6"));
    Update::deleteOldVersion();
    expectCurrentIntact("after a failed logo step and the next start");
}

TEST_F(TovraModuleUpgradeHTMLSourceTest, TheUpdateRunsOncePerProcessAndOnceADay) {
    ASSERT_TRUE(demo().command("account package v2").ok);
    // executeUpdate goes through the guards, unlike updateHtmlCssFile in update(): it does nothing
    // while an update is running or when the day's tag is set.
    Update::executeUpdate();
    Update::executeUpdate();  // while the first runs
    settle();
    EXPECT_EQ(accountSite().callCount(demo::AccountPackageSite::kPath), 1u);
    EXPECT_EQ(TovraFileManager::getCurrentVersionStr().value_or(""), "v2");
    EXPECT_FALSE(Update::isUpdateRunning());
    // No update is running now, as checked above, so only the tag can hold this call back.
    Update::executeUpdate();  // the same day
    settle();
    EXPECT_EQ(accountSite().callCount(demo::AccountPackageSite::kPath), 1u);

    // An unreadable tag counts as another day; so does the next day.
    platform::UserDefaults::standard().setString("not a date", Update::kUpdateTagKey);
    EXPECT_TRUE(Update::shouldUpdateHtmlResource());
    // Writes today's tag over the unreadable one. The run below is then due to the clock moving on
    // and not to a bad tag.
    Update::setNoNeedUpdateFlag();
    auto* clock = platform::RunLoop::main().virtualClock();
    // The pointer is null when the loop does not run on a virtual clock, and it is used on the
    // next line.
    ASSERT_TRUE(clock);
    // 86400 is 24 × 60 × 60 seconds, so the time of day stays the same and only the date differs
    // from the tag.
    clock->set(clock->now() + 86400);
    ASSERT_TRUE(demo().command("account package v3").ok);
    Update::executeUpdate();
    settle();
    EXPECT_EQ(accountSite().callCount(demo::AccountPackageSite::kPath), 2u);
    EXPECT_EQ(TovraFileManager::getCurrentVersionStr().value_or(""), "v3");
    EXPECT_TRUE(fs::exists(root / "v2"));
    Update::deleteOldVersion();
    EXPECT_FALSE(fs::exists(root / "v2"));
    EXPECT_TRUE(fs::exists(root / "v3"));

    Update::deleteCurrentVersion();
    EXPECT_FALSE(fs::exists(root / "v3"));
    EXPECT_FALSE(TovraFileManager::getCurrentVersionStr());
    // The tag was set earlier this same day, yet an update is due again: removing the current
    // package also lifts the day's limit, so a replacement can be fetched at once.
    EXPECT_TRUE(Update::shouldUpdateHtmlResource());
}

TEST_F(TovraModuleUpgradeHTMLSourceTest, AMismatchedPackageLeavesTheCurrentItemsAlone) {
    // Every page of the offered package shares its name with a current page's item.
    ASSERT_TRUE(demo().command("account package broken md5").ok);
    // The items as they stand for v1. They are keyed by page name and not by version, so an
    // offered login.html would write to the same item as the current one.
    std::map<std::string, std::string> before;
    for (const auto& page : kPages)
        before[page] = *TovraBwkKeychain::load(TovraMD5Check::itemKey(page));
    auto outcome = update();
    EXPECT_EQ(outcome.failures, 1);
    for (const auto& page : kPages)
        EXPECT_EQ(TovraBwkKeychain::load(TovraMD5Check::itemKey(page)), before[page]) << page;
    // If the update had saved an item before the whole package matched, v1's pages would no longer
    // match their own items and would fail here.
    expectCurrentIntact("broken md5");
}

}  // namespace
