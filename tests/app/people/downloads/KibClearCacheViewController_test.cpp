// The downloads page on the signed-in user's real file store: the empty page, choosing by the
// rows' select buttons, "全选", "取消", deleting the chosen documents from the device, and each row
// reporting the place it stands in after a deletion.
#include "app/people/downloads/KibClearCacheViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/community/posting/docs/ZoneDocListCell.h"
#include "app/composer/model/CreatedAttachment.h"
#include "app/people/mine/MineTabFixture.h"
#include "app/session/files/KibFileManager.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/TableView.h"

namespace people::test {
namespace {

namespace fs = std::filesystem;
using Page = KibClearCacheViewController;

// Works on real files: a test puts documents in the folder first, then opens the page from the
// mine tab, taps through the driver, and checks the page's lists and the folder side by side.
class KibClearCacheTest : public MineTabFixture {
  protected:
    static std::string folder() {
        return KibFileManager::sharedInstence()->documentPath().value_or("");
    }
    // The stream is a temporary, so the file is written and closed when the statement ends, before
    // a page can list the folder.
    static void store(const std::string& name) {
        std::ofstream(folder() + "/" + name, std::ios::binary) << "document";
    }
    // Copies each fixture document under its own name. copy_file refuses a target that already
    // exists, so this needs a folder without those names.
    static void storeFixtureDocuments() {
        const fs::path from = platform::ProgramTree::path("/tests/app/people/downloads/documents");
        for (const auto& entry : fs::directory_iterator(from))
            fs::copy_file(entry.path(), fs::path(folder()) / entry.path().filename());
    }
    // Counts the entries of the folder itself, without going into subfolders; the empty braces
    // stand for the end iterator.
    static std::size_t filesLeft() {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder()), {}));
    }
    // A missing row is recorded as a failure but does not stop here. The cast then gives null for
    // whatever other page is on top, and the caller's ASSERT_NE ends the test.
    Page* open() {
        EXPECT_TRUE(selectRow("我的下载"));
        return dynamic_cast<Page*>(top());
    }
    static std::string nameAt(const Page& page, std::size_t row) {
        return platform::Json::text(page.docListArray().at(row)->fileName()).value_or("");
    }
    // Null when the table gives no cell for the row or the cell is of another class.
    std::shared_ptr<ZoneDocListCell> cellAt(Page& page, long row) {
        return std::dynamic_pointer_cast<ZoneDocListCell>(
            page.tableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0)));
    }
    // A finger on the select button of the row.
    ::testing::AssertionResult choose(Page& page, long row) {
        // The cell is looked up again for each tap, because rows move up after a deletion and a
        // kept cell could stand for another document.
        auto cell = cellAt(page, row);
        if (!cell) return ::testing::AssertionFailure() << "no row " << row;
        const auto result = driver.tapView(cell->selectedButton());
        // Runs before the result is judged, so a failure prints the screen as it stands after the
        // tap.
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    // The title carries the count: "删除2/4" is two chosen of four, and plain "删除" means nothing is
    // chosen.
    static std::string deleteTitle(const Page& page) {
        return page.doneButton()->titleForState(platform::control_state::Normal).value_or("");
    }
    // No item at all and an item with another title both count as not offered.
    static bool offersSelectAll(Page& page) {
        const auto& item = page.navigationItem().rightBarButtonItem();
        return item && item->title() == Page::kSelectAll;
    }
};

TEST_F(KibClearCacheTest, NoDocumentsShowNoContentAndNoSelectAll) {
    // Other folders' files are not documents.
    const auto audio = KibFileManager::sharedInstence()->audioPath();
    // The path is dereferenced on the next line, so a missing one must stop the test here.
    ASSERT_TRUE(audio);
    std::ofstream(*audio + "/clip.mp3") << "voice";
    auto* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navigationItem().title(), "我的下载");
    EXPECT_TRUE(page->docListArray().empty());
    EXPECT_TRUE(shows("没有内容")) << screen();
    EXPECT_FALSE(offersSelectAll(*page));
    EXPECT_FALSE(page->doneButton()->isEnabled());
    EXPECT_FALSE(page->cancelButton()->isEnabled());
}

TEST_F(KibClearCacheTest, DeletingRowsZeroAndTwoOfFourLeavesEachRowReportingItsNewPlace) {
    // Four documents are the least that let rows 0 and 2 go and still leave one survivor after
    // each gap.
    for (const char* name : {"1_|_|_a.pdf", "2_|_|_b.pdf", "3_|_|_c.pdf", "4_|_|_d.pdf"})
        store(name);
    auto* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->docListArray().size(), 4u);
    EXPECT_TRUE(offersSelectAll(*page));
    // The names are read off the page, so the checks below hold in whatever order the folder was
    // listed.
    std::vector<std::string> names;
    for (std::size_t row = 0; row < 4; ++row) names.push_back(nameAt(*page, row));

    ASSERT_TRUE(choose(*page, 0));
    ASSERT_TRUE(choose(*page, 2));
    EXPECT_EQ(deleteTitle(*page), "删除2/4");
    EXPECT_TRUE(page->cancelButton()->isEnabled());
    ASSERT_TRUE(tap("删除2/4"));
    ASSERT_EQ(page->docListArray().size(), 2u);
    // Removing 0 and then 2 from the already shortened list would leave the second and third
    // documents. The second and fourth must remain, so both rows have to be taken by their places
    // before the deletion.
    EXPECT_EQ(nameAt(*page, 0), names[1]);
    EXPECT_EQ(nameAt(*page, 1), names[3]);
    EXPECT_EQ(filesLeft(), 2u);
    // This bites only when row 0 was a.pdf; with another order the second half is false and the
    // line passes.
    EXPECT_FALSE(fs::exists(folder() + "/1_|_|_a.pdf") && names[0] == "a.pdf");
    // The choice goes with the deleted documents, so the count leaves the title and "取消" is off
    // again.
    EXPECT_EQ(deleteTitle(*page), "删除");
    EXPECT_FALSE(page->cancelButton()->isEnabled());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 2);

    // The row now at 1 shows the fourth document, and its select button chooses that one.
    auto cell = cellAt(*page, 1);
    ASSERT_TRUE(cell);
    // This document stood in row 3 before. A cell still reporting 3 would make its button choose a
    // place that no longer exists.
    EXPECT_EQ(cell->indexPath().row, 1);
    EXPECT_EQ(cell->fileNameLabel()->text(), names[3]);
    ASSERT_TRUE(choose(*page, 1));
    ASSERT_EQ(page->selectedDocArray().size(), 1u);
    EXPECT_EQ(page->selectedDocArray().front(), page->docListArray()[1]);
    EXPECT_EQ(page->selectedArray(),
              (std::vector<platform::IndexPath>{platform::IndexPath::indexPathForRow(1, 0)}));
    // Its button again un-chooses it; "取消" clears whatever is chosen.
    ASSERT_TRUE(choose(*page, 1));
    EXPECT_TRUE(page->selectedDocArray().empty());
    ASSERT_TRUE(choose(*page, 0));
    ASSERT_TRUE(tap("取消"));
    EXPECT_TRUE(page->selectedDocArray().empty());
    // The mark on the document itself must be cleared too, not just the page's list of chosen
    // ones.
    EXPECT_FALSE(page->docListArray()[0]->selected());
    EXPECT_EQ(deleteTitle(*page), "删除");
}

TEST_F(KibClearCacheTest, SelectAllThenDeleteEmptiesTheFolderAndShowsNoContent) {
    storeFixtureDocuments();
    auto* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->docListArray().size(), 7u);
    // Two rows are chosen beforehand so that "全选" has to cope with a partial choice: the title
    // must go from 2/7 to 7/7, without counting rows 3 and 5 twice.
    ASSERT_TRUE(choose(*page, 3));
    ASSERT_TRUE(choose(*page, 5));
    EXPECT_EQ(deleteTitle(*page), "删除2/7");
    ASSERT_TRUE(tap("全选"));
    EXPECT_EQ(deleteTitle(*page), "删除7/7");
    ASSERT_EQ(page->selectedArray().size(), 7u);
    // The places run 0 to 6 in row order, although rows 3 and 5 were chosen first.
    for (long row = 0; row < 7; ++row)
        EXPECT_EQ(page->selectedArray()[static_cast<std::size_t>(row)].row, row);
    // A second "全选" changes nothing.
    const auto chosen = page->selectedDocArray();
    ASSERT_TRUE(tap("全选"));
    EXPECT_EQ(page->selectedDocArray(), chosen);
    ASSERT_TRUE(tap("删除7/7"));
    EXPECT_TRUE(page->docListArray().empty());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(filesLeft(), 0u);
    EXPECT_TRUE(shows("没有内容")) << screen();
    EXPECT_FALSE(offersSelectAll(*page));
}

TEST_F(KibClearCacheTest, ARowOpensItsPreviewAndAMissingFileSaysItCannotOpen) {
    store("5_|_|_notes.txt");
    auto* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver.selectRow(page->tableView(), platform::IndexPath::indexPathForRow(0, 0)).ok);
    advance();
    EXPECT_TRUE(shows("notes.txt")) << screen();
    EXPECT_TRUE(shows("完成")) << screen();
    ASSERT_TRUE(tap("完成"));
    // The file goes while the page still lists it, so the open that follows meets a row without a
    // file.
    fs::remove(folder() + "/5_|_|_notes.txt");
    page->openDocumentAt(platform::IndexPath::indexPathForRow(0, 0));
    advance(0.2);
    EXPECT_TRUE(shows(TemplateViewController::kCannotOpenFile)) << screen();
    // A failed open does not drop the row; the list keeps the document.
    EXPECT_EQ(page->docListArray().size(), 1u);
}

}  // namespace
}  // namespace people::test
