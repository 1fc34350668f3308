/*
 * Checks the view tree: geometry, order of subviews, move calls, tag search, hit testing,
 * conversion of coordinates and the layers behind views. Most tests build a small tree by hand and
 * compare it after each edit, so later expectations depend on the edits before them. Views that
 * record their calls share one log with the test, which clears it to look at a single move.
 */
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "UiTest.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class ViewTest : public UiTest {};

// Records the platform's move calls in order.
class Recording : public View {
  public:
    // The log is borrowed, so it must outlive the view. The tests declare it before their views,
    // which makes it the last to be destroyed.
    Recording(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    // A null superview means the view is being taken out, and it gets a word of its own in the
    // log. The "did" call below uses one word for both directions.
    void willMoveToSuperview(View* s) override { log(s ? "willMoveToSuperview" : "willLeave"); }
    void didMoveToSuperview() override { log("didMoveToSuperview"); }
    void willMoveToWindow(Window* w) override { log(w ? "willMoveToWindow" : "willLeaveWindow"); }
    // Reads the view's current window, which has already changed when this call comes: null here
    // means that the view has left.
    void didMoveToWindow() override { log(window() ? "didMoveToWindow" : "didLeaveWindow"); }
    void didAddSubview(View*) override { log("didAddSubview"); }
    void willRemoveSubview(View*) override { log("willRemoveSubview"); }

  private:
    void log(const std::string& what) { log_->push_back(name_ + "." + what); }
    std::string name_;
    std::vector<std::string>* log_;
};

TEST_F(ViewTest, FrameIsMadeOfCentreBoundsAndTransform) {
    auto view = std::make_shared<View>(Rect(10, 20, 100, 40));
    // The centre is the origin plus half the size: 10 + 50 and 20 + 20.
    EXPECT_EQ(view->center(), Point(60, 40));
    EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 40));
    view->setCenter({100, 100});
    EXPECT_EQ(view->frame(), Rect(50, 80, 100, 40));
    // The transform works around the centre, which stays at (100, 100). The size becomes 200 by
    // 20, so the frame starts at 100 - 100 = 0 and 100 - 10 = 90.
    view->setTransform(AffineTransform::scale(2, 0.5));
    EXPECT_EQ(view->frame(), Rect(0, 90, 200, 20));
    EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 40));  // the bounds keep their size
    view->setTransform(AffineTransform::identity());
    // The origin of the bounds moves the content, not the frame: around the same centre a size of
    // 10 gives 100 - 5 = 95.
    view->setBounds({5, 5, 10, 10});
    EXPECT_EQ(view->frame(), Rect(95, 95, 10, 10));
    // The view's layer stands for the view.
    view->layer().setFrame({0, 0, 30, 30});
    EXPECT_EQ(view->frame(), Rect(0, 0, 30, 30));
    view->layer().setOpacity(0.5);
    EXPECT_EQ(view->alpha(), 0.5);
    view->setClipsToBounds(true);
    EXPECT_TRUE(view->layer().masksToBounds());
    // Values above 1 are cut to 1.
    view->setAlpha(3);
    EXPECT_EQ(view->alpha(), 1);
}

TEST_F(ViewTest, HierarchyEditsKeepOrderAndTellTheViews) {
    std::vector<std::string> log;
    auto parent = std::make_shared<Recording>("parent", &log);
    auto a = std::make_shared<Recording>("a", &log);
    auto b = std::make_shared<View>();
    auto c = std::make_shared<View>();
    parent->addSubview(a);
    // The view hears of the move before and after it, and the parent is told last.
    EXPECT_EQ(log, (std::vector<std::string>{"a.willMoveToSuperview", "a.didMoveToSuperview",
                                             "parent.didAddSubview"}));
    parent->addSubview(b);
    parent->insertSubview(c, 0);
    using Views = std::vector<std::shared_ptr<View>>;
    EXPECT_EQ(parent->subviews(), (Views{c, a, b}));
    parent->bringSubviewToFront(c.get());
    EXPECT_EQ(parent->subviews(), (Views{a, b, c}));
    parent->sendSubviewToBack(b.get());
    EXPECT_EQ(parent->subviews(), (Views{b, a, c}));
    // The view is already in the list, so it is taken out and put back just after the given
    // sibling: b, a, c becomes a, c, b without a duplicate.
    parent->insertSubview_aboveSubview(b, c.get());
    EXPECT_EQ(parent->subviews(), (Views{a, c, b}));
    parent->insertSubview_belowSubview(b, a.get());
    EXPECT_EQ(parent->subviews(), (Views{b, a, c}));
    parent->exchangeSubviewAtIndex(0, 2);
    EXPECT_EQ(parent->subviews(), (Views{c, a, b}));
    parent->addSubview(a);  // already there: moves to the front without moving calls
    EXPECT_EQ(parent->subviews(), (Views{c, b, a}));

    // Moving to another parent takes it out of the first.
    auto other = std::make_shared<View>();
    log.clear();
    other->addSubview(a);
    EXPECT_EQ(a->superview(), other);
    EXPECT_EQ(parent->subviews(), (Views{c, b}));
    // The view goes straight to its new parent, so no "willLeave" appears. The old parent is told
    // between the two calls; the new one is a plain View and logs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"a.willMoveToSuperview", "parent.willRemoveSubview",
                                             "a.didMoveToSuperview"}));
    // No cycles.
    a->addSubview(other);
    EXPECT_TRUE(a->subviews().empty());
    a->addSubview(a);
    EXPECT_TRUE(a->subviews().empty());
}

TEST_F(ViewTest, SuperviewIsWeakAndClearedWhenItGoes) {
    auto child = std::make_shared<View>();
    {
        // The parent lives only inside this block. The child holds no strong reference to it, so
        // the parent goes at the brace and both accessors must then return null.
        auto parent = std::make_shared<View>();
        parent->addSubview(child);
        EXPECT_EQ(child->superview(), parent);
    }
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->superviewPointer(), nullptr);

    // A view removed from its only owner survives to the end of removeFromSuperview.
    auto parent = std::make_shared<View>();
    std::weak_ptr<View> weak;
    {
        auto temp = std::make_shared<View>();
        weak = temp;
        parent->addSubview(temp);
    }
    // After the block above only the parent owns the view. The pointer from lock() keeps it alive
    // until the end of this statement, so the next line can already find it gone.
    weak.lock()->removeFromSuperview();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(parent->subviews().empty());
}

TEST_F(ViewTest, WindowMovesReachTheWholeSubtree) {
    std::vector<std::string> log;
    auto window = std::make_shared<Window>();
    auto outer = std::make_shared<Recording>("outer", &log);
    auto inner = std::make_shared<Recording>("inner", &log);
    outer->addSubview(inner);
    log.clear();
    window->addSubview(outer);
    EXPECT_EQ(inner->window(), window.get());
    // All "will" calls come before the first "did" call, outer view before inner in both rounds.
    // The inner view hears only of the window, since its superview stays the same.
    EXPECT_EQ(log, (std::vector<std::string>{"outer.willMoveToSuperview", "outer.willMoveToWindow",
                                             "inner.willMoveToWindow", "outer.didMoveToSuperview",
                                             "outer.didMoveToWindow", "inner.didMoveToWindow"}));
    log.clear();
    outer->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"outer.willLeave", "outer.willLeaveWindow",
                                             "inner.willLeaveWindow", "outer.didMoveToSuperview",
                                             "outer.didLeaveWindow", "inner.didLeaveWindow"}));
    EXPECT_EQ(inner->window(), nullptr);
}

TEST_F(ViewTest, ViewWithTagSearchesItselfThenDepthFirst) {
    auto root = std::make_shared<View>();
    auto first = std::make_shared<View>();
    auto nested = std::make_shared<View>();
    auto second = std::make_shared<View>();
    first->addSubview(nested);
    root->addSubview(first);
    root->addSubview(second);
    nested->setTag(444);
    second->setTag(444);
    root->setTag(1);
    // Two views carry this tag. The search goes down into the first child before it looks at the
    // second, so the nested one wins.
    EXPECT_EQ(root->viewWithTag(444), nested);
    EXPECT_EQ(root->viewWithTag(1), root);
    EXPECT_EQ(root->viewWithTag(445), nullptr);
}

TEST_F(ViewTest, HitTestFindsTheFrontmostInteractiveView) {
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto back = std::make_shared<View>(Rect(0, 0, 50, 50));
    auto front = std::make_shared<View>(Rect(25, 25, 50, 50));
    auto inner = std::make_shared<View>(Rect(0, 0, 10, 10));
    root->addSubview(back);
    root->addSubview(front);
    front->addSubview(inner);
    struct Case {
        const char* name;
        // Run after the views are back in their normal state, so a case states only what differs
        // from it.
        std::function<void()> change;
        Point at;
        std::shared_ptr<View> expected;
    };
    // The point is given in the root's coordinates: (27, 27) is (2, 2) inside the front view,
    // which lies in its 10 by 10 child. At (30, 30) the child is hit too, but a front view without
    // interaction takes its whole subtree out, so the back view is found.
    const Case cases[] = {
        {"front covers back", [] {}, {40, 40}, front},
        {"inner in front's coordinates", [] {}, {27, 27}, inner},
        {"back alone", [] {}, {10, 10}, back},
        {"empty area is the root", [] {}, {90, 10}, root},
        {"outside", [] {}, {150, 10}, nullptr},
        {"hidden front", [&] { front->setHidden(true); }, {40, 40}, back},
        {"front without interaction",
         [&] { front->setUserInteractionEnabled(false); },
         {30, 30},
         back},
        {"transparent front", [&] { front->setAlpha(0.005); }, {40, 40}, back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one tree, so the changes of the case before have to be undone first.
        front->setHidden(false);
        front->setUserInteractionEnabled(true);
        front->setAlpha(1);
        c.change();
        EXPECT_EQ(root->hitTest(c.at), c.expected);
    }
}

TEST_F(ViewTest, PointsConvertThroughBoundsOriginsAndTransforms) {
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 480));
    auto scroller = std::make_shared<View>(Rect(10, 20, 100, 100));
    scroller->setBounds({0, 50, 100, 100});  // scrolled down by 50
    auto content = std::make_shared<View>(Rect(5, 60, 20, 20));
    window->addSubview(scroller);
    scroller->addSubview(content);
    // x is 5 + 10 = 15. y is 60 - 50 + 20 = 30, because the scrolled origin is subtracted on the
    // way out. A null view stands for the window.
    EXPECT_EQ(content->convertPoint_toView({0, 0}, nullptr), Point(15, 30));
    EXPECT_EQ(content->convertPoint_fromView({15, 30}, window.get()), Point(0, 0));
    // A frame is in the superview's coordinates, so the conversion starts from the scroller and
    // not from the content itself.
    EXPECT_EQ(scroller->convertRect_toView(content->frame(), window.get()), Rect(15, 30, 20, 20));

    auto turned = std::make_shared<View>(Rect(100, 100, 40, 20));
    turned->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    window->addSubview(turned);
    // The centre is (120, 110) and the corner lies (20, -10) from it. A quarter turn makes that
    // (10, 20), hence (130, 130); the tolerance is there because the cosine of pi / 2 is not
    // exactly zero in floating point.
    const Point p = turned->convertPoint_toView({40, 0}, nullptr);  // its top-right corner
    EXPECT_NEAR(p.x, 130, 1e-9);
    EXPECT_NEAR(p.y, 130, 1e-9);
    // Converting directly between two views must agree with going through the window, although one
    // is turned and the other sits in a scrolled parent.
    const Point back = content->convertPoint_fromView({40, 0}, turned.get());
    const Point expected = content->convertPoint_fromView(p, nullptr);
    EXPECT_NEAR(back.x, expected.x, 1e-9);
    EXPECT_NEAR(back.y, expected.y, 1e-9);
}

TEST_F(ViewTest, LayersKeepTheirSublayersAndMarks) {
    auto view = std::make_shared<View>(Rect(0, 0, 60, 30));
    auto dot = std::make_shared<ShapeLayer>();
    // A dot 10 wide, 5 in from the right edge of a 60-wide view: x is 45. The path below is in the
    // dot's own coordinates, so it starts at zero.
    dot->setFrame({60 - 10 - 5, 5, 10, 10});
    dot->setPath(BezierPath::bezierPathWithOvalInRect(dot->bounds()));
    dot->setFillColor(Color::redColor());
    dot->setValue("redPointLayerKey", "redPointLayerKey");
    auto other = std::make_shared<Layer>();
    view->layer().addSublayer(other);
    // Index 0 puts the dot beneath the layer that was added before it.
    view->layer().insertSublayer(dot, 0);
    ASSERT_EQ(view->layer().sublayers().size(), 2u);
    EXPECT_EQ(view->layer().sublayers()[0], dot);
    EXPECT_EQ(dot->superlayer(), &view->layer());
    EXPECT_EQ(dot->valueForKey("redPointLayerKey"), "redPointLayerKey");
    EXPECT_EQ(dot->path().kind(), BezierPath::Kind::Oval);
    EXPECT_EQ(dot->path().rect(), Rect(0, 0, 10, 10));
    dot->removeFromSuperlayer();
    EXPECT_EQ(view->layer().sublayers().size(), 1u);
    EXPECT_EQ(dot->superlayer(), nullptr);

    // The corners are flags joined with "or". The radii are kept as given, even though 30 is the
    // full height of the rectangle.
    const auto rounded = BezierPath::bezierPathWithRoundedRect(
        {0, 0, 80, 30}, rect_corner::TopLeft | rect_corner::TopRight, {5, 30});
    EXPECT_EQ(rounded.corners(), rect_corner::TopLeft | rect_corner::TopRight);
    EXPECT_EQ(rounded.cornerRadii(), Size(5, 30));
    BezierPath triangle;
    triangle.moveToPoint({5, 0});
    triangle.addLineToPoint({10, 10});
    triangle.addLineToPoint({0, 10});
    triangle.closePath();
    EXPECT_EQ(triangle.kind(), BezierPath::Kind::Custom);
    // The bounds of a free path come from its points: x runs from 0 to 10 and y from 0 to 10.
    EXPECT_EQ(triangle.bounds(), Rect(0, 0, 10, 10));
}

}  // namespace
}  // namespace platform
