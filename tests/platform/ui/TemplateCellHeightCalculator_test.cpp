// Row heights from a template cell: measured from the cell's constraints and its label's text,
// kept by row or by index path, and forgotten when the table reloads.
#include "platform/ui/TemplateCellHeightCalculator.h"

#include <memory>
#include <string>

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/platform/ui/UiTest.h"

namespace platform {
namespace {

// A row whose one label wraps within 10-pt margins and is pinned to the bottom.
class TextCell : public TableViewCell {
  public:
    TextCell(TableViewCellStyle style, std::string identifier)
        : TableViewCell(style, std::move(identifier)) {
        label = std::make_shared<Label>();
        label->setNumberOfLines(0);
        label->setFont(Font::systemFontOfSize(15));
        auto* box = contentView().get();
        box->addSubview(label);
        label->mas_makeConstraints([box](ConstraintMaker& make) {
            make.left().top().equalTo(box).offset(10);
            make.right().bottom().equalTo(box).offset(-10);
        });
    }
    std::shared_ptr<Label> label;
};

class HeightCalculatorTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        table = std::make_shared<TableView>(Rect{0, 0, 320, 480});
        table->registerClass<TextCell>("text");
        heights = std::make_unique<TemplateCellHeightCalculator>(*table);
    }
    TemplateCellHeightCalculator::Configuration text(std::string words) {
        return
            [words](TableViewCell& cell) { dynamic_cast<TextCell&>(cell).label->setText(words); };
    }
    static double expected(const std::string& words) {
        const auto size = TextMeasurer::sizeOfText(words, Font::systemFontOfSize(15), {300, 0});
        return size.height + 20;
    }

    std::shared_ptr<TableView> table;
    std::unique_ptr<TemplateCellHeightCalculator> heights;
};

TEST_F(HeightCalculatorTest, AHeightIsTheLabelsMeasuredTextPlusTheCellsMargins) {
    const std::string shortText = "一行";
    const std::string longText(600, 'w');
    const double one = heights->heightForCellWithIdentifier("text", text(shortText));
    const double many = heights->heightForCellWithIdentifier("text", text(longText));
    // Views round up to whole pixels.
    EXPECT_NEAR(one, expected(shortText), 0.5);
    EXPECT_NEAR(many, expected(longText), 0.5);
    EXPECT_GT(many, one);
    EXPECT_EQ(heights->heightForCellWithIdentifier("unknown", text("x")), 0);
}

TEST_F(HeightCalculatorTest, KeptByRowOrByIndexPathUntilTheTableReloads) {
    struct Case {
        const char* name;
        std::function<double(const std::string&, IndexPath)> height;
    };
    const Case cases[] = {
        {"by row",
         [&](const std::string& words, IndexPath path) {
             return heights->heightForCellWithIdentifier_cacheByRow("text", path.row, text(words));
         }},
        {"by index path",
         [&](const std::string& words, IndexPath path) {
             return heights->heightForCellWithIdentifier_cacheByIndexPath("text", path,
                                                                          text(words));
         }},
    };
    const std::string longText(600, 'w');
    for (const auto& c : cases) {
        heights->invalidateAllHeights();
        const auto before = heights->measurements();
        const double first = c.height("短", {0, 3});
        // The same place asked again keeps its height, whatever the text now is.
        EXPECT_EQ(c.height(longText, {0, 3}), first) << c.name;
        EXPECT_EQ(heights->measurements(), before + 1) << c.name;
        table->reloadData();
        EXPECT_NEAR(c.height(longText, {0, 3}), expected(longText), 0.5) << c.name;
        EXPECT_EQ(heights->measurements(), before + 2) << c.name;
    }
    // A row's height serves the same row of every section; an index path's only its own.
    heights->invalidateAllHeights();
    heights->heightForCellWithIdentifier_cacheByRow("text", 1, text("a"));
    heights->heightForCellWithIdentifier_cacheByIndexPath("text", {0, 1}, text("a"));
    const auto counted = heights->measurements();
    heights->heightForCellWithIdentifier_cacheByRow("text", 1, text("a"));
    heights->heightForCellWithIdentifier_cacheByIndexPath("text", {1, 1}, text("a"));
    EXPECT_EQ(heights->measurements(), counted + 1);
}

}  // namespace
}  // namespace platform
