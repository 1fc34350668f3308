#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class LayoutTest : public UiTest {};

class Counting : public View {
  public:
    using View::View;
    int layouts = 0;
    int draws = 0;
    void layoutSubviews() override { ++layouts; }
    void drawRect(const Rect&) override { ++draws; }
};

// A view with a size of its own, like a one-line label.
class Sized : public View {
  public:
    explicit Sized(Size size) : size_(size) {}
    Size intrinsicContentSize() const override { return size_; }

  private:
    Size size_;
};

TEST_F(LayoutTest, MarkedViewsAreLaidOutOnTheNextTurnOnce) {
    auto window = std::make_shared<Window>();
    auto view = std::make_shared<Counting>(Rect(0, 0, 10, 10));
    window->addSubview(view);
    loop().runUntilIdle();
    EXPECT_EQ(view->layouts, 1);
    EXPECT_EQ(view->draws, 1);
    view->setNeedsLayout();
    view->setNeedsLayout();
    EXPECT_EQ(view->layouts, 1);
    loop().runUntilIdle();
    EXPECT_EQ(view->layouts, 2);
    view->setFrame({0, 0, 20, 10});  // a new size lays out again, an unchanged one does not
    view->setFrame({5, 5, 20, 10});
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 3);
    loop().runUntilIdle();
    EXPECT_EQ(view->layouts, 3);
    EXPECT_EQ(view->draws, 1);
    view->setNeedsDisplay();
    loop().runUntilIdle();
    EXPECT_EQ(view->draws, 2);
}

TEST_F(LayoutTest, MarksDeepInATreeReachThePassesWhereverTheTreeGoes) {
    auto window = std::make_shared<Window>();
    auto outer = std::make_shared<Counting>(Rect(0, 0, 10, 10));
    auto inner = std::make_shared<Counting>(Rect(0, 0, 10, 10));
    auto leaf = std::make_shared<Counting>(Rect(0, 0, 5, 5));
    auto unsized = std::make_shared<Counting>(Rect());
    // Built apart from the window, then brought in whole.
    inner->addSubview(leaf);
    inner->addSubview(unsized);
    outer->addSubview(inner);
    window->addSubview(outer);
    loop().runUntilIdle();
    EXPECT_EQ(leaf->layouts, 1);
    EXPECT_EQ(leaf->draws, 1);
    EXPECT_EQ(unsized->draws, 0);

    leaf->setNeedsLayout();
    leaf->setNeedsDisplay();
    loop().runUntilIdle();
    EXPECT_EQ(leaf->layouts, 2);
    EXPECT_EQ(leaf->draws, 2);
    EXPECT_EQ(inner->layouts, 1);
    EXPECT_EQ(outer->draws, 1);

    // A view marked while it has no size is drawn once it has one, though the new size alone
    // does not mark it again.
    unsized->setFrame({0, 0, 4, 4});
    loop().runUntilIdle();
    EXPECT_EQ(unsized->draws, 1);

    // Marked while out of the window, drawn where it is put back.
    auto other = std::make_shared<Counting>(Rect(0, 0, 10, 10));
    window->addSubview(other);
    loop().runUntilIdle();
    leaf->removeFromSuperview();
    leaf->setNeedsDisplay();
    other->addSubview(leaf);
    loop().runUntilIdle();
    EXPECT_EQ(leaf->draws, 3);
}

TEST_F(LayoutTest, SizeToFitKeepsTheOrigin) {
    class Fits : public View {
      public:
        Size sizeThatFits(Size) const override { return {33, 11}; }
    } fits;
    fits.setFrame({7, 8, 1, 1});
    fits.sizeToFit();
    EXPECT_EQ(fits.frame(), Rect(7, 8, 33, 11));
    View plain(Rect(1, 2, 3, 4));
    EXPECT_EQ(plain.sizeThatFits({100, 100}), Size(3, 4));
}

TEST_F(LayoutTest, AutoresizingSharesTheChangeAmongFlexibleParts) {
    auto parent = std::make_shared<View>(Rect(0, 0, 100, 100));
    struct Case {
        AutoresizingMask mask;
        Rect expected;
    };
    const Case cases[] = {
        {autoresizing::FlexibleWidth | autoresizing::FlexibleHeight, {10, 10, 180, 80}},
        {autoresizing::FlexibleLeftMargin, {110, 10, 80, 80}},
        {autoresizing::FlexibleLeftMargin | autoresizing::FlexibleRightMargin, {60, 10, 80, 80}},
        {autoresizing::FlexibleTopMargin, {10, 10, 80, 80}},
        {autoresizing::None, {10, 10, 80, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        parent->setFrame({0, 0, 100, 100});
        auto child = std::make_shared<View>(Rect(10, 10, 80, 80));
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        parent->setFrame({0, 0, 200, 100});
        EXPECT_EQ(child->frame(), c.expected);
        child->removeFromSuperview();
    }
}

TEST_F(LayoutTest, ConstraintsGiveFrames) {
    auto parent = std::make_shared<View>(Rect(0, 0, 320, 480));
    auto top = std::make_shared<View>();
    auto below = std::make_shared<View>();
    auto label = std::make_shared<Sized>(Size(50, 20));
    auto half = std::make_shared<View>();
    auto centred = std::make_shared<View>();
    for (const auto& v : std::vector<std::shared_ptr<View>>{top, below, label, half, centred})
        parent->addSubview(v);
    // Made out of order: `below` depends on `top`, which is solved first.
    below->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(top->mas_bottom()).offset(10);
        make.left().right().equalTo(top);
        make.height().equalTo(0.5);
    });
    top->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(parent).insets({20, 15, 0, 15});
        make.height().equalTo(44);
    });
    label->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.bottom().equalTo(parent).offset(-5);
    });
    half->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(parent).multipliedBy(0.5);
        make.height().equalTo(half->mas_width()).dividedBy(2);
        make.right().equalTo(parent);
        make.centerY().equalTo(parent);
    });
    centred->mas_makeConstraints([&](ConstraintMaker& make) {
        make.center().equalTo(parent);
        make.size().equalTo(Size(30, 40));
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(top->frame(), Rect(15, 20, 290, 44));
    EXPECT_EQ(below->frame(), Rect(15, 74, 290, 0.5));
    EXPECT_EQ(label->frame(), Rect(10, 455, 50, 20));
    EXPECT_EQ(half->frame(), Rect(160, 200, 160, 80));
    EXPECT_EQ(centred->frame(), Rect(145, 220, 30, 40));

    // The superview's new size carries through on its next layout.
    parent->setFrame({0, 0, 200, 300});
    parent->layoutIfNeeded();
    EXPECT_EQ(top->frame(), Rect(15, 20, 170, 44));
    EXPECT_EQ(label->frame(), Rect(10, 275, 50, 20));
}

TEST_F(LayoutTest, UpdateRemakeAndUninstall) {
    auto parent = std::make_shared<View>(Rect(0, 0, 300, 300));
    auto box = std::make_shared<View>();
    parent->addSubview(box);
    std::shared_ptr<ConstraintItem> bottom;
    box->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(parent);
        make.height().equalTo(50);
        bottom = make.bottom().equalTo(parent).offset(-10).constraint();
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(box->frame(), Rect(0, 240, 300, 50));

    box->mas_updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(80); });
    EXPECT_EQ(box->constraints().size(), 4u);  // updated in place
    parent->layoutIfNeeded();
    EXPECT_EQ(box->frame(), Rect(0, 210, 300, 80));

    // A kept item moves its constraint, as a keyboard handler moves a bottom edge.
    bottom->setOffset(-216);
    EXPECT_TRUE(parent->needsLayout());
    parent->layoutIfNeeded();
    EXPECT_EQ(box->frame(), Rect(0, 4, 300, 80));

    bottom->uninstall();
    box->mas_makeConstraints([&](ConstraintMaker& make) { make.top().equalTo(parent); });
    parent->layoutIfNeeded();
    EXPECT_EQ(box->frame(), Rect(0, 0, 300, 80));

    box->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(parent).insets({1, 2, 3, 4});
    });
    EXPECT_EQ(box->constraints().size(), 4u);
    parent->layoutIfNeeded();
    EXPECT_EQ(box->frame(), Rect(2, 1, 294, 296));
}

TEST_F(LayoutTest, PrioritiesAndInequalities) {
    auto parent = std::make_shared<View>(Rect(0, 0, 300, 300));
    auto header = std::make_shared<View>(Rect(0, 0, 300, 30));
    auto card = std::make_shared<View>();
    parent->addSubview(header);
    parent->addSubview(card);
    std::shared_ptr<ConstraintItem> toTop;
    card->mas_makeConstraints([&](ConstraintMaker& make) {
        toTop = make.top().equalTo(parent).offset(5).constraint();
        make.top().equalTo(header->mas_bottom()).offset(8).priority(layout_priority::DefaultHigh);
        make.left().right().equalTo(parent);
        make.height().equalTo(100);
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(card->frame().origin.y, 5);  // the required one wins
    toTop->installed()[0]->setPriority(layout_priority::DefaultLow);
    parent->layoutIfNeeded();
    EXPECT_EQ(card->frame().origin.y, 38);

    // Over-determined: top, bottom and height; the weakest goes.
    auto filler = std::make_shared<View>();
    parent->addSubview(filler);
    filler->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(parent).offset(10).priorityLow();
        make.bottom().equalTo(parent).offset(-10);
        make.height().equalTo(50);
        make.left().equalTo(parent);
        make.width().greaterThanOrEqualTo(120);
        make.right().lessThanOrEqualTo(parent).offset(-200);  // shrinks: the left edge is fixed
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(filler->frame(), Rect(0, 240, 100, 50));

    auto text = std::make_shared<Sized>(Size(400, 20));
    parent->addSubview(text);
    text->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(parent).offset(10);
        make.right().lessThanOrEqualTo(parent).offset(-10);
        make.top().equalTo(0);
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(text->frame(), Rect(10, 0, 280, 20));
}

}  // namespace
}  // namespace platform
