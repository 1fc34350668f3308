#include "platform/ui/KeyboardAvoidingTableView.h"

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/KeyboardAvoidingScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// Twelve rows of 55 points, each with a field named by its row.
class FieldRows : public TableViewDataSource {
  public:
    static constexpr long kField = 77;
    long tableView_numberOfRowsInSection(TableView&, long) override { return 12; }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& table,
                                                                   IndexPath path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("field");
        auto field = std::dynamic_pointer_cast<TextField>(cell->contentView()->viewWithTag(kField));
        if (!field) {
            field = std::make_shared<TextField>(Rect{15, 10, 200, 35});
            field->setTag(kField);
            cell->contentView()->addSubview(field);
        }
        field->setPlaceholder("field " + std::to_string(path.row));
        return cell;
    }
};

class KeyboardAvoidingTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = make<ViewController>();
        window = std::make_shared<Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }
    Keyboard& keyboard() { return Application::sharedApplication().keyboard(); }

    Driver driver;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<Window> window;
};

TEST_F(KeyboardAvoidingTest, TheTableMakesRoomForTheKeyboardAndKeepsTheFieldInSight) {
    auto rows = std::make_shared<FieldRows>();
    auto table = std::make_shared<KeyboardAvoidingTableView>(page->view()->bounds());
    table->setRowHeight(55);
    table->registerClass<TableViewCell>("field");
    table->setDataSource(WeakRef<TableViewDataSource>(rows));
    table->setContentInset({0, 0, 20, 0});
    page->view()->addSubview(table);
    table->reloadData();
    loop().runUntilIdle();

    // Row 10 sits at 550–605, under where the keyboard comes.
    auto field = driver.findText("field 10");
    ASSERT_TRUE(field);
    ASSERT_TRUE(driver.tapView(field));
    loop().runFor(1);
    ASSERT_TRUE(keyboard().isVisible());
    const double keyboardTop = keyboard().frame().minY();
    EXPECT_EQ(table->contentInset().bottom, 20 + Keyboard::kDefaultHeight);
    const Rect shown = field->convertRect_toView(field->bounds(), nullptr);
    EXPECT_LE(shown.maxY(), keyboardTop);
    EXPECT_GE(shown.minY(), 0);

    // The keyboard goes: the inset it had returns.
    ASSERT_TRUE(field->resignFirstResponder());
    loop().runFor(1);
    EXPECT_FALSE(keyboard().isVisible());
    EXPECT_EQ(table->contentInset().bottom, 20);
}

TEST_F(KeyboardAvoidingTest, AScrollViewAboveTheKeyboardKeepsItsInset) {
    auto scroll = std::make_shared<KeyboardAvoidingScrollView>(Rect{0, 0, 375, 300});
    scroll->setContentSize({375, 600});
    auto field = std::make_shared<TextField>(Rect{15, 100, 200, 35});
    field->setPlaceholder("name");
    scroll->addSubview(field);
    page->view()->addSubview(scroll);
    loop().runUntilIdle();
    ASSERT_TRUE(driver.tapView(field));
    loop().runFor(1);
    EXPECT_TRUE(keyboard().isVisible());
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    EXPECT_EQ(scroll->keyboardAvoiding().coveredHeight(), 0);
}

}  // namespace
}  // namespace platform
