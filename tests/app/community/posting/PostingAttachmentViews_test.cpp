// The posting page's photo grid and attachment list: their geometry, numbering and reports.
#include <gtest/gtest.h>

#include "app/community/posting/views/ZonePhotosView.h"
#include "app/community/posting/views/ZoneUploadAttachmentsView.h"
#include "app/composer/model/CreatedAttachment.h"
#include "app/composer/model/KibPhoto.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

namespace {

// One listener serves the grid and the list, and both write to the same two vectors. Each test
// reports from one view only, so the indexes cannot mix.
class Reports : public platform::Object,
                public ZonePhotosViewDelegate,
                public ZoneUploadAttachmentsViewDelegate {
  public:
    void zonePhotosViewTapedAtIndex(long long index) override { taps.push_back(index); }
    void zonePhotosViewLongPressedAtIndex(long long index) override { presses.push_back(index); }
    void uploadAttachmentsViewClickedAtIndex(long long index) override { taps.push_back(index); }
    void uploadAttachmentsViewLongPressedAtIndex(long long index) override {
        presses.push_back(index);
    }
    std::vector<long long> taps;
    std::vector<long long> presses;
};

// The size is ready-made text, which the row shows as it is behind "大小：".
std::shared_ptr<CreatedAttachment> document(const std::string& name) {
    auto made = std::make_shared<CreatedAttachment>();
    made->setAttachmentType("doc");
    made->setFileName(name);
    made->setFileSize("1.00 K");
    return made;
}

class PostingViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Shared objects are reset before the window is made and again after the test, so no state
        // passes from one test to the next.
        platform::SharedInstances::resetAll();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override { platform::SharedInstances::resetAll(); }
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
    platform::Driver driver;
};

TEST_F(PostingViewsTest, TheGridGrowsByRowsRenumbersAndShrinksToNothing) {
    auto grid = std::make_shared<ZonePhotosView>(platform::Rect{10, 5, 300, 75});
    grid->setDelegate(reports);
    window->addSubview(grid);
    // Cells are 75 wide, so four fill a row of 300. The fifth starts a second row at {0, 75} and
    // the height becomes 150.
    for (int i = 0; i < 5; ++i) grid->addPhoto(KibPhoto::initWithImageName("photo.png"));
    EXPECT_EQ(grid->frame().height(), 150);
    EXPECT_EQ(grid->photoViewsArray()[4]->frame(), (platform::Rect{0, 75, 75, 75}));
    // With four photos left the second row is empty, and the height falls back to 75.
    grid->removePhotoAtIndex(4);
    EXPECT_EQ(grid->frame().height(), 75);
    grid->addPhoto(KibPhoto::initWithImageName("photo.png"));
    // Removing the first of five makes every later photo move up: numbers and frames must again
    // run from 0 without a gap.
    grid->removePhotoAtIndex(0);
    ASSERT_EQ(grid->photos().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(grid->photos()[i]->index(), static_cast<long long>(i));
        EXPECT_EQ(grid->photoViewsArray()[i]->frame(), ZonePhotosView::frameOfCell(i));
    }
    // An index past the end is ignored.
    grid->removePhotoAtIndex(9);
    EXPECT_EQ(grid->photos().size(), 4u);
    // Index 0 is right each time because the remaining photos are renumbered after each removal.
    for (int i = 0; i < 4; ++i) grid->removePhotoAtIndex(0);
    // An empty grid has no height but keeps its origin and width, so the next photo brings back
    // the same single row.
    EXPECT_EQ(grid->frame(), (platform::Rect{10, 5, 300, 0}));
    grid->addPhoto(KibPhoto::initWithImageName("photo.png"));
    EXPECT_EQ(grid->frame(), (platform::Rect{10, 5, 300, 75}));
    ASSERT_TRUE(driver.tapView(grid->photoViewsArray()[0]));
    ASSERT_TRUE(driver.longPressView(grid->photoViewsArray()[0]));
    EXPECT_EQ(reports->taps, (std::vector<long long>{0}));
    EXPECT_EQ(reports->presses, (std::vector<long long>{0}));
    EXPECT_FALSE(grid->isOverproof());
    // Eight more on top of the one left make nine, the number at which the grid reports itself
    // full and hides its add button.
    for (int i = 0; i < 8; ++i) grid->addPhoto(KibPhoto::initWithImageName("photo.png"));
    EXPECT_TRUE(grid->isOverproof());
    EXPECT_TRUE(grid->addButton()->isHidden());
}

TEST_F(PostingViewsTest, DocumentsThenTheVoiceRowAndTheirIndexes) {
    auto list = std::make_shared<ZoneUploadAttachmentsView>(platform::Rect{10, 10, 355, 0});
    list->setDelegate(reports);
    window->addSubview(list);
    // Each row is 55 high. Three documents and the voice row make 220, and the voice row starts
    // below the documents at 3 × 55 = 165.
    list->setAttachments({document("a.pdf"), document("b.doc"), document("c.xls")});
    auto clip = std::make_shared<CreatedAttachment>();
    clip->setAttachmentType("audio");
    // The description of a clip is its length in thousandths of a second: "5000" is shown as 5
    // seconds.
    clip->setDesc("5000");
    clip->setAttachmentPath("/nonexistent/record.mp3");
    list->addVoiceAttachment(clip);
    EXPECT_EQ(list->frame().height(), 220);
    EXPECT_EQ(list->voiceAttachmentView()->frame().origin.y, 165);
    EXPECT_EQ(list->voiceAttachmentView()->titleLabel()->text(), "语音");
    EXPECT_EQ(list->voiceAttachmentView()->detailLabel()->text(), "长度：5\"");
    // The voice row has the fixed index 999 instead of a position, so a report from it cannot be
    // taken for one of these documents.
    EXPECT_EQ(clip->index(), 999);
    // The other documents are renumbered from 0 and the voice row moves up by one row, from 165 to
    // 110.
    list->removeAttachmentAtIndex(0);
    EXPECT_EQ(list->attachmentsArray()[0]->index(), 0);
    EXPECT_EQ(list->attachmentsArray()[1]->index(), 1);
    EXPECT_EQ(list->frame().height(), 165);
    EXPECT_EQ(list->voiceAttachmentView()->frame().origin.y, 110);
    ASSERT_TRUE(driver.longPressView(list->attachmentsViewsArray()[0]));
    ASSERT_TRUE(driver.longPressView(list->voiceAttachmentView()));
    ASSERT_TRUE(driver.tapView(list->attachmentsViewsArray()[1]));
    // The voice row still reports 999 after the removal, while the documents report their new
    // positions.
    EXPECT_EQ(reports->presses, (std::vector<long long>{0, 999}));
    EXPECT_EQ(reports->taps, (std::vector<long long>{1}));
    EXPECT_EQ(list->attachmentsViewsArray()[0]->titleLabel()->text(), "b.doc");
    EXPECT_EQ(list->attachmentsViewsArray()[0]->detailLabel()->text(), "大小：1.00 K");
    list->removeVoiceAttachment();
    // Two documents remain: 2 × 55 = 110.
    EXPECT_EQ(list->frame().height(), 110);
}

// Each kind's row: icon, title and detail; an unknown kind leaves the row as it was.
TEST_F(PostingViewsTest, ARowShowsEachKindOfAttachment) {
    struct Case {
        const char* type;
        // Null leaves the description unset, and that decides the audio row: with a length it is a
        // voice clip, without one it is shown as a file with name and size.
        const char* desc;
        const char* icon;
        const char* title;
        const char* detail;
    } cases[] = {
        {"audio", "12000", "attachment_voice", "语音", "长度：12\""},
        {"audio", nullptr, "attachment_audio", "f.bin", "大小：2.00 K"},
        {"video", nullptr, "attachment_video", "f.bin", "大小：2.00 K"},
        {"video_dax", nullptr, "attachment_video", "f.bin", "大小：2.00 K"},
        {"doc", nullptr, "attachment_doc", "f.bin", "大小：2.00 K"},
        {"image", nullptr, "", "", ""},
    };
    for (const auto& c : cases) {
        auto attachment = std::make_shared<CreatedAttachment>();
        attachment->setAttachmentType(c.type);
        if (c.desc) attachment->setDesc(c.desc);
        attachment->setFileName("f.bin");
        attachment->setFileSize("2.00 K");
        // A new row for each case. The "image" case expects empty labels and no icon, which a row
        // filled by an earlier case would not have.
        ZoneUploadAttachmentView row(platform::Rect{0, 0, 300, 55});
        row.setAttachment(attachment, 0, nullptr);
        const auto image = row.iconImgView()->image();
        EXPECT_EQ(image ? image->name() : "", c.icon) << c.type;
        EXPECT_EQ(row.titleLabel()->text(), c.title) << c.type;
        EXPECT_EQ(row.detailLabel()->text(), c.detail) << c.type;
        // The title's height is the same for every kind, even where the row stays empty.
        EXPECT_EQ(row.titleLabel()->frame().height(), 35);
    }
}

}  // namespace
