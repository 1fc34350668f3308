/*
 * Checks the file store without real transfers: size texts, attachment types, the folders of each
 * user, and finding, listing and removing files. Tests choose a user by setting the stored user
 * id, place files directly in the sandbox, and then ask the shared store about them. Paths outside
 * the signed-in user's root count as not found and are never removed. When there is no usable user
 * or folder, the store object still exists and answers with empty values.
 */
#include "app/session/files/KibFileManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/composer/model/CreatedAttachment.h"
#include "app/composer/model/KibAttachment.h"
#include "app/session/UserDefault.h"
#include "app/support/GatewayFixture.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"

namespace {

using platform::FileManager;
namespace fs = std::filesystem;

struct SizeCase {
    // 64 bits wide, because the largest case is beyond the range of a 32-bit integer.
    std::int64_t bytes;
    const char* text;
};

class FormatFileSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FormatFileSizeTest, GivesTheUnitOfItsRange) {
    EXPECT_EQ(KibFileManager::formatFileSize(GetParam().bytes), GetParam().text);
}

// The unit is picked from the byte count before rounding: 1048575 / 1024 is 1023.999, still in the
// K range, and prints as 1024.00 K. One byte more gives 1.00 M. There is no unit above M, so 5 *
// 1024 M prints as 5120.00 M. Negative sizes are shown as zero.
INSTANTIATE_TEST_SUITE_P(Edges, FormatFileSizeTest,
                         ::testing::Values(SizeCase{0, "0.00 B"}, SizeCase{-5, "0.00 B"},
                                           SizeCase{1, "1.00 B"}, SizeCase{1023, "1023.00 B"},
                                           SizeCase{1024, "1.00 K"}, SizeCase{1048575, "1024.00 K"},
                                           SizeCase{1048576, "1.00 M"},
                                           SizeCase{5LL << 30, "5120.00 M"}));

// Only the last extension counts, so a.mp3.txt is a document. A path with no extension or an
// unlisted one is a document too.
TEST(DistinguishaAttachmentType, ReadsTheExtensionInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"/d/a.mp3", "audio"}, {"/d/a.MP3", "audio"},  {"/d/a.mp4", "video"},
        {"/d/a.3gp", "video"}, {"/d/a.3GP", "video"},  {"/d/a.pdf", "doc"},
        {"/d/a", "doc"},       {"/d/a.mp3.txt", "doc"}};
    for (const auto& [path, type] : cases) {
        EXPECT_EQ(KibFileManager::distinguishaAttachmentType(path), type) << path;
    }
}

// A null argument leaves the field unset, which is different from setting it to an empty text. The
// tests rely on both forms.
std::shared_ptr<KibAttachment> attachment(const char* type, const char* desc,
                                          const char* resourceId, const char* fileName) {
    auto made = std::make_shared<KibAttachment>();
    made->setAttachmentType(type);
    if (desc) made->setDesc(desc);
    if (resourceId) made->setResourceId(resourceId);
    if (fileName) made->setFileName(fileName);
    return made;
}

class KibFileManagerTest : public gateway::test::GatewayFixture {
  protected:
    // Sets only the stored user id, which is what the store derives its folders from; no gateway
    // session is opened.
    void signInAs(const char* userId) { UserDefault::sharedUser()->setUserId(userId); }
    std::shared_ptr<KibFileManager> store() { return KibFileManager::sharedInstence(); }
    fs::path documents() { return platform::Sandbox::current()->documents(); }
    // A failed write is reported, but the assertion returns only from this helper, so the calling
    // test carries on.
    static void put(const fs::path& path, const std::string& bytes = "bytes") {
        ASSERT_TRUE(FileManager::writeFile(path, bytes)) << path;
    }
};

TEST_F(KibFileManagerTest, FoldersFollowTheSignedInUser) {
    signInAs("10001");
    // Fetched once and kept across the change of user: the same object must answer for whoever is
    // signed in at the moment.
    auto files = store();
    ASSERT_TRUE(files);
    for (const char* user : {"10001", "20002"}) {
        signInAs(user);
        const fs::path root = documents() / user;
        EXPECT_EQ(files->rootPath(), root.string());
        EXPECT_EQ(files->audioPath(), (root / "audio").string());
        EXPECT_EQ(files->documentPath(), (root / "document").string());
        EXPECT_EQ(files->imagePath(), (root / "image").string());
        for (const char* folder : {"audio", "document", "image"}) {
            // Asking for the paths is enough to have the folders created; the test makes none of
            // them itself.
            EXPECT_TRUE(FileManager::isDirectory(root / folder)) << root / folder;
        }
    }
    // The first user's files stay where they were; the second sees only their own.
    signInAs("10001");
    put(documents() / "10001/document/1_|_|_a.pdf");
    EXPECT_EQ(files->getDocList().size(), 1u);
    signInAs("20002");
    EXPECT_TRUE(files->getDocList().empty());
    // An empty list for the second user must come from looking elsewhere, not from the file having
    // been deleted.
    EXPECT_TRUE(FileManager::exists(documents() / "10001/document/1_|_|_a.pdf"));
}

TEST_F(KibFileManagerTest, WithoutAUserEveryCallGivesItsFailureValue) {
    // The empty entry has to come first: it stands for no user at all, and no id is set in that
    // pass. The others are ids that would lead out of the documents folder or make a nested one if
    // used as a folder name.
    for (const char* userId : {"", "../x", "a/b", ".."}) {
        SCOPED_TRACE(userId);
        if (*userId) signInAs(userId);
        auto files = store();
        ASSERT_TRUE(files);
        EXPECT_FALSE(files->rootPath());
        EXPECT_FALSE(files->documentPath());
        EXPECT_FALSE(files->pathForFile(*attachment("doc", nullptr, "1", "plan.pdf")));
        EXPECT_TRUE(files->getDocList().empty());
        // Shared by both callbacks. Without a user the download is dropped silently, so neither
        // success nor error may be heard, even after the loop has settled.
        bool heard = false;
        files->downloadFile(
            attachment("doc", nullptr, "1", "plan.pdf"), [&](const std::string&) { heard = true; },
            [&](const OrvRequestError&) { heard = true; });
        settle();
        EXPECT_FALSE(heard);
        EXPECT_FALSE(files->downloadRequest());
        // Nothing was made in a shared place.
        auto made = FileManager::contentsOfDirectory(documents());
        // A documents folder that does not exist is as good as an empty one here.
        EXPECT_TRUE(!made || made->empty());
    }
}

TEST_F(KibFileManagerTest, FindsEachKindOfAttachmentInItsPlace) {
    signInAs("10001");
    auto files = store();
    const fs::path root = documents() / "10001";
    put(root / "audio/r9");
    put(root / "document/42_|_|_plan.pdf");
    put(root / "document/bare.pdf");
    put(root / "voice.mp3");
    // This file really exists, so the cases that point to it are refused because of where it lies
    // and not because it is missing.
    put(documents() / "outside.mp3");

    struct Case {
        const char* label;
        std::shared_ptr<KibAttachment> attachment;
        std::optional<fs::path> found;
    };
    // Builds a clip with a local path and no resource id, so the lookup has only the recorded path
    // to go on.
    auto local = [](const fs::path& path) {
        auto clip = attachment("audio", "3000", nullptr, nullptr);
        clip->setAttachmentPath(path.string());
        return clip;
    };
    // Clips are looked up by id, or by a recorded path if it stays within the user's root.
    // Documents are looked up by stored name and then by bare file name. An audio attachment with
    // an empty desc follows the document rule, so it resolves to the same file as id 42.
    // "../../outside.mp3" from the document folder names the existing outside file and still gives
    // nothing.
    const Case cases[] = {
        {"clip by id", attachment("audio", "3000", "r9", nullptr), root / "audio/r9"},
        {"clip missing", attachment("audio", "3000", "r8", nullptr), std::nullopt},
        {"clip recorded here", local(root / "voice.mp3"), root / "voice.mp3"},
        {"clip outside the user", local(documents() / "outside.mp3"), std::nullopt},
        {"clip climbing out", local(root / "../outside.mp3"), std::nullopt},
        {"stored document", attachment("doc", nullptr, "42", "plan.pdf"),
         root / "document/42_|_|_plan.pdf"},
        {"audio without desc is a document", attachment("audio", "", "42", "plan.pdf"),
         root / "document/42_|_|_plan.pdf"},
        {"bare name", attachment("doc", nullptr, "7", "bare.pdf"), root / "document/bare.pdf"},
        {"missing document", attachment("doc", nullptr, "7", "none.pdf"), std::nullopt},
        {"climbing name", attachment("doc", nullptr, "7", "../../outside.mp3"), std::nullopt},
    };
    for (const auto& c : cases) {
        auto found = files->pathForFile(*c.attachment);
        EXPECT_EQ(found, c.found ? std::optional(c.found->string()) : std::nullopt) << c.label;
    }
}

TEST_F(KibFileManagerTest, ListsDocumentsWithNameTypeAndSize) {
    signInAs("10001");
    auto files = store();
    const fs::path folder = documents() / "10001/document";
    // 2048 bytes sit in the K range, so the listing must say 2.00 K.
    put(folder / "42_|_|_plan.pdf", std::string(2048, 'p'));
    put(folder / "9_|_|_talk.MP4", "v");
    put(folder / "loose.txt", "");
    // A hidden name with a part suffix, like an unfinished download. Five files are placed in the
    // folder but only four rows are expected, and this is the one left out.
    put(folder / ".43_|_|_b.pdf.part-abcdef");
    ASSERT_TRUE(FileManager::createDirectory(folder / "sub"));
    // The listing goes down into subfolders, and the folder itself gets no row.
    put(folder / "sub/5_|_|_deep.mp3", "abc");

    struct Row {
        std::string name, path, size, type;
    };
    // Fields are copied into plain texts, with "?" for an absent one, so a missing value shows up
    // as a mismatch.
    std::vector<Row> rows;
    for (const auto& item : files->getDocList()) {
        rows.push_back({platform::Json::text(item->fileName()).value_or("?"),
                        platform::Json::text(item->attachmentPath()).value_or("?"),
                        platform::Json::text(item->fileSize()).value_or("?"),
                        platform::Json::text(item->attachmentType()).value_or("?")});
        // Listed items carry no resource id, even where the stored name begins with one.
        EXPECT_TRUE(item->resourceId().is_null());
    }
    ASSERT_EQ(rows.size(), 4u);
    // A file without the separator is listed under its whole name. Types come from the extension
    // in either case, so talk.MP4 is a video.
    const Row expected[] = {
        {"plan.pdf", (folder / "42_|_|_plan.pdf").string(), "2.00 K", "doc"},
        {"talk.MP4", (folder / "9_|_|_talk.MP4").string(), "1.00 B", "video"},
        {"loose.txt", (folder / "loose.txt").string(), "0.00 B", "doc"},
        {"deep.mp3", (folder / "sub/5_|_|_deep.mp3").string(), "3.00 B", "audio"},
    };
    for (const auto& want : expected) {
        // Rows are matched by path, because the order in which a directory is read is not fixed.
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const Row& row) { return row.path == want.path; });
        ASSERT_NE(it, rows.end()) << want.path;
        EXPECT_EQ(it->name, want.name);
        EXPECT_EQ(it->size, want.size);
        EXPECT_EQ(it->type, want.type);
    }
}

TEST_F(KibFileManagerTest, RemovesOnlyFilesOfTheUser) {
    signInAs("10001");
    auto files = store();
    const fs::path mine = documents() / "10001/document/1_|_|_a.pdf";
    // Lies beside the user folders and not inside the signed-in user's root, so it must survive
    // although its path is passed in.
    const fs::path theirs = documents() / "20002.pdf";
    put(mine);
    put(theirs);
    auto doc = [](const fs::path& path) {
        auto made = std::make_shared<KibAttachment>();
        made->setAttachmentPath(path.string());
        return made;
    };
    // The list also holds a path that does not exist, a null pointer and an attachment without a
    // path. None of them may stop the call or cause harm.
    files->removeDoc({doc(mine), doc(theirs), doc(documents() / "10001/none"), nullptr,
                      std::make_shared<KibAttachment>()});
    EXPECT_FALSE(FileManager::exists(mine));
    EXPECT_TRUE(FileManager::exists(theirs));
}

// The store always exists; while the user's folders cannot be made it does nothing and says so
// with its failure values, and it takes the folders up as soon as they can be made.
TEST_F(KibFileManagerTest, AFolderThatCannotBeMadeLeavesAStoreThatDoesNothingUntilItCan) {
    signInAs("10001");
    ASSERT_TRUE(FileManager::createDirectory(documents()));
    // A plain file now occupies the name, so creating a directory there has to fail.
    put(documents() / "10001", "a file where the user's folder belongs");
    auto files = store();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->rootPath(), std::nullopt);
    EXPECT_EQ(files->documentPath(), std::nullopt);
    EXPECT_TRUE(files->getDocList().empty());
    // Asking again gives the same object; a store without folders is not thrown away and rebuilt.
    EXPECT_EQ(store(), files);
    // The obstacle keeps its content: the store must not delete a file to make room for its
    // folder.
    EXPECT_EQ(*FileManager::readFile(documents() / "10001"),
              "a file where the user's folder belongs");
    ASSERT_TRUE(FileManager::removeItem(documents() / "10001"));
    // With the obstacle gone, the next path request tries again and creates the folders, using the
    // object obtained while it was failing.
    EXPECT_EQ(files->rootPath(), (documents() / "10001").string());
    EXPECT_EQ(files, store());
    EXPECT_TRUE(FileManager::isDirectory(documents() / "10001/document"));
}

TEST_F(KibFileManagerTest, SizeOfAMissingFileIsZero) {
    // A missing file cannot be told from an empty one by this result, since both give 0.
    EXPECT_EQ(KibFileManager::fileSizeAtPath((documents() / "none").string()), 0);
    // Placed outside any user's folder with nobody signed in by this test: the size is read from
    // the given path alone.
    put(documents().parent_path() / "five", "12345");
    EXPECT_EQ(KibFileManager::fileSizeAtPath((documents().parent_path() / "five").string()), 5);
}

}  // namespace
