/*
 * Runs the file functions on real files in a temporary folder of each test's own. A call's result
 * tests true on success and may also carry a value, read with *, or an error code, so a test can
 * tell empty content from a failed read. The tests go from folders and listings through copy, move
 * and atomic replace to the ways of reading: whole, by offset and through a callback.
 */
#include "platform/foundation/FileManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/foundation/Sandbox.h"

using platform::FileManager;
namespace fs = std::filesystem;

class FileManagerTest : public ::testing::Test {
  protected:
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
    // Taken from box, so it must be declared after it.
    fs::path dir = box->root();
};

TEST_F(FileManagerTest, CreatesFoldersWithParentsAndRefusesAFileInTheWay) {
    EXPECT_TRUE(FileManager::createDirectory(dir / "a/b/c"));
    // Making a folder that is already there counts as success, unlike a file of that name below.
    EXPECT_TRUE(FileManager::createDirectory(dir / "a/b/c"));
    EXPECT_TRUE(FileManager::isDirectory(dir / "a/b"));
    ASSERT_TRUE(FileManager::writeFile(dir / "f", "x"));
    EXPECT_FALSE(FileManager::createDirectory(dir / "f"));
    EXPECT_FALSE(FileManager::createDirectory(dir / "f/sub"));
    EXPECT_TRUE(FileManager::exists(dir / "f"));
    EXPECT_FALSE(FileManager::isDirectory(dir / "f"));
}

TEST_F(FileManagerTest, ListsFlatAndRecursivelyInSortedOrder) {
    ASSERT_TRUE(FileManager::createDirectory(dir / "d/sub"));
    ASSERT_TRUE(FileManager::writeFile(dir / "d/b.txt", "1"));
    ASSERT_TRUE(FileManager::writeFile(dir / "d/a.txt", "22"));
    ASSERT_TRUE(FileManager::writeFile(dir / "d/sub/42_|_|_plan.pdf", "333"));
    auto flat = FileManager::contentsOfDirectory(dir / "d");
    ASSERT_TRUE(flat);
    EXPECT_EQ(*flat, (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
    auto deep = FileManager::subpathsOfDirectory(dir / "d");
    ASSERT_TRUE(deep);
    // Paths are relative to the listed folder, and a subfolder has its own entry ahead of its
    // contents.
    EXPECT_EQ(*deep, (std::vector<std::string>{"a.txt", "b.txt", "sub", "sub/42_|_|_plan.pdf"}));
    EXPECT_EQ(*FileManager::fileSize(dir / "d/sub/42_|_|_plan.pdf"), 3u);
    EXPECT_FALSE(FileManager::contentsOfDirectory(dir / "missing"));
    EXPECT_FALSE(FileManager::fileSize(dir / "missing"));
}

TEST_F(FileManagerTest, RemoveMoveAndCopyReportWhatWentWrong) {
    ASSERT_TRUE(FileManager::createDirectory(dir / "tree/x"));
    ASSERT_TRUE(FileManager::writeFile(dir / "tree/x/f", "data"));
    EXPECT_TRUE(FileManager::copyItem(dir / "tree", dir / "copy"));
    EXPECT_EQ(*FileManager::readFile(dir / "copy/x/f"), "data");
    // An existing target is neither merged nor overwritten. The refused move must also leave the
    // source whole, because the next move needs it.
    EXPECT_EQ(FileManager::copyItem(dir / "tree", dir / "copy").error, std::errc::file_exists);
    EXPECT_EQ(FileManager::moveItem(dir / "tree", dir / "copy").error, std::errc::file_exists);
    EXPECT_TRUE(FileManager::moveItem(dir / "tree", dir / "moved"));
    EXPECT_FALSE(FileManager::exists(dir / "tree"));
    EXPECT_TRUE(FileManager::removeItem(dir / "moved"));
    EXPECT_FALSE(FileManager::exists(dir / "moved"));
    // Removing what is not there is an error, not a silent success.
    EXPECT_EQ(FileManager::removeItem(dir / "moved").error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(FileManager::moveItem(dir / "nothing", dir / "y").error,
              std::errc::no_such_file_or_directory);
}

TEST_F(FileManagerTest, AtomicReplaceKeepsModeAndLeavesNoTemporaryFile) {
    const auto file = dir / "secret";
    ASSERT_TRUE(FileManager::replaceFileAtomically(file, "one", 0600));
    ASSERT_TRUE(FileManager::replaceFileAtomically(file, "two", 0600));
    EXPECT_EQ(*FileManager::readFile(file), "two");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The listing shows the target alone, so the replacement left nothing beside it.
    EXPECT_EQ(*FileManager::contentsOfDirectory(dir), std::vector<std::string>{"secret"});
    // A missing parent folder is not created.
    EXPECT_FALSE(FileManager::replaceFileAtomically(dir / "no/such/folder/f", "x"));
}

// A file is read in pieces sized by what it says it holds: every size around the pieces' edges,
// and a file that tells no size (as the system's own files do), read whole.
TEST_F(FileManagerTest, AWholeFileReadsWhateverItsSize) {
    // One below, at and one above 4096 and 65536, and 200001 as three pieces of 65536 with 3393
    // bytes left over.
    for (std::size_t size : {0, 1, 4095, 4096, 4097, 65535, 65536, 65537, 200001}) {
        std::string bytes(size, '\0');
        // The letters repeat every 26 bytes, which does not divide 4096 or 65536, so a lost or
        // repeated piece would shift the text and show.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
        const auto file = dir / ("f" + std::to_string(size));
        ASSERT_TRUE(FileManager::replaceFileAtomically(file, bytes));
        EXPECT_EQ(*FileManager::readFile(file), bytes) << size;
    }
    // Linux reports a size of 0 for this file although reading it gives text.
    const auto status = FileManager::readFile("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status.value->find("Name:"), std::string::npos);
}

TEST_F(FileManagerTest, AppendAndChunkedReadSeeEveryByte) {
    const auto file = dir / "log";
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        // The explicit length keeps the zero byte in the piece, so the reads below are tested on
        // data that is not plain text.
        std::string piece = std::to_string(i) + std::string("\0,", 2);
        ASSERT_TRUE(FileManager::appendToFile(file, piece));
        expected += piece;
    }
    EXPECT_EQ(*FileManager::readFile(file), expected);
    EXPECT_EQ(*FileManager::readChunk(file, 5, 7), expected.substr(5, 7));
    // A read that reaches past the end returns the bytes there are, here the last two.
    EXPECT_EQ(*FileManager::readChunk(file, expected.size() - 2, 100),
              expected.substr(expected.size() - 2));
    // An offset behind the end is an empty success, not a failure.
    EXPECT_EQ(*FileManager::readChunk(file, expected.size() + 10, 4), "");
    std::string joined;
    int calls = 0;
    ASSERT_TRUE(FileManager::forEachChunk(file, 64, [&](std::string_view chunk) {
        EXPECT_LE(chunk.size(), 64u);
        joined += chunk;
        ++calls;
        return true;
    }));
    EXPECT_EQ(joined, expected);
    // Rounds up: the file has 190 digits and 200 other bytes, 390 in all, which makes six chunks
    // of 64 and one of 6.
    EXPECT_EQ(calls, static_cast<int>((expected.size() + 63) / 64));
    calls = 0;
    // Returning false stops the walk, here at the second of 39 chunks, and the call still reports
    // success.
    ASSERT_TRUE(FileManager::forEachChunk(file, 10, [&](std::string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(
        FileManager::forEachChunk(dir / "missing", 10, [](std::string_view) { return true; }));
    EXPECT_FALSE(FileManager::readFile(dir));
}
