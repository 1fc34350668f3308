// The page package's checks: a downloaded package against its signed MD5 list and keychain
// items, one page before it shows, and addresses that only name the built-in package.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/core/TovraBwkKeychain.h"
#include "account/crypto/TovraMD5Manager.h"
#include "account/package/TovraFileManager.h"
#include "account/package/TovraMD5Check.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/RsaKey.h"
#include "platform/foundation/ProgramTree.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

namespace fs = std::filesystem;
using Check = TovraMD5Check;

// A file that can't be opened gives the empty text, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An output stream doesn't create directories, so the parents are made first. Binary mode keeps
// the bytes as given, which the MD5s rest on, and the temporary stream is closed at the end of the
// statement, so a check may read the file straight away.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Each test starts with a package v7 recorded as the current version, but with no list and no
// keychain items. writeList() signs the pages, md5Save() turns the list into items, and the checks
// then compare files with those items.
class TovraMD5CheckTest : public account::test::AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        auto& settings = platform::Settings::shared();
        ASSERT_TRUE(settings.loadFile(platform::ProgramTree::path("/settings/demo.json")));
        applySettings();
        version = fs::path(TovraFileManager::getPackagesPath()) / "v7";
        writeFile(version / "login.html", "<html>login</html>");
        writeFile(version / "js" / "bridge.js", "var a = 1;");
        writeFile(version / "stylesheets" / "login.css", "body{}");
        writeFile(version / "images" / "topIcon" / "topIcon-logo.png", "PNG");
        TovraFileManager::saveCurrentVersionStr("v7");
    }
    // The service's signed MD5 of a file, as the list carries it.
    static std::optional<platform::crypto::RsaKey> signer() {
        // The dashed PEM lines are dropped and the rest is joined into one base64 text, because
        // the key is built from the decoded bytes.
        auto pem = readFile(platform::ProgramTree::path("/demo/data/account/keys/pagePackage.pem"));
        std::string body;
        std::istringstream lines(pem);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("-----", 0) != 0) body += line;
        return platform::crypto::RsaKey::privateFromPkcs8(*platform::crypto::base64Decode(body));
    }
    // The MD5 is taken from the file as it is at the call, so pages must be written before the
    // list. A page changed afterwards keeps its old entry, which is how the tests make a mismatch.
    static std::string signedMd5(const fs::path& file) {
        const auto md5 = TovraMD5Manager::newGetFileMD5AtPath(file.string());
        return platform::crypto::base64Encode(
            *signer()->pkcs1Block(platform::crypto::toBytes(md5)));
    }
    // With touchScript the script's entry holds the properly signed MD5 of login.html, so the
    // signature alone reveals nothing and only the comparison with the file can fail. The image
    // has no entry in either case.
    void writeList(bool touchScript) {
        nlohmann::json list = {
            {"login.html", signedMd5(version / "login.html")},
            {"js/bridge.js", signedMd5(version / "js" / "bridge.js")},
            {"stylesheets/login.css", signedMd5(version / "stylesheets" / "login.css")}};
        if (touchScript) list["js/bridge.js"] = signedMd5(version / "login.html");
        writeFile(version / Check::kListName, list.dump());
    }
    fs::path version;
};

TEST_F(TovraMD5CheckTest, ADownloadedPackageIsCheckedAgainstItsItems) {
    writeList(false);
    ASSERT_TRUE(Check::md5Save(version.string()));
    // The item is keyed by the bare file name, "bridge.js", although the list names the file as
    // "js/bridge.js".
    EXPECT_EQ(TovraBwkKeychain::load(Check::itemKey("bridge.js")),
              TovraMD5Manager::newGetFileMD5AtPath((version / "js" / "bridge.js").string()));
    EXPECT_FALSE(TovraBwkKeychain::load(Check::itemKey("topIcon-logo.png")))
        << "images are not checked";
    EXPECT_TRUE(Check::newHtmlFileMd5Check(version.string()));
    // The style sheet changes after the save and the list stays as it was, so the next check has
    // to notice the difference from the stored item.
    writeFile(version / "stylesheets" / "login.css", "body{color:red}");
    EXPECT_FALSE(Check::newHtmlFileMd5Check(version.string()));
    // A list whose entry for the script names another file's MD5 fails to save.
    writeList(true);
    EXPECT_FALSE(Check::md5Save(version.string()));
    // Text that is not valid JSON has to end in false, not in an exception.
    writeFile(version / Check::kListName, "{\"truncated");
    EXPECT_FALSE(Check::md5Save(version.string()));
    TovraFileManager::deleteCurrentVersionCode();
    EXPECT_FALSE(Check::newHtmlFileMd5Check(version.string()))
        << "no current version directory, whatever directory is given";
}

// A list value made with the private operation but without the signer's padding reads, by a
// bare cut at a zero byte, as the page's MD5: it is refused as a mismatch.
TEST_F(TovraMD5CheckTest, AListEntryWithoutTheSignaturePaddingIsAMismatch) {
    writeList(false);
    auto list = nlohmann::json::parse(readFile((version / Check::kListName).string()));
    const auto md5 = TovraMD5Manager::newGetFileMD5AtPath((version / "login.html").string());
    // The block is 128 bytes, the length the key works on. With an MD5 text of 32 characters the
    // first part is 96 bytes: 00 02, then 93 bytes of 5A, then a 00 at index 95, with the MD5
    // following from index 96. A PKCS #1 signature block would start 00 01 and be filled with FF.
    platform::crypto::Bytes block(128 - md5.size(), 0x00);
    block[1] = 0x02;
    std::fill(block.begin() + 2, block.end() - 1, 0x5A);
    block.insert(block.end(), md5.begin(), md5.end());
    // raw() adds no padding of its own, so the block is used exactly as built. The other two
    // entries stay right, which leaves this one as the cause of the refusal.
    list["login.html"] = platform::crypto::base64Encode(*signer()->raw(block));
    writeFile(version / Check::kListName, list.dump());
    EXPECT_FALSE(Check::md5Save(version.string()));
    EXPECT_FALSE(TovraBwkKeychain::load(Check::itemKey("login.html")));
}

// A page file named like one of the module's own keychain items keeps to the pages' items.
TEST_F(TovraMD5CheckTest, APageNamedLikeAModuleItemLeavesThatItemAlone) {
    // If pages' items were kept under the bare file name, saving the package would overwrite these
    // two module items and deleting its items would remove them.
    const std::string owned[] = {"kTovraSDKLoginToken", "kTovraSDKTrustDomainInfoKeyChainKeyv331"};
    for (const auto& name : owned) {
        TovraBwkKeychain::save(name, "the module's own " + name);
        writeFile(version / name, "a page named " + name);
    }
    writeList(false);
    // writeList() covers three fixed pages, so the list is read back and extended with the two
    // extra ones.
    auto list = nlohmann::json::parse(readFile((version / Check::kListName).string()));
    for (const auto& name : owned) list[name] = signedMd5(version / name);
    writeFile(version / Check::kListName, list.dump());
    ASSERT_TRUE(Check::md5Save(version.string()));
    EXPECT_TRUE(Check::newHtmlFileMd5Check(version.string()));
    for (const auto& name : owned) {
        EXPECT_EQ(TovraBwkKeychain::load(name), "the module's own " + name);
        EXPECT_EQ(TovraBwkKeychain::load(Check::itemKey(name)),
                  TovraMD5Manager::newGetFileMD5AtPath((version / name).string()));
    }
    // Deletion must go by the same itemKey() as saving, so the pages' items go and the module's
    // stay.
    Check::md5Delete(version.string());
    for (const auto& name : owned) {
        EXPECT_EQ(TovraBwkKeychain::load(name), "the module's own " + name);
        EXPECT_FALSE(TovraBwkKeychain::load(Check::itemKey(name)));
    }
}

TEST_F(TovraMD5CheckTest, APageThatFailsItsCheckRemovesTheCurrentVersion) {
    writeList(false);
    ASSERT_TRUE(Check::md5Save(version.string()));
    EXPECT_TRUE(Check::fileMd5Check("file://" + (version / "login.html").string()));
    writeFile(version / "login.html", "<html>changed</html>");
    // The failing check also acts: it deletes the version's directory and its record, so nothing
    // after it can rely on the package.
    EXPECT_FALSE(Check::fileMd5Check((version / "login.html").string()));
    EXPECT_FALSE(fs::exists(version));
    EXPECT_FALSE(TovraFileManager::getCurrentVersionStr());
}

TEST_F(TovraMD5CheckTest, OnlyPathsInsideTheBuiltInPackagePassWithoutReading) {
    // An empty name gives the root directory of the built-in package.
    const auto found = TovraFileManager::getBaseBundleResourcePath("");
    ASSERT_TRUE(found);
    const auto bundle = *found;
    ASSERT_TRUE(fs::exists(fs::path(bundle) / "login.html"));
    ASSERT_TRUE(fs::exists(fs::path(bundle) / "images/topIcon/topIcon-logo.png"));
    // No list was written and no items were saved in this test, so these two pass by their
    // location alone.
    EXPECT_TRUE(Check::fileMd5Check(bundle + "/login.html"));
    EXPECT_TRUE(Check::fileMd5Check("file://" + bundle + "/js/bridge.js"));
    const auto hostile = version / "HTMLResource.bundle" / "login.html";
    writeFile(hostile, "<html>not ours</html>");
    // These paths look right as text: some contain the bundle's directory name, and two even begin
    // with its full path but leave it again through "..". Only the resolved location tells them
    // apart.
    const std::vector<std::string> outside = {
        hostile.string(),
        bundle + "/../HTMLResource.bundle.evil/login.html",
        bundle + "/../../Info.json",
        "/tmp/HTMLResource.bundle/login.html",
    };
    for (const auto& path : outside) {
        // A refused page can remove the current version, as the test above shows, so it is
        // recorded again before each path.
        TovraFileManager::saveCurrentVersionStr("v7");
        EXPECT_FALSE(Check::fileMd5Check(path)) << path;
    }
}

}  // namespace
