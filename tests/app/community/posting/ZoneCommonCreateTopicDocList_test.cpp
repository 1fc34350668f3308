// The document picker for a new topic, driven directly (nothing in the app opens it): choosing
// up to five rows, the hand-over to the posting page and the page's deletions.
#include "app/community/posting/docs/ZoneCommonCreateTopicDocListViewController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "PostingPageFixture.h"
#include "app/community/posting/ZoneCommonCreateTopicViewController.h"
#include "app/community/posting/docs/ZoneDocListCell.h"
#include "app/composer/model/CreatedAttachment.h"
#include "app/session/files/KibFileManager.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Layer.h"

namespace community::test {
namespace {

using Picker = ZoneCommonCreateTopicDocListViewController;
using Creation = ZoneCommonCreateTopicViewController;

class DocListTest : public PostingPageFixture {
  protected:
    static void store(const std::string& name, const std::string& bytes = "document") {
        const auto folder = KibFileManager::sharedInstence()->documentPath();
        ASSERT_TRUE(folder);
        std::ofstream(*folder + "/" + name, std::ios::binary) << bytes;
    }
    // The picker over the posting page, as a layout would present it.
    std::shared_ptr<Picker> present(const std::shared_ptr<Creation>& creation) {
        auto picker = platform::make<Picker>();
        picker->setDelegate(creation);
        creation->setDocListVC(picker);
        creation->presentViewController(platform::make<JixNavigationController>(picker), false,
                                        nullptr);
        advance();
        return picker;
    }
    std::shared_ptr<Creation> creation() {
        return open<Creation>(Creation::kClassName, {{"circleId", "c1001"}});
    }
    // The table row showing the document of that name.
    static long rowOf(const Picker& picker, const std::string& name) {
        for (std::size_t i = 0; i < picker.docListArray().size(); ++i)
            if (picker.docListArray()[i]->fileName() == name) return static_cast<long>(i);
        return -1;
    }
    void choose(Picker& picker, const std::string& name) {
        const auto result = driver.selectRow(
            picker.tableView(), platform::IndexPath::indexPathForRow(rowOf(picker, name), 0));
        ASSERT_TRUE(result) << name << ": " << result.message;
    }
};

TEST_F(DocListTest, AnEmptyFolderShowsNoRowsAndADisabledDone) {
    auto picker = present(creation());
    EXPECT_EQ(picker->title(), "选择文档");
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(picker->doneButton()->isEnabled());
    EXPECT_EQ(picker->doneButton()->titleForState(platform::control_state::Normal), "完成");
}

TEST_F(DocListTest, RowsShowNameAndKindAndASixthChoiceShakesDone) {
    store("12_|_|_report.pdf");
    store("34_|_|_talk.mp3");
    for (int i = 1; i <= 4; ++i)
        store(std::to_string(50 + i) + "_|_|_n" + std::to_string(i) + ".txt");
    auto picker = present(creation());
    ASSERT_EQ(picker->docListArray().size(), 6u);
    auto cell =
        std::dynamic_pointer_cast<ZoneDocListCell>(picker->tableView()->cellForRowAtIndexPath(
            platform::IndexPath::indexPathForRow(rowOf(*picker, "report.pdf"), 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->fileNameLabel()->text(), "report.pdf");
    EXPECT_EQ(cell->iconImageView()->image()->name(), "attachment_doc");
    cell = std::dynamic_pointer_cast<ZoneDocListCell>(picker->tableView()->cellForRowAtIndexPath(
        platform::IndexPath::indexPathForRow(rowOf(*picker, "talk.mp3"), 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->iconImageView()->image()->name(), "attachment_audio");

    for (const char* name : {"report.pdf", "talk.mp3", "n1.txt"}) choose(*picker, name);
    EXPECT_EQ(picker->doneButton()->titleForState(platform::control_state::Normal), "完成3/5");
    choose(*picker, "talk.mp3");
    EXPECT_EQ(picker->doneButton()->titleForState(platform::control_state::Normal), "完成2/5");
    for (const char* name : {"talk.mp3", "n2.txt", "n3.txt"}) choose(*picker, name);
    EXPECT_EQ(picker->selectedDocArray()->size(), 5u);
    EXPECT_TRUE(picker->doneButton()->layer().addedAnimations().empty());
    choose(*picker, "n4.txt");
    EXPECT_EQ(picker->selectedDocArray()->size(), 5u);
    EXPECT_FALSE(picker->docListArray()[rowOf(*picker, "n4.txt")]->selected());
    EXPECT_FALSE(picker->doneButton()->layer().addedAnimations().empty());
}

TEST_F(DocListTest, DoneHandsTheChoiceOverAndTheirDeletionFollowsInThePicker) {
    store("12_|_|_report.pdf");
    store("13_|_|_plan.doc");
    auto page = creation();
    auto picker = present(page);
    choose(*picker, "plan.doc");
    choose(*picker, "report.pdf");
    ASSERT_TRUE(driver.tapView(picker->doneButton()));
    advance();
    EXPECT_EQ(page->presentedViewController(), nullptr);
    ASSERT_EQ(page->selectedDocArray(), picker->selectedDocArray());
    ASSERT_EQ(page->uploadAttachmentsView()->attachmentsViewsArray().size(), 2u);
    EXPECT_FALSE(page->attachmentsView()->isHidden());
    ASSERT_TRUE(driver.longPressView(page->uploadAttachmentsView()->attachmentsViewsArray()[0]));
    advance();
    EXPECT_EQ(driver.screen().find("是否删除plan.doc") != std::string::npos, true)
        << driver.screen();
    ASSERT_TRUE(driver.answerAlert("删除"));
    advance();
    ASSERT_EQ(page->selectedDocArray()->size(), 1u);
    EXPECT_EQ((*page->selectedDocArray())[0]->fileName(), "report.pdf");
    EXPECT_FALSE(picker->docListArray()[rowOf(*picker, "plan.doc")]->selected());
    EXPECT_EQ(picker->selectedArray().size(), 1u);
    // The documents are posted as documents, after no voice and before no photo.
    ASSERT_TRUE(driver.tapView(page->createButton()));
    advance();
    const auto posts = sent("kib.v2.topic.post");
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0][3]["attachments"].size(), 1u);
    const auto& posted = posts[0][3]["attachments"][0];
    EXPECT_EQ(posted["attachmentType"], "doc");
    EXPECT_EQ(posted["fileSize"], "8.000000");
    auto stored = proxy().store().get(posted["resourceId"].get<std::string>());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->resourceType, "4");
}

TEST_F(DocListTest, BackClosesThePickerAndThePageKeepsItsDocuments) {
    store("12_|_|_report.pdf");
    auto page = creation();
    auto picker = present(page);
    choose(*picker, "report.pdf");
    picker->didBackButtonClicked();
    advance();
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_TRUE(page->selectedDocArray()->empty());
    EXPECT_TRUE(page->attachmentsView()->isHidden());
}

}  // namespace
}  // namespace community::test
