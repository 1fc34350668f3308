// The personal information page on the demo: its rows from the user record, each editable row's
// editor, the single key saved and the row updated in place, and the refusals.
#include "app/people/info/WyxUserInfoViewController.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/gateway/model/KibUser.h"
#include "app/people/ProfileFixture.h"
#include "app/people/editors/WyxUserEditSelectViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WhiteSpace.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

namespace people::test {
namespace {

using nlohmann::json;
constexpr const char* kUpdate = "kib.v2.user.update";

// Each test opens the page with a user record made for it, works a row's editor, then compares the
// bodies recorded for the update service with the value the row shows. Rows are addressed as
// section and row throughout.
class WyxUserInfoViewControllerTest : public ProfileFixture {
  protected:
    // The record travels as the page's "user" argument. The result is null when another page ended
    // up on top.
    WyxUserInfoViewController* openWith(json user) {
        open(WyxUserInfoViewController::kClassName, {{"user", std::move(user)}});
        return topAs<WyxUserInfoViewController>();
    }
    // The row the screen draws the tick on (the mark follows its row's texts); nothing without
    // one.
    std::optional<std::string> tickedLine() const {
        // Reads the drawn screen line by line. With the lines "男", ✓, "女" it returns "男" together
        // with its quotes, because the tick belongs to the line before it.
        std::optional<std::string> found;
        std::istringstream lines(screen());
        std::string previous;
        // The step that remembers the line runs after a continue as well, so previous is the line
        // directly above even when that line was skipped.
        for (std::string line; std::getline(lines, line); previous = line) {
            if (platform::WhiteSpace::trimmed(line) != "✓") continue;
            // A second tick gives a text that no row can equal, so a list with two marks fails the
            // comparison and says why.
            if (found) return "more than one";
            found = platform::WhiteSpace::trimmed(previous);
        }
        return found;
    }
    std::string valueAt(WyxUserInfoViewController& page, long section, long row) {
        // "?" stands for a row without a "value" key, which keeps it apart from a row whose value
        // is empty.
        return page.userInfo()[section][row].value("value", "?");
    }
};

TEST_F(WyxUserInfoViewControllerTest, RowsComeFromTheRecordAndAMissingFieldShowsEmpty) {
    auto* page = openWith({{"userId", kUser}, {"name", "陈晓"}, {"gender", 1}});
    ASSERT_TRUE(page) << screen();
    EXPECT_EQ(page->navigationItem().title(), "个人信息修改");
    EXPECT_EQ(valueAt(*page, 0, 0), "陈晓");
    // The record has no such field, and the row still carries an empty value instead of leaving
    // the key out.
    EXPECT_EQ(valueAt(*page, 0, 1), "");
    EXPECT_EQ(valueAt(*page, 2, 0), "男");
    // The flag is a number, 0 or 1. Rows with 0 open no editor when tapped, as the last test of
    // this file shows for the first rows of sections 0 and 3.
    EXPECT_EQ(page->userInfo()[0][0]["editable"], 0);
    EXPECT_EQ(page->userInfo()[1][0]["editable"], 1);
    EXPECT_EQ(page->userInfo()[3][0]["editable"], 0);
    // Every gender but 1 reads as female.
    for (json gender : {json(0), json(), json(2), json("1")}) {
        KibUser user;
        user.setGender(gender);
        EXPECT_EQ(
            WyxUserInfoViewController::shownValue(&user, WyxUserInfoViewController::rows()[2][0]),
            "女")
            << gender;
    }
}

TEST_F(WyxUserInfoViewControllerTest, ChoosingFemaleSendsTheNumberAndTheRowShowsIt) {
    auto* page = openWith({{"userId", kUser}, {"name", "陈晓"}, {"gender", 1}});
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {2, 0})));
    auto* editor = topAs<WyxUserEditSelectViewController>();
    ASSERT_TRUE(editor) << screen();
    EXPECT_EQ(editor->navigationItem().title(), "修改性别");
    // Row 0 is "男", marked from the record's gender of 1.
    EXPECT_EQ(editor->checkedRow(), 0);
    ASSERT_TRUE(check(driver.selectRow("女")));
    // Choosing only moves the mark; the request waits for "完成".
    EXPECT_TRUE(bodies(kUpdate).empty());
    ASSERT_TRUE(check(driver.tap("完成")));
    // The body is an array holding one object with the user id and the single changed key, and
    // there is exactly one such call. The row shows the word while the wire carries 0.
    EXPECT_EQ(bodies(kUpdate),
              (std::vector<json>{json::array({{{"userId", kUser}, {"gender", 0}}})}));
    EXPECT_EQ(top(), page);
    EXPECT_EQ(valueAt(*page, 2, 0), "女");
    EXPECT_TRUE(overlaid("修改成功"));
}

TEST_F(WyxUserInfoViewControllerTest, TheNationChoicesAreTheCarriedListAndTheCodeIsSent) {
    auto* page = openWith({{"userId", kUser}, {"familyName", "汉族"}});
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {2, 1})));
    auto* editor = topAs<WyxUserEditSelectViewController>();
    ASSERT_TRUE(editor);
    // A full list matters because the record holds a nation's name, and a name the list lacks
    // cannot be marked.
    EXPECT_EQ(editor->items().size(), 56u);
    // Done without a tap keeps the marked nation.
    ASSERT_TRUE(check(driver.tap("完成")));
    // The record says "汉族", the editor marks that entry, and "完成" sends its code "01" instead of
    // the name.
    EXPECT_EQ(bodies(kUpdate),
              (std::vector<json>{json::array({{{"userId", kUser}, {"familyName", "01"}}})}));
}

TEST_F(WyxUserInfoViewControllerTest, AChoiceEditorWithNothingMarkedSendsNothing) {
    // This name is not in the list, so the editor opens without a mark.
    auto* page = openWith({{"userId", kUser}, {"familyName", "火星族"}});
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {2, 1})));
    ASSERT_TRUE(topAs<WyxUserEditSelectViewController>());
    // An empty optional means that no tick is drawn anywhere on the screen.
    EXPECT_FALSE(tickedLine());
    ASSERT_TRUE(check(driver.tap("完成")));
    EXPECT_TRUE(bodies(kUpdate).empty());
    // The person learns why nothing happened.
    EXPECT_TRUE(overlaid(WyxUserEditSelectViewController::kNothingChosen));
}

// The list opens with the tick on the field's value, as drawn, and a tap moves it.
TEST_F(WyxUserInfoViewControllerTest, TheChoiceListOpensTickedOnTheValueAndATapMovesTheTick) {
    auto* page = openWith({{"userId", kUser}, {"name", "陈晓"}, {"gender", 1}});
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {2, 0})));
    ASSERT_TRUE(topAs<WyxUserEditSelectViewController>()) << screen();
    // The expected text includes the quotes that the screen text puts around a label. Without a
    // tick the comparison sees "none" and fails readably.
    EXPECT_EQ(tickedLine().value_or("none"), "\"男\"") << screen();
    ASSERT_TRUE(check(driver.selectRow("女")));
    EXPECT_EQ(tickedLine().value_or("none"), "\"女\"") << screen();
}

TEST_F(WyxUserInfoViewControllerTest, ATextEditorOpensWithTheFocusOnItsText) {
    auto* page = openWith({{"userId", kUser}, {"phone", "0571-1"}});
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {3, 1})));
    auto* editor = topAs<WyxUserEditTextViewController>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->textView()->isFirstResponder());
    // The typed text goes to whatever holds the focus, and it lands behind the existing text:
    // "0571-1" and "9" give "0571-19".
    ASSERT_TRUE(check(driver.type("9")));
    EXPECT_EQ(editor->textView()->text(), "0571-19");
}

TEST_F(WyxUserInfoViewControllerTest, TextIsSavedTrimmedAndBlankTextRefused) {
    auto* page = openWith({{"userId", kUser}, {"phone", "0571-1"}});
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {3, 1})));
    auto* editor = topAs<WyxUserEditTextViewController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->navigationItem().title(), "修改办公电话");
    EXPECT_EQ(editor->textView()->keyboardType(), platform::KeyboardType::NumbersAndPunctuation);
    EXPECT_EQ(editor->textView()->text(), "0571-1");
    // Spaces and a line break trim to nothing, so this is refused before a request is made, and
    // the editor stays open for the second try.
    editor->textView()->setText(" \n ");
    ASSERT_TRUE(check(driver.tap("完成")));
    EXPECT_TRUE(overlaid("请输入修改信息"));
    EXPECT_TRUE(bodies(kUpdate).empty());
    editor->textView()->setText("  0571-2\n");
    ASSERT_TRUE(check(driver.tap("完成")));
    // One body after two taps of "完成" shows that the refused try sent nothing. The value arrives
    // without its leading blanks and its line break.
    EXPECT_EQ(bodies(kUpdate),
              (std::vector<json>{json::array({{{"userId", kUser}, {"phone", "0571-2"}}})}));
    // The row takes the trimmed text, the same as was sent.
    EXPECT_EQ(valueAt(*page, 3, 1), "0571-2");
}

TEST_F(WyxUserInfoViewControllerTest, AFailedSaveKeepsTheEditorAndTheOldValue) {
    // The failure is set before the page opens, and its message is what the overlay must show
    // later.
    gateway().answers().set(kUpdate, demo::ServiceAnswer::failure(10010, "保存失败"));
    auto* page = openWith({{"userId", kUser}, {"postName", "工程师"}});
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {1, 0})));
    auto* editor = topAs<WyxUserEditTextViewController>();
    ASSERT_TRUE(editor);
    editor->textView()->setText("主任");
    ASSERT_TRUE(check(driver.tap("完成")));
    EXPECT_TRUE(overlaid("保存失败"));
    // The editor stays on top, so the typed text is not lost and can be sent again.
    EXPECT_EQ(top(), editor);
    EXPECT_EQ(valueAt(*page, 1, 0), "工程师");
}

// A second "完成" while the save is under way sends nothing; leaving while it runs cancels it,
// takes its wait along and leaves the row as it was.
TEST_F(WyxUserInfoViewControllerTest, OneSaveAtATimeAndLeavingCancelsIt) {
    auto* page = openWith({{"userId", kUser}, {"postName", "工程师"}});
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {1, 0})));
    auto* editor = topAs<WyxUserEditTextViewController>();
    ASSERT_TRUE(editor);
    editor->textView()->setText("主任");
    // Both calls are made before the run loop turns, so the second arrives while the first save is
    // still open.
    editor->didModifyButtonClicked();
    editor->didModifyButtonClicked();
    settle();
    EXPECT_EQ(bodies(kUpdate).size(), 1u);
    // The first save went through, so this is the value the cancelled one below must leave alone.
    EXPECT_EQ(valueAt(*page, 1, 0), "主任");

    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {1, 0})));
    editor = topAs<WyxUserEditTextViewController>();
    ASSERT_TRUE(editor);
    editor->textView()->setText("处长");
    // Holds the answer to the next save at the gate, which keeps that save under way for as long
    // as the test needs.
    gateway().gate().hold(kUpdate, json::array());
    editor->didModifyButtonClicked();
    // Leaving before the request has reached the gate would test a save that never started, so the
    // test waits until one is held there.
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return gateway().gate().waiting() == 1; }));
    // Leaves without animation, before the answer is let go. The raw editor pointer is not used
    // after this, since the pop may free the page.
    editor->navigationController()->popViewControllerAnimated(false);
    // The late answer is let through on purpose: it must find nobody to update the row.
    gateway().gate().releaseAll();
    settle();
    EXPECT_EQ(top(), page);
    EXPECT_EQ(valueAt(*page, 1, 0), "主任");
    // Passes when there is no overlay at all or when the last one has gone.
    EXPECT_FALSE(platform::StatusOverlay::current() &&
                 platform::StatusOverlay::current()->isShowing());
}

TEST_F(WyxUserInfoViewControllerTest, WithoutNetworkEveryTapOnlyTellsSo) {
    auto* page = openWith({{"userId", kUser}});
    // The status is shared by the whole process, so it has to be set back before the taps that
    // expect a network.
    platform::net::Reachability::shared()->setStatus(platform::net::NetworkStatus::NotReachable);
    // Takes the first row of each section, which covers rows that would open an editor, such as 1
    // and 2, and rows that never do.
    for (long section = 0; section < 4; ++section) {
        ASSERT_TRUE(check(driver.selectRow(page->tableView(), {section, 0})));
        EXPECT_EQ(top(), page);
    }
    EXPECT_TRUE(overlaid("请检查网络设置"));
    platform::net::Reachability::shared()->setStatus(
        platform::net::NetworkStatus::ReachableViaWiFi);
    // With the network back, the rows that cannot be edited still open nothing, so it is their
    // flag that stops them and not the network.
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {0, 0})));
    ASSERT_TRUE(check(driver.selectRow(page->tableView(), {3, 0})));
    EXPECT_EQ(top(), page);
}

}  // namespace
}  // namespace people::test
