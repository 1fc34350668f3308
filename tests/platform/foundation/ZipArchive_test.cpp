// Zip archives through minizip: names that may be unpacked, a round trip, and archives that are
// cut short or corrupted.

#include "platform/foundation/ZipArchive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using platform::ZipArchive;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives a test a folder of its own, named by the process id so that test processes running side by
// side do not share files. It is wiped before use as well as after, since a run that died early
// leaves its folder behind.
class ZipArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kib-zip-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST(ZipArchiveNames, OnlyPlainRelativeNamesPass) {
    struct Row {
        const char* name;
        bool safe;
    };
    // A trailing slash names a folder and passes, while an empty part in the middle fails.
    // "js/../../up.html" starts inside the target but climbs one level above it.
    for (const auto& row : std::vector<Row>{{"login.html", true},
                                            {"js/bridge.js", true},
                                            {"images/topIcon/", true},
                                            {"", false},
                                            {"/etc/passwd", false},
                                            {"../up.html", false},
                                            {"js/../../up.html", false},
                                            {"js//x", false},
                                            {"./x", false},
                                            {"js\\..\\x", false},
                                            {"C:x", false}})
        EXPECT_EQ(ZipArchive::isSafeEntryName(row.name), row.safe) << row.name;
}

TEST_F(ZipArchiveTest, ARoundTripKeepsFoldersAndBytesAndOverwrites) {
    const auto zip = (dir / "a.zip").string();
    ASSERT_TRUE(ZipArchive::write(
        zip, {{"images/", "", 0}, {"js/bridge.js", std::string(100000, 'x'), 0}, {"a", "1", 0}}));
    std::ofstream(dir / "out" / "a") << "old";
    ASSERT_EQ(ZipArchive::unzip(zip, (dir / "out").string()), ZipArchive::Result::Ok);
    EXPECT_TRUE(fs::is_directory(dir / "out" / "images"));
    EXPECT_EQ(readFile(dir / "out" / "js" / "bridge.js"), std::string(100000, 'x'));
    EXPECT_EQ(readFile(dir / "out" / "a"), "1");
}

TEST_F(ZipArchiveTest, HostileTruncatedAndCorruptedArchivesWriteNothingUnsafe) {
    const auto zip = (dir / "b.zip").string();
    // The good entry comes first: an unpacker that checked names one by one while writing would
    // already have left ok.html behind. Unpacked under out, "../up.html" would land directly in
    // the test's folder.
    ASSERT_TRUE(ZipArchive::write(zip, {{"ok.html", "fine", 0}, {"../up.html", "no", 0}}));
    EXPECT_EQ(ZipArchive::unzip(zip, (dir / "out").string()), ZipArchive::Result::UnsafeEntry);
    EXPECT_FALSE(fs::exists(dir / "out" / "ok.html")) << "checked before anything is written";
    EXPECT_FALSE(fs::exists(dir / "up.html"));
    // The name is plain here, so only the symlink type in the mode can cause the refusal.
    ASSERT_TRUE(ZipArchive::write(zip, {{"link", "/tmp", S_IFLNK | 0777}}));
    EXPECT_EQ(ZipArchive::unzip(zip, (dir / "out").string()), ZipArchive::Result::UnsafeEntry);

    std::string page(50000, ' ');
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<char>('a' + (i * i) % 23);
    ASSERT_TRUE(ZipArchive::write(zip, {{"page.html", page, 0}}));
    auto bytes = readFile(zip);
    // A zip's directory stands at the end of the file, so the first half alone has none and cannot
    // even be opened.
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    EXPECT_EQ(ZipArchive::unzip(zip, (dir / "cut").string()), ZipArchive::Result::CannotOpen);
    // The string still holds the whole archive, as only a copy was cut. With one byte changed the
    // directory stays readable, so the archive opens and the damage shows only when the page is
    // unpacked.
    bytes[bytes.size() / 2] ^= 0x5a;  // inside the page's compressed data
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(ZipArchive::unzip(zip, (dir / "bad").string()), ZipArchive::Result::Damaged);
}

}  // namespace
