// Whatever the screen prints for a thing is what the driver takes back; the top window by level
// is the one driven; a tap focuses a text input.

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// Three rows named by a prefix; selections are written down.
class ScreenHandlesRows : public TableViewDataSource, public TableViewDelegate {
  public:
    // The log is held by reference and must outlive this object. Two sources can share one log,
    // which then shows the order of selections across both lists.
    explicit ScreenHandlesRows(std::string prefix, Log& log)
        : prefix_(std::move(prefix)), log_(log) {}
    long tableView_numberOfRowsInSection(TableView&, long) override { return 3; }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView&,
                                                                   IndexPath path) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText(prefix_ + " " + std::to_string(path.row));
        return cell;
    }
    void tableView_didSelectRowAtIndexPath(TableView&, IndexPath path) override {
        // The description joins section and row with a dash, as in "0-1", while the screen prints
        // the same row as "0:1".
        log_.push_back("select " + prefix_ + " " + path.description());
    }

  private:
    std::string prefix_;
    Log& log_;
};

class HandlesTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<ViewController>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
    }
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> view) {
        // The view is returned with its own type, so a caller can add it and set it up in one
        // expression.
        page->view()->addSubview(view);
        return view;
    }
    void tapped(View& view, const std::string& name) {
        auto tap = make<TapGestureRecognizer>();
        // The name is copied into the closure because the tap comes long after this call has
        // returned.
        tap->addTarget(&view, [this, name](GestureRecognizer&) { log.push_back(name); });
        view.addGestureRecognizer(tap);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> page;
    Driver driver;
    Log log;
};

TEST_F(HandlesTest, EveryPrintedHandleIsTypedBack) {
    // Registered before the button asks for it by name. The button has no title, so this name
    // becomes its handle, "image:scan".
    Image::registerNamedImage("scan", {20, 20});
    auto scan = add(std::make_shared<Button>(Rect(20, 80, 40, 40)));
    scan->setImage(Image::imageNamed("scan"), control_state::Normal);
    scan->addTarget(
        this, [this](Control&) { log.push_back("scan"); }, control_events::TouchUpInside);
    auto avatar = add(std::make_shared<View>(Rect(20, 130, 40, 40)));
    avatar->setAccessibilityIdentifier("avatar");
    tapped(*avatar, "avatar");
    auto tagged = add(std::make_shared<View>(Rect(100, 130, 40, 40)));
    tagged->setTag(42);
    tapped(*tagged, "42");
    add(std::make_shared<View>(Rect(200, 130, 40, 40)))->setTag(7);  // takes no touches
    auto name = add(std::make_shared<Label>(Rect(15, 200, 150, 31)));
    name->setText("消息提醒");
    // It stands level with the label 消息提醒 and is printed with that text, which also works as its
    // name for toggling.
    auto toggle = add(std::make_shared<Switch>(Rect(300, 200, 0, 0)));
    toggle->setOn(true);
    auto first = std::make_shared<ScreenHandlesRows>("甲", log),
         second = std::make_shared<ScreenHandlesRows>("乙", log);
    // Both tables are the same size, 132 points for three rows of 44, so neither wins as the
    // largest. The second is added later and so lies in front.
    for (const auto& [rows, top] : {std::pair{first, 260.0}, std::pair{second, 400.0}}) {
        auto table = add(std::make_shared<TableView>(Rect(0, top, 375, 132)));
        table->setDataSource(rows);
        table->setDelegate(rows);
    }
    loop().runUntilIdle();

    const std::string rowsOf[] = {
        "row 0:0\n  \"甲 0\"\nrow 0:1\n  \"甲 1\"\nrow 0:2\n  \"甲 2\"\n",
        "row 0:0\n  \"乙 0\"\nrow 0:1\n  \"乙 1\"\nrow 0:2\n  \"乙 2\"\n"};
    // Entries run from top to bottom. The view tagged 7 is left out because it takes no touches,
    // and the lists are numbered because they have no names.
    EXPECT_EQ(driver.screen(ScreenDetail::Handles),
              "[image:scan]\n#avatar\n#42\n\"消息提醒\"\n[switch on] 消息提醒\n[list 1]\n" +
                  rowsOf[0] + "[list 2]\n" + rowsOf[1]);
    // The plain reading stays as a person reads it.
    EXPECT_EQ(driver.screen().find("row 0:0"), std::string::npos);
    // The plain reading gives the label and the switch separate lines, without the brackets.
    EXPECT_NE(driver.screen().find("\"消息提醒\"\nswitch on\n"), std::string::npos);

    for (const char* handle : {"image:scan", "scan", "#avatar", "#42"}) {
        EXPECT_TRUE(driver.tap(handle)) << handle;
    }
    EXPECT_FALSE(driver.tap("#7")) << "it takes no tap";
    EXPECT_FALSE(driver.tap("#nobody"));
    // "image:scan" and "scan" reach the same button, hence two entries for it; the two refused
    // taps add nothing.
    EXPECT_EQ(log, (Log{"scan", "scan", "avatar", "42"}));

    // The message gives the state after the change.
    EXPECT_EQ(driver.toggle("消息提醒").message, "switch off");
    EXPECT_FALSE(toggle->isOn());
    // The plain word is enough here because the page has a single switch.
    EXPECT_TRUE(driver.toggle("switch"));
    EXPECT_TRUE(toggle->isOn());
    // This text belongs to a table row with no switch, so there is nothing to toggle.
    EXPECT_FALSE(driver.toggle("甲 0"));

    const auto lists = driver.findLists();
    ASSERT_EQ(lists.size(), 2u);
    log.clear();
    // The lists come in the order the screen numbers them, so index 1 is the 乙 table. A path needs
    // its list named, while a row's text is enough to find it.
    EXPECT_TRUE(driver.selectRow(std::dynamic_pointer_cast<TableView>(lists[1]), {0, 1}));
    EXPECT_TRUE(driver.selectRow("甲 2"));
    EXPECT_EQ(log, (Log{"select 乙 0-1", "select 甲 0-2"}));
    // Without a name, the largest list: of two of one size, the one in front.
    EXPECT_EQ(driver.findLargestScrollView(), lists[1]);
}

TEST_F(HandlesTest, TheTopWindowByLevelIsDrivenAndSaysSo) {
    add(std::make_shared<Label>(Rect(20, 100, 200, 30)))->setText("主页");
    auto account = std::make_shared<Window>();
    // The level puts this window above the page's own one whenever both are visible.
    account->setWindowLevel(1);
    auto accountPage = make<ViewController>();
    auto close = std::make_shared<Button>(Rect(20, 100, 100, 44));
    close->setTitle("关闭", control_state::Normal);
    close->addTarget(
        this,
        [&](Control&) {
            // Hides the upper window and hands the key role back, so that the page's window is
            // driven again after the tap.
            account->setHidden(true);
            window->makeKeyWindow();
        },
        control_events::TouchUpInside);
    accountPage->view()->addSubview(close);
    account->setRootViewController(accountPage);
    loop().runUntilIdle();
    EXPECT_EQ(driver.screen(), "\"主页\"\n") << "a hidden window is not driven";

    account->makeKeyAndVisible();
    loop().runUntilIdle();
    EXPECT_EQ(driver.mainWindow(), account.get());
    // The level heads the output here, while the page's own window prints no such line.
    EXPECT_EQ(driver.screen(), "[window level 1]\n[关闭]\n");
    EXPECT_FALSE(driver.tap("主页")) << "the window below is covered";
    EXPECT_TRUE(driver.tap("关闭"));
    loop().runUntilIdle();
    EXPECT_EQ(driver.screen(), "\"主页\"\n");

    // At one level the key window comes first.
    auto other = std::make_shared<Window>();
    auto otherPage = make<ViewController>();
    other->setRootViewController(otherPage);
    // Made visible without becoming key, so at equal level the earlier key window is still the one
    // driven.
    other->setHidden(false);
    loop().runUntilIdle();
    EXPECT_EQ(driver.mainWindow(), window.get());
    other->makeKeyWindow();
    EXPECT_EQ(driver.mainWindow(), other.get());
}

// Counts should-begin questions; refuses when told.
class Asked : public TextFieldDelegate, public TextViewDelegate {
  public:
    int asked = 0;
    bool allow = true;
    // The comma counts the question first and then returns the answer, so refusals are counted as
    // well.
    bool textFieldShouldBeginEditing(TextField&) override { return ++asked, allow; }
    bool textViewShouldBeginEditing(TextView&) override { return ++asked, allow; }
};

TEST_F(HandlesTest, ATapFocusesAFieldOrATextViewAndTypingGoesThere) {
    auto field = add(std::make_shared<TextField>(Rect(20, 100, 300, 30)));
    field->setPlaceholder("手机号");
    auto notes = add(std::make_shared<TextView>(Rect(20, 200, 300, 100)));
    notes->setPlaceholder("写点什么");
    auto caption = add(std::make_shared<Label>(Rect(20, 400, 300, 30)));
    caption->setText("说明");
    auto asked = std::make_shared<Asked>();
    // One delegate serves both inputs, so they share a single count and a single answer.
    field->setDelegate(asked);
    notes->setDelegate(asked);
    loop().runUntilIdle();
    EXPECT_EQ(driver.screen(), "<placeholder: 手机号>\n{placeholder: 写点什么}\n\"说明\"\n");
    // Nothing has focus yet, so typing has nowhere to go and is refused.
    EXPECT_FALSE(driver.type("1"));

    struct Case {
        std::shared_ptr<View> input;
        bool allow;
        bool focused;
    } cases[] = {{field, false, false}, {field, true, true}, {notes, true, true}};
    // The order matters: the field is refused first, then focused, which brings the keyboard up,
    // and the text view takes over while it is still up.
    for (const auto& c : cases) {
        asked->asked = 0;
        asked->allow = c.allow;
        // Cleared for each case, so a keyboard notice from an earlier one is not found again.
        NotificationCenter::defaultCenter().clearPosts();
        // The tap itself succeeds even when the delegate refuses the focus.
        EXPECT_TRUE(driver.tapView(c.input));
        EXPECT_EQ(asked->asked, 1);
        EXPECT_EQ(c.input->isFirstResponder(), c.focused);
        if (!c.focused) continue;
        auto& keyboard = Application::sharedApplication().keyboard();
        EXPECT_TRUE(keyboard.isVisible());
        const auto posts = NotificationCenter::defaultCenter().posts();
        // The refused case has already been skipped, so this is true only for the case that brings
        // the keyboard up.
        const bool first = c.input == field;
        // The keyboard comes up once; moving to the next input keeps it there.
        const auto show = std::find_if(posts.begin(), posts.end(), [](const auto& n) {
            return n.name == UIKeyboardWillShowNotification;
        });
        ASSERT_EQ(show != posts.end(), first);
        if (first) {
            const auto* end = show->find(UIKeyboardFrameEndUserInfoKey);
            // Checks that the entry is there and holds a Rect before the next line reads through
            // the pointer.
            ASSERT_TRUE(end && end->payloadAs<Rect>());
            EXPECT_EQ(*end->payloadAs<Rect>(), keyboard.frame());
        }
    }
    // The loop left the text view focused, so the text goes there; a tap then moves typing to the
    // field.
    EXPECT_TRUE(driver.type("你好"));
    EXPECT_EQ(notes->text(), "你好");
    EXPECT_TRUE(driver.tapView(field));
    EXPECT_TRUE(driver.type("138"));
    EXPECT_EQ(field->text(), "138");
    // A tap elsewhere leaves the editing alone.
    EXPECT_FALSE(driver.tap("说明"));
    EXPECT_TRUE(field->isFirstResponder());
    // Typed text replaces each placeholder, and only the field is marked as focused.
    EXPECT_EQ(driver.screen(), "<138> (focused)\n{你好}\n\"说明\"\n");
}

}  // namespace
}  // namespace platform
