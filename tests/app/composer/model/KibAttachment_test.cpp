/*
 * Checks how an attachment is built from a server dictionary, sent back as a dictionary, archived
 * as text and restored, and what is worked out from its description and kind. The getters hand
 * back raw JSON values, so a field that was never set compares as null and stays distinct from an
 * empty string. The dictionary and the archive each carry their own subset of the fields, and what
 * a subset leaves out must not appear in the result. Input of the wrong shape still yields a
 * usable object, with a log line where the whole value is no dictionary.
 */
#include "app/composer/model/KibAttachment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/composer/model/CreatedAttachment.h"
#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// Builds a new value at each call, so a test can add a key without touching what the others see.
// The size, the count and the flag are strings here, as the getters must cope with that form.
json serverAttachment() {
    return json::parse(R"({"attachmentType":"doc","attachmentUrl":"http://res.example/d/77",
        "fileName":"培训通知.docx","desc":"","resourceId":"r-77","fileSize":"20480",
        "clickCount":"12","isTranscoding":"false"})");
}

TEST(KibAttachmentTest, BuildsFromTheServerDictionary) {
    LogCapture log;
    auto attachment = makeModel<KibAttachment>(serverAttachment());
    EXPECT_EQ(attachment->fileName(), "培训通知.docx");
    EXPECT_EQ(attachment->fileSize(), "20480");
    EXPECT_EQ(attachment->clickCount(), "12");
    // The text "false" has to be read as false; taking a non-empty string for true would fail
    // here.
    EXPECT_FALSE(attachment->isTranscoding());
    EXPECT_EQ(attachment->uploadFileType(), "4");
    // An empty log shows that all eight keys are known to the model, since an unknown key is
    // logged, as the next test has it.
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibAttachmentTest, OneExtraKeyIsLoggedOnceAndTheOwnKeysStay) {
    LogCapture log;
    auto value = serverAttachment();
    value["mime"] = "application/msword";
    auto attachment = makeModel<KibAttachment>(value);
    EXPECT_EQ(attachment->resourceId(), "r-77");
    EXPECT_EQ(attachment->attachmentUrl(), "http://res.example/d/77");
    // ElementsAre compares the whole list, so a second line, or one for a known key, fails as
    // well.
    EXPECT_THAT(log.lines(),
                ElementsAre(LogCapture::error("key(KibAttachment.mime) is not found")));
}

TEST(KibAttachmentTest, DictionarySendsTheSixKeysThatAreSet) {
    KibAttachment picture;
    picture.setAttachmentType("image");
    // Fields that were not set are left out, not sent as null.
    EXPECT_EQ(picture.dictionary(), json::parse(R"({"attachmentType":"image"})"));

    auto full = makeModel<KibAttachment>(serverAttachment());
    full->setAttachmentPath("/tmp/x");
    // An empty desc is still sent, because only null counts as unset. The click count, the
    // transcoding flag and the local path have values here and are left out all the same.
    EXPECT_EQ(full->dictionary(), json::parse(R"({"attachmentType":"doc",
        "attachmentUrl":"http://res.example/d/77","fileName":"培训通知.docx","desc":"",
        "resourceId":"r-77","fileSize":"20480"})"));
}

TEST(KibAttachmentTest, ArchiveKeepsFiveKeysAndDropsTheRest) {
    auto attachment = makeModel<KibAttachment>(serverAttachment());
    attachment->setAttachmentPath("/docs/r-77");
    // The server's value was false, so setting true first lets the false after restoring show that
    // the flag was dropped.
    attachment->setIsTranscoding(true);
    auto text = attachment->archivedText();
    // `auto` copies the member out of the temporary that parse returns, so the loop below walks a
    // value that is still alive.
    auto fields = json::parse(text)["fields"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields.items()) keys.push_back(key);
    EXPECT_THAT(keys, testing::UnorderedElementsAre("attachmentType", "attachmentUrl", "fileName",
                                                    "desc", "resourceId"));
    auto restored = unarchiveModel<KibAttachment>(text);
    // Unarchiving can come back empty, as the last test shows, so this has to stop the test before
    // the dereferences below.
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->fileName(), "培训通知.docx");
    EXPECT_EQ(restored->desc(), "");
    EXPECT_TRUE(restored->fileSize().is_null());
    EXPECT_TRUE(restored->clickCount().is_null());
    EXPECT_TRUE(restored->attachmentPath().is_null());
    EXPECT_FALSE(restored->isTranscoding());
}

// The ratio is height over width, with 0.75 for a desc that can't be used. "480_640" gives 640 /
// 480, about 1.33, and " 100_ 50" gives 50 / 100 = 0.5 in spite of its blanks; these two results
// differ from the fallback. A missing, zero or negative side, a number too large for a double, and
// a JSON number or null all end at 0.75.
TEST(KibAttachmentTest, PictureRatioFromDesc) {
    struct Case {
        json desc;
        double ratio;
    } cases[] = {
        {"640_480", 0.75}, {"480_640", 640.0 / 480.0},
        {"640", 0.75},     {"640_480_1", 0.75},
        {"_", 0.75},       {"0_480", 0.75},
        {"-5_10", 0.75},   {"abc_def", 0.75},
        {"300_", 0.75},    {"", 0.75},
        {"300_0", 0.75},   {"300_-2", 0.75},
        {640, 0.75},       {nullptr, 0.75},
        {"1e400_1", 0.75}, {"200_1e400", 0.75},
        {" 100_ 50", 0.5},
    };
    for (const auto& c : cases) {
        KibAttachment attachment;
        attachment.setDesc(c.desc);
        EXPECT_DOUBLE_EQ(attachment.imageRatio(), c.ratio) << c.desc;
    }
}

TEST(KibAttachmentTest, LocallyMadeDescriptions) {
    // Each side is halved and cut to a whole number: 1279 / 2 = 639.5 becomes 639, and 3 / 2 = 1.5
    // becomes 1.
    EXPECT_EQ(KibAttachment::descWithImageSize(1280, 960), "640_480");
    EXPECT_EQ(KibAttachment::descWithImageSize(1279, 3), "639_1");
    // The duration is cut to whole seconds before it is turned into milliseconds, so 3.7 gives
    // 3000 and not 3700.
    EXPECT_EQ(KibAttachment::descWithVoiceDuration(3.7), "3000");
    EXPECT_EQ(KibAttachment::descWithVoiceDuration(59.99), "59000");
    EXPECT_EQ(KibAttachment::descWithVoiceDuration(0), "0");
}

// Kinds are matched by exact text: "IMAGE" falls to "0" like an unknown kind, and so does the
// number 6, though "6" is the answer for an image.
TEST(KibAttachmentTest, UploadFileTypeByKind) {
    struct Case {
        json type;
        const char* fileType;
    } cases[] = {{"doc", "4"},   {"image", "6"}, {"audio", "0"}, {"video", "0"},
                 {"IMAGE", "0"}, {nullptr, "0"}, {6, "0"}};
    for (const auto& c : cases) {
        KibAttachment attachment;
        attachment.setAttachmentType(c.type);
        EXPECT_EQ(attachment.uploadFileType(), c.fileType) << c.type;
    }
}

TEST(KibAttachmentTest, HostileInputGivesEmptyFields) {
    for (const char* text : {"null", "[]", "\"image\"", "3"}) {
        // A new capture in each round keeps one input's log line from being counted for the next.
        LogCapture log;
        auto attachment = makeModel<KibAttachment>(json::parse(text));
        EXPECT_TRUE(attachment->attachmentType().is_null()) << text;
        EXPECT_TRUE(attachment->dictionary().empty()) << text;
        EXPECT_THAT(log.texts(), ElementsAre("object init failed, not dictionary")) << text;
    }
    // Here the dictionary itself is fine and its values are not: an object as desc gives the
    // fallback ratio, an array as flag reads as false, and a null size counts as unset.
    auto odd = makeModel<KibAttachment>(
        json::parse(R"({"desc":{"w":1},"isTranscoding":[true],"fileSize":null})"));
    EXPECT_DOUBLE_EQ(odd->imageRatio(), 0.75);
    EXPECT_FALSE(odd->isTranscoding());
    EXPECT_FALSE(odd->dictionary().contains("fileSize"));
}

TEST(CreatedAttachmentTest, AddsSelectionAndIndexAndArchivesAsItsOwnClass) {
    auto created = makeModel<CreatedAttachment>(
        json::parse(R"({"attachmentType":"audio","desc":"3000","index":"2","selected":1})"));
    // The text "2" becomes the integer 2 and the number 1 becomes true.
    EXPECT_EQ(created->index(), 2);
    EXPECT_TRUE(created->selected());
    EXPECT_EQ(created->dictionary(), json::parse(R"({"attachmentType":"audio","desc":"3000"})"));
    auto restored = unarchiveModel<CreatedAttachment>(created->archivedText());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->desc(), "3000");
    EXPECT_EQ(restored->index(), 0);
    // An archive opens only as the class that wrote it, even though this one is asked for as the
    // class whose fields it shares.
    EXPECT_FALSE(unarchiveModel<KibAttachment>(created->archivedText()));
}

}  // namespace
