// Heights that come from content through several levels (a card holding a stack holding rows),
// sizes kept by hugging and compression resistance against weaker edges, and the presented page
// that takes over the status bar's look.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ContentPriority.h"
#include "platform/ui/LayoutFitting.h"
#include "platform/ui/StatusBarAppearance.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class NestedFittingTest : public UiTest {};

// A view with a size of its own, like a one-line label.
class NestedFittingSized : public View {
  public:
    explicit NestedFittingSized(Size size) : size_(size) {}
    Size intrinsicContentSize() const override { return size_; }

  private:
    Size size_;
};

// A row: a 20-high line 5 below its top, its bottom 10 above the row's.
std::shared_ptr<View> row(double lineHeight = 20) {
    auto made = std::make_shared<View>();
    auto line = std::make_shared<NestedFittingSized>(Size{50, lineHeight});
    made->addSubview(line);
    line->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(made.get());
        make.top().equalTo(made->mas_top()).offset(5);
        make.bottom().equalTo(made->mas_bottom()).offset(-10);
    });
    return made;
}

TEST_F(NestedFittingTest, ACardFitsItsStackOfChainedRows) {
    auto content = std::make_shared<View>(Rect{0, 0, 300, 999});
    auto card = std::make_shared<View>();
    auto stack = std::make_shared<View>();
    content->addSubview(card);
    card->addSubview(stack);
    // A hairline hung on the card's bottom says nothing of the card's height.
    auto hairline = std::make_shared<View>();
    card->addSubview(hairline);
    hairline->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(card.get());
        make.height().equalTo(0.5);
    });
    card->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(content.get()); });
    stack->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(card.get());
        make.top().equalTo(card->mas_top()).offset(8);
        make.bottom().equalTo(card->mas_bottom()).offset(-4);
    });
    std::vector<std::shared_ptr<View>> rows = {row(), row(40), row()};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        stack->addSubview(rows[i]);
        const View* above = i == 0 ? nullptr : rows[i - 1].get();
        const bool last = i + 1 == rows.size();
        rows[i]->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().right().equalTo(stack.get());
            make.top().equalTo(above ? above->mas_bottom() : stack->mas_top());
            if (last) make.bottom().equalTo(stack->mas_bottom());
        });
    }
    // 8 + (35 + 55 + 35) + 4.
    EXPECT_EQ(LayoutFitting::fittedHeight(*content), 8 + 35 + 55 + 35 + 4);
    // Laid out at the fitted height, every level has its own.
    content->setFrame({0, 0, 300, 137});
    content->layoutIfNeeded();
    EXPECT_EQ(stack->frame().height(), 125);
    EXPECT_EQ(rows[1]->frame(), (Rect{0, 35, 300, 55}));
    EXPECT_EQ(rows[2]->frame().maxY(), 125);

    // A single row is pinned to both ends; a stack of height 0 fits nothing.
    stack->mas_updateConstraints([](ConstraintMaker& make) { make.height().equalTo(0); });
    EXPECT_EQ(LayoutFitting::fittedHeight(*content), 8 + 0 + 4);
    EXPECT_TRUE(LayoutFitting::fits(*card));
    EXPECT_FALSE(LayoutFitting::fits(*hairline));
}

// A row that counts how often a solver places it.
class CountingRow : public View {
  public:
    Size intrinsicContentSize() const override {
        ++placed;
        return {50, 20};
    }
    mutable int placed = 0;
};

// Each level pinned 2 inside the one above, down to a counted 20-high row.
std::shared_ptr<CountingRow> nest(View& top, int levels) {
    View* above = &top;
    for (int i = 0; i < levels; ++i) {
        auto level = std::make_shared<View>();
        above->addSubview(level);
        level->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().right().equalTo(above);
            make.top().equalTo(above->mas_top()).offset(2);
            make.bottom().equalTo(above->mas_bottom()).offset(-2);
        });
        above = level.get();
    }
    auto leaf = std::make_shared<CountingRow>();
    above->addSubview(leaf);
    leaf->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(above);
        make.bottom().equalTo(above->mas_bottom());
    });
    return leaf;
}

// A fit places the innermost row a few times whatever the depth, rather than a few times per
// level above it (which grows as a power of the depth).
TEST_F(NestedFittingTest, ADeepChainIsFittedWithoutLayingItsLevelsOutOverAndOver) {
    for (const int levels : {1, 4, 10}) {
        SCOPED_TRACE(levels);
        auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "deep");
        auto leaf = nest(*cell->contentView(), levels);
        EXPECT_EQ(cell->systemLayoutSizeFittingSize({320, 0}).height, 20 + 4 * levels);
        EXPECT_LE(leaf->placed, 12);
    }
}

TEST_F(NestedFittingTest, HuggingAndResistanceKeepTheIntrinsicSizeAgainstWeakerEdges) {
    auto parent = std::make_shared<View>(Rect{0, 0, 300, 300});
    auto label = std::make_shared<NestedFittingSized>(Size{80, 20});
    parent->addSubview(label);
    label->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(parent->mas_left()).offset(10);
        make.right().equalTo(parent->mas_right()).offset(-10).priority(layout_priority::Medium);
        make.top().equalTo(parent->mas_top());
    });
    struct Case {
        double hugging;
        double width;
    } cases[] = {{layout_priority::DefaultLow, 280}, {layout_priority::Required, 80}};
    for (const auto& c : cases) {
        ContentPriority::setContentHuggingPriority(*label, c.hugging,
                                                   LayoutConstraintAxis::Horizontal);
        parent->setNeedsLayout();
        parent->layoutIfNeeded();
        EXPECT_EQ(label->frame().width(), c.width) << c.hugging;
    }
    EXPECT_EQ(
        ContentPriority::contentHuggingPriorityForAxis(*label, LayoutConstraintAxis::Vertical),
        layout_priority::DefaultLow);
    EXPECT_EQ(ContentPriority::contentCompressionResistancePriorityForAxis(
                  *label, LayoutConstraintAxis::Vertical),
              layout_priority::DefaultHigh);

    // A weaker bound squeezes a view that does not resist; a resisting one keeps its width.
    auto tight = std::make_shared<View>(Rect{0, 0, 50, 50});
    auto name = std::make_shared<NestedFittingSized>(Size{80, 20});
    tight->addSubview(name);
    name->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(tight->mas_left());
        make.right().lessThanOrEqualTo(tight->mas_right()).priority(layout_priority::DefaultHigh);
        make.top().equalTo(tight->mas_top());
    });
    tight->layoutIfNeeded();
    EXPECT_EQ(name->frame().width(), 50);
    ContentPriority::setContentCompressionResistancePriority(*name, layout_priority::Required,
                                                             LayoutConstraintAxis::Horizontal);
    tight->setNeedsLayout();
    tight->layoutIfNeeded();
    EXPECT_EQ(name->frame().width(), 80);
}

TEST_F(NestedFittingTest, APresentedPageThatCapturesTheStatusBarDecidesItsLook) {
    auto base = make<ViewController>();
    auto over = make<ViewController>();
    over->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    auto window = std::make_shared<Window>();
    window->setRootViewController(base);
    window->makeKeyAndVisible();
    loop().runUntilIdle();
    base->presentViewController(over, false, nullptr);
    loop().runUntilIdle();
    ASSERT_EQ(base->presentedViewController(), over);
    EXPECT_EQ(StatusBarAppearance::pageFor(*base), base.get());
    StatusBarAppearance::setModalPresentationCapturesStatusBarAppearance(*over, true);
    EXPECT_EQ(StatusBarAppearance::pageFor(*base), over.get());
}

}  // namespace
}  // namespace platform
