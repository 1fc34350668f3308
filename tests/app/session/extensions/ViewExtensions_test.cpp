/*
 * Checks the view and button helpers by applying each to a small view with known numbers and
 * reading back frames, colours, flags and layers. Geometry, border lines and the red point are
 * compared with exact rectangles, so the expected values double as a description of the layout
 * arithmetic. Animation and log output are observed through recorders, which have to be cleared or
 * installed before the helper runs. Border lines need a layout pass before their frames are read.
 */
#include <gtest/gtest.h>

#include "app/session/extensions/UIButton_Extension.h"
#include "app/session/extensions/UIButton_RedPoint.h"
#include "app/session/extensions/UIView_Extension.h"
#include "app/support/LogCapture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/UiTest.h"

namespace {

using platform::Rect;
using platform::View;

using ViewExtensionsTest = platform::UiTest;

// The starting frame is x 10, y 20, width 30, height 40. Setting right to 100 moves the view to x
// = 100 - 30 = 70, and setting bottom to 50 moves it to y = 50 - 40 = 10; neither resizes it.
// Centres work from half the size: centerX 100 gives x = 100 - 15 = 85, centerY 100 gives y = 100
// - 20 = 80.
TEST_F(ViewExtensionsTest, EachGeometrySetterKeepsTheRest) {
    struct Case {
        const char* name;
        void (*set)(View&, double);
        double value;
        Rect expected;
    } cases[] = {
        {"left", UIView_Extension::setLeft, 5, {5, 20, 30, 40}},
        {"top", UIView_Extension::setTop, 7, {10, 7, 30, 40}},
        {"width", UIView_Extension::setWidth, 50, {10, 20, 50, 40}},
        {"height", UIView_Extension::setHeight, 60, {10, 20, 30, 60}},
        {"right", UIView_Extension::setRight, 100, {70, 20, 30, 40}},
        {"bottom", UIView_Extension::setBottom, 50, {10, 10, 30, 40}},
        {"centerX", UIView_Extension::setCenterX, 100, {85, 20, 30, 40}},
        {"centerY", UIView_Extension::setCenterY, 100, {10, 80, 30, 40}},
    };
    for (const auto& c : cases) {
        // A new view for every case keeps one setter's change from leaking into the next
        // expectation.
        View view(Rect(10, 20, 30, 40));
        c.set(view, c.value);
        EXPECT_EQ(view.frame(), c.expected) << c.name;
    }
    View view(Rect(10, 20, 30, 40));
    EXPECT_EQ(UIView_Extension::right(view), 40);
    EXPECT_EQ(UIView_Extension::bottom(view), 60);
    EXPECT_EQ(UIView_Extension::centerX(view), 25);
    EXPECT_EQ(UIView_Extension::centerY(view), 40);
}

TEST_F(ViewExtensionsTest, CrossDissolveFlipsEachViewsHiddenFlagOverHalfASecond) {
    auto shown = std::make_shared<View>();
    auto hidden = std::make_shared<View>();
    hidden->setHidden(true);
    auto& animator = platform::Application::sharedApplication().animator();
    // Earlier records would upset the count below, which must be exactly one transition per view.
    animator.clearRecords();
    UIView_Extension::crossDissolveViews({shown, hidden});
    // The flags have already flipped when the call returns, without running the loop; only the
    // visual fade takes the half second.
    EXPECT_TRUE(shown->isHidden());
    EXPECT_FALSE(hidden->isHidden());
    ASSERT_EQ(animator.records().size(), 2u);
    for (const auto& record : animator.records()) {
        EXPECT_EQ(record.kind, platform::AnimationRecord::Kind::Transition);
        EXPECT_EQ(record.duration, 0.5);
        EXPECT_EQ(record.options, platform::animation_options::TransitionCrossDissolve);
    }
    // Records follow the order of the views passed in, so index 1 belongs to the second view.
    EXPECT_EQ(animator.records()[1].view.lock(), hidden);
}

// A type of its own lets the typed load show that it returns the requested subclass and not just
// some view.
class EmptyNoticeView : public View {};

TEST_F(ViewExtensionsTest, AViewFromItsLayoutOrALineSayingWhyNot) {
    platform::Nib::registerNib("EmptyNoticeView", [](platform::Object*) {
        return platform::Nib::Objects{std::make_shared<EmptyNoticeView>()};
    });
    // The nib exists but holds only a layer, so loading succeeds and the search for a view fails.
    // Callers get the same null and the same log line as for a missing nib.
    platform::Nib::registerNib("NoViewInside", [](platform::Object*) {
        return platform::Nib::Objects{std::make_shared<platform::Layer>()};
    });
    LogCapture log;
    EXPECT_TRUE(UIView_Extension::viewFromXIB<EmptyNoticeView>("EmptyNoticeView"));
    // Checked before the failing loads because the captured texts accumulate; a successful load
    // must log nothing.
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(UIView_Extension::viewFromXIB("MissingView"), nullptr);
    EXPECT_EQ(UIView_Extension::viewFromXIB("NoViewInside"), nullptr);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"从xib创建视图失败，当前类是：MissingView",
                                                     "从xib创建视图失败，当前类是：NoViewInside"}));
}

TEST_F(ViewExtensionsTest, BorderLinesByKind) {
    const platform::Color grey = platform::Color::colorWithWhite(0.667, 0.75);
    // Top 3, left 15, bottom 4, right 10. Only the left and right values affect the lines: the
    // width is 375 - 15 - 10 = 350, while the lines stay flush with the view's edges at y = 0 and
    // y = 100 - 0.5 = 99.5.
    const platform::EdgeInsets insets{3, 15, 4, 10};
    struct Case {
        // Kind 0 draws both lines, 1 only the top one and 2 only the bottom one.
        int kind;
        bool top, bottom;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}};
    for (const auto& c : cases) {
        auto view = std::make_shared<View>(Rect(0, 0, 375, 100));
        UIView_Extension::addBorderLine(*view, c.kind, grey, insets);
        // The lines get their frames during layout, so reading them before this would not give the
        // expected rectangles.
        view->layoutIfNeeded();
        auto top = view->viewWithTag(UIView_Extension::kTopLineTag);
        auto bottom = view->viewWithTag(UIView_Extension::kBottomLineTag);
        EXPECT_EQ(static_cast<bool>(top), c.top) << c.kind;
        EXPECT_EQ(static_cast<bool>(bottom), c.bottom) << c.kind;
        EXPECT_EQ(view->subviews().size(), (c.top ? 1u : 0u) + (c.bottom ? 1u : 0u));
        if (top) {
            EXPECT_EQ(top->frame(), Rect(15, 0, 350, 0.5)) << c.kind;
            EXPECT_EQ(top->backgroundColor(), grey);
        }
        if (bottom) EXPECT_EQ(bottom->frame(), Rect(15, 99.5, 350, 0.5)) << c.kind;
    }
    // Each call adds its own; the short forms use no insets and the platform's light grey.
    auto view = std::make_shared<View>(Rect(0, 0, 200, 50));
    UIView_Extension::addBorderLine(*view, 0);
    UIView_Extension::addBorderLine(*view, 1, platform::Color::redColor());
    view->layoutIfNeeded();
    // Kind 0 added two lines and kind 1 one more, giving three. The red line came last and
    // therefore sits at index 2.
    ASSERT_EQ(view->subviews().size(), 3u);
    EXPECT_EQ(view->subviews()[0]->backgroundColor(), platform::Color::lightGrayColor());
    EXPECT_EQ(view->subviews()[0]->frame(), Rect(0, 0, 200, 0.5));
    EXPECT_EQ(view->subviews()[2]->backgroundColor(), platform::Color::redColor());
}

TEST_F(ViewExtensionsTest, ButtonTitlesImagesAndColourBackgrounds) {
    platform::Button button(Rect(0, 0, 80, 30));
    platform::Image::registerNamedImage("icon_share", {20, 20});
    auto icon = platform::Image::imageNamed("icon_share");
    // Title and image are set for the one state passed in, and both are read back for that same
    // state.
    UIButton_Extension::setTitle(button, "分享", icon, platform::control_state::Selected);
    EXPECT_EQ(button.titleForState(platform::control_state::Selected), "分享");
    EXPECT_EQ(button.imageForState(platform::control_state::Selected), icon);

    UIButton_Extension::setBackgroundColor(button, platform::Color::redColor(),
                                           platform::control_state::Highlighted);
    auto background = button.backgroundImageForState(platform::control_state::Highlighted);
    ASSERT_TRUE(background);
    // The colour is turned into a single-pixel image, since a button takes a background per state
    // as an image and not as a colour.
    EXPECT_EQ(background->pixelSize(), platform::Size(1, 1));
    EXPECT_EQ(background->solidColor(), platform::Color::redColor());

    // Hiding applies to the image and title views only. The button stays visible, so its
    // background is still drawn.
    for (bool hidden : {true, false}) {
        UIButton_Extension::setHiddenWithBackgroundColor(button, hidden);
        EXPECT_EQ(button.imageView()->isHidden(), hidden);
        EXPECT_EQ(button.titleLabel()->isHidden(), hidden);
        EXPECT_FALSE(button.isHidden());
    }
}

TEST_F(ViewExtensionsTest, TheRedPointIsAddedOnceAndShownAgain) {
    platform::Button button(Rect(0, 0, 60, 40));
    // Gives the button a sublayer beforehand, so that finding the dot first in the list really
    // shows it was inserted beneath existing content.
    button.layer().addSublayer(std::make_shared<platform::Layer>());
    // Searches afresh on every call, by the marker value stored on the layer. Duplicates would all
    // be found, which is what the count after two additions relies on.
    const auto dots = [&] {
        std::vector<std::shared_ptr<platform::Layer>> found;
        for (const auto& layer : button.layer().sublayers()) {
            if (layer->valueForKey("redPointLayerKey") ==
                std::optional<std::string>("redPointLayerKey"))
                found.push_back(layer);
        }
        return found;
    };
    UIButton_RedPoint::addRedPoint(button);
    UIButton_RedPoint::addRedPoint(button);
    ASSERT_EQ(dots().size(), 1u);
    auto dot = std::dynamic_pointer_cast<platform::ShapeLayer>(dots().front());
    ASSERT_TRUE(dot);
    EXPECT_EQ(button.layer().sublayers().front(), dot) << "at the bottom";
    // The 10-point dot starts at x = 45, leaving 60 - 45 - 10 = 5 points to the right edge, the
    // same gap as at the top.
    EXPECT_EQ(dot->frame(), Rect(45, 5, 10, 10));
    EXPECT_EQ(dot->fillColor(), platform::Color::redColor());
    // The path is in the dot layer's own coordinates, so it starts at 0, 0 and not at 45, 5.
    EXPECT_EQ(dot->path(), platform::BezierPath::bezierPathWithOvalInRect(Rect(0, 0, 10, 10)));

    UIButton_RedPoint::removeRedPoint(button);
    // Removal hides the layer and keeps it in place. The next addition finds the same object and
    // shows it again, so repeated use never piles up layers.
    EXPECT_TRUE(dot->isHidden());
    UIButton_RedPoint::addRedPoint(button);
    EXPECT_EQ(dots(), std::vector<std::shared_ptr<platform::Layer>>{dot});
    EXPECT_FALSE(dot->isHidden());
}

}  // namespace
