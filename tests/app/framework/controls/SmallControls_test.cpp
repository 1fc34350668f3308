/*
 * Checks a set of small controls one by one: a paged picture guide, a home button, a tagged tap
 * recognizer, a button with rounded top corners and a drawn triangle. Named images are registered
 * with known sizes first, since the expected frames are worked out from them. Guide tests tap
 * through the driver and step the loop to separate the start of the fade from the removal. Drawing
 * tests force a layout and display pass, then read the layers or the recorded draw calls instead
 * of pixels.
 */
#include <gtest/gtest.h>

#include "ControlsPage.h"
#include "app/framework/controls/KibStyleKit.h"
#include "app/framework/controls/WyxGuideView.h"
#include "app/framework/controls/WyxRevHomeCenterBtn.h"
#include "app/framework/controls/WyxRoundButton.h"
#include "app/framework/controls/WyxTapGestureRecognizer.h"
#include "app/framework/controls/WyxTriangleView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ShapeLayer.h"

using namespace platform;

namespace {

class SmallControlsTest : public ControlsPageTest {
  protected:
    // The sizes matter: each picture fills the 375 by 667 page, and the 110 by 30 button image
    // gives the button its frame.
    void SetUp() override {
        ControlsPageTest::SetUp();
        for (const char* name : {"guide_1", "guide_2", "guide_3"})
            Image::registerNamedImage(name, {375, 667});
        Image::registerNamedImage("guide_btn", {110, 30});
    }
    std::shared_ptr<WyxGuideView> guide(std::vector<std::string> names) {
        return make<WyxGuideView>(Rect(0, 0, 375, 667), names);
    }
    // Walks the scroll view's children in order and keeps the latest image view, skipping children
    // of other kinds. Returns null if there is none.
    std::shared_ptr<ImageView> lastPicture(WyxGuideView& g) {
        std::shared_ptr<ImageView> last;
        for (const auto& v : g.scrollView()->subviews()) {
            if (auto picture = std::dynamic_pointer_cast<ImageView>(v)) last = picture;
        }
        return last;
    }
};

TEST_F(SmallControlsTest, GuidePagesItsPicturesWithTheEnterButtonOnTheLast) {
    struct Case {
        std::vector<std::string> names;
        double buttonX;
    };
    // The button is centred on the last page: (375 - 110) / 2 = 132.5, plus 375 for each page
    // before it, so 882.5 with three pictures.
    const Case cases[] = {
        {{"guide_1"}, 132.5},
        {{"guide_1", "guide_2", "guide_3"}, 2 * 375 + 132.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.size());
        auto g = guide(c.names);
        EXPECT_EQ(g->num(), c.names.size());
        EXPECT_TRUE(g->scrollView()->isPagingEnabled());
        EXPECT_FALSE(g->scrollView()->showsHorizontalScrollIndicator());
        // A content height of 0 leaves nothing to scroll vertically, so the guide moves only from
        // page to page.
        EXPECT_EQ(g->scrollView()->contentSize(), Size(375.0 * c.names.size(), 0));
        EXPECT_EQ(g->enterBtn()->frame(), Rect(c.buttonX, 667 - 90, 110, 30));
        EXPECT_EQ(g->enterBtn()->currentImage()->name(), "guide_btn");
        auto last = lastPicture(*g);
        EXPECT_EQ(last->frame().minX(), 375.0 * (c.names.size() - 1));
        EXPECT_EQ(last->image()->name(), c.names.back());
        EXPECT_TRUE(last->isUserInteractionEnabled());
        // Exactly one recognizer, because a second one would make a single tap act twice.
        EXPECT_EQ(last->gestureRecognizers().size(), 1u);
    }
}

TEST_F(SmallControlsTest, AGuideOfOnePictureClosesOnATap) {
    auto nav = make<NavigationController>(make<ViewController>());
    // A navigation controller is made the root so that there is a navigation bar for the guide to
    // cover.
    window->setRootViewController(nav);
    loop().runUntilIdle();
    auto g = guide({"guide_1"});
    // With no view given, the guide attaches itself to the key window.
    g->showInView(nullptr);
    // Over everything in the key window, the navigation bar included.
    EXPECT_EQ(window->subviews().back(), g);
    EXPECT_EQ(g->alpha(), 1);
    EXPECT_EQ(Application::sharedApplication().animator().records().back().duration, 0.3);
    EXPECT_EQ(driver.screen().find("image guide_1\n[image:guide_btn]\n") != std::string::npos,
              true);

    ASSERT_TRUE(driver.tapView(lastPicture(*g)));
    // Alpha reaches its end value at once, but the guide stays attached for the 0.5 second fade:
    // still there after 0.4, gone after 0.1 more.
    EXPECT_EQ(g->alpha(), 0);
    EXPECT_EQ(Application::sharedApplication().animator().records().back().duration, 0.5);
    loop().runFor(0.4);
    EXPECT_EQ(g->superview(), window);
    loop().runFor(0.1);
    EXPECT_EQ(g->superview(), nullptr);
}

TEST_F(SmallControlsTest, WithEnterSetNeitherTheButtonNorThePictureCloses) {
    auto g = guide({"guide_1", "guide_2"});
    int entered = 0;
    g->setEnter([&] { ++entered; });
    g->showInView(page->view());
    EXPECT_EQ(g->superview(), page->view());
    // The button and the tappable picture lie on the second page, so that page is scrolled into
    // view before either is tapped.
    ASSERT_TRUE(driver.scrollToPage(g->scrollView(), 1));
    ASSERT_TRUE(driver.tapView(g->enterBtn()));
    ASSERT_TRUE(driver.tapView(lastPicture(*g)));
    // Twice the close duration, so a fade started by mistake would have removed the guide by now.
    // With enter set, closing is left to the callback.
    loop().runFor(1);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(g->alpha(), 1);
    EXPECT_EQ(g->superview(), page->view());

    // Without it the button closes the guide.
    g->setEnter(nullptr);
    ASSERT_TRUE(driver.tapView(g->enterBtn()));
    loop().runFor(WyxGuideView::kCloseDuration);
    EXPECT_EQ(g->superview(), nullptr);
}

TEST_F(SmallControlsTest, HomeCenterButtonLiftsItsImageEvenWithoutATitle) {
    Image::registerNamedImage("portal", {40, 40});
    for (const char* title : {"课程", ""}) {
        SCOPED_TRACE(title);
        auto button = std::make_shared<WyxRevHomeCenterBtn>(Rect(0, 0, 94, 90));
        button->setImage(Image::imageNamed("portal"), control_state::Normal);
        button->setTitle(std::string(title), control_state::Normal);
        button->layoutIfNeeded();
        // The centre is 10 above the middle of the 90-point button, at 35. A 40-point image then
        // spans 15 to 55 and the label starts at 65, with or without a title.
        EXPECT_EQ(button->imageView()->center(), Point(47, 45 - 10));
        const Rect label = button->titleLabel()->frame();
        EXPECT_EQ(label.minY(), button->imageView()->frame().maxY() + 10);
        EXPECT_EQ(label.minX(), 0);
        EXPECT_EQ(label.width(), 94);
        EXPECT_EQ(button->titleLabel()->textAlignment(), TextAlignment::Center);
    }
}

TEST_F(SmallControlsTest, TapRecognizersAreToldApartByTheirTag) {
    class Funcs : public Object {
      public:
        std::vector<std::uint64_t> tapped;
        void funcTapped(WyxTapGestureRecognizer& tap) { tapped.push_back(tap.tag()); }
    };
    auto funcs = std::make_shared<Funcs>();
    // The largest 64-bit value shows that the tag is kept at full width; a narrower type would cut
    // it.
    const std::uint64_t tags[] = {1, 0xFFFFFFFFFFFFFFFFull};
    std::vector<std::shared_ptr<View>> views;
    for (std::size_t i = 0; i < 2; ++i) {
        // Tops at 100 and 160 with a height of 50 keep the views apart, so each tap can hit only
        // one of them.
        auto v = std::make_shared<View>(Rect(0, 100 + 60.0 * i, 375, 50));
        // The recognizer is given a raw pointer, so funcs is held here until the taps are done.
        auto tap = std::make_shared<WyxTapGestureRecognizer>(funcs.get(), &Funcs::funcTapped);
        tap->setTag(tags[i]);
        v->addGestureRecognizer(tap);
        page->view()->addSubview(v);
        views.push_back(v);
    }
    // Tapped in reverse order of creation, so the recorded tags must come from the view that was
    // hit and not from the order of setup.
    ASSERT_TRUE(driver.tapView(views[1]));
    ASSERT_TRUE(driver.tapView(views[0]));
    EXPECT_EQ(funcs->tapped, (std::vector<std::uint64_t>{tags[1], tags[0]}));
}

TEST_F(SmallControlsTest, RoundButtonMasksItsTopCornersAndKeepsOneOutline) {
    auto button = std::make_shared<WyxRoundButton>(Rect(20, 100, 120, 40));
    page->view()->addSubview(button);
    // The outline is set up when the button displays. A second pass would leave two border layers
    // if drawing merely added another each time.
    for (int pass = 0; pass < 2; ++pass) {
        button->setNeedsDisplay();
        window->layoutAndDisplay();
    }
    auto mask = std::dynamic_pointer_cast<ShapeLayer>(button->layer().mask());
    ASSERT_NE(mask, nullptr);
    const auto& path = mask->path();
    EXPECT_EQ(path.kind(), BezierPath::Kind::RoundedRect);
    EXPECT_EQ(path.rect(), Rect(0, 0, 120, 40));
    EXPECT_EQ(path.corners(), rect_corner::TopLeft | rect_corner::TopRight);
    // Horizontal radius 5 and vertical radius 30, as the path was asked for; the same path serves
    // both mask and border, so the line follows the cut edge.
    EXPECT_EQ(path.cornerRadii(), Size(5, 30));
    // Other kinds of sublayer may sit beside the border, so only shape layers are counted. The
    // mask is not a sublayer and does not appear here.
    std::vector<ShapeLayer*> borders;
    for (const auto& sub : button->layer().sublayers()) {
        if (auto* shape = dynamic_cast<ShapeLayer*>(sub.get())) borders.push_back(shape);
    }
    ASSERT_EQ(borders.size(), 1u);
    EXPECT_EQ(borders[0]->path(), path);
    EXPECT_EQ(borders[0]->lineWidth(), 0.5);
    EXPECT_EQ(borders[0]->strokeColor(), Color::lightGrayColor());
    EXPECT_EQ(borders[0]->fillColor(), Color::clearColor());
}

TEST_F(SmallControlsTest, TriangleFillsWhitePointingUp) {
    auto triangle = std::make_shared<WyxTriangleView>(Rect(50, 200, 16, 8));
    page->view()->addSubview(triangle);
    window->layoutAndDisplay();
    ASSERT_NE(triangle->displayContext(), nullptr);
    const auto& calls = triangle->displayContext()->drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, GraphicsContext::DrawCall::Kind::FillPath);
    EXPECT_EQ(calls[0].color, Color::whiteColor());
    using E = BezierPath::Element::Type;
    std::vector<std::pair<E, Point>> points;
    // A Close element has no meaningful point, so a default one takes its place and the comparison
    // rests on the type alone.
    for (const auto& e : calls[0].path->elements())
        points.push_back({e.type, e.type == E::Close ? Point() : e.point});
    // For a 16 by 8 frame the tip is at half the width on the top edge, (8, 0), and the base runs
    // along the bottom from (16, 8) to (0, 8).
    EXPECT_EQ(points,
              (std::vector<std::pair<E, Point>>{
                  {E::MoveTo, {8, 0}}, {E::LineTo, {16, 8}}, {E::LineTo, {0, 8}}, {E::Close, {}}}));

    // With no current context it draws nothing; into a pushed one it draws there.
    KibStyleKit::drawCanvas1WithFrame({0, 0, 16, 8});
    auto context = GraphicsContext::makeBitmapContext({16, 8});
    ASSERT_NE(context, nullptr);
    Graphics::pushContext(context);
    KibStyleKit::drawCanvas1WithFrame({0, 0, 16, 8});
    Graphics::popContext();
    ASSERT_EQ(context->drawCalls().size(), 1u);
    // The view draws through the same 16 by 8 frame, so both paths have to match element for
    // element.
    EXPECT_EQ(context->drawCalls()[0].path, calls[0].path);
    EXPECT_EQ(context->fillColor(), Color::blackColor());  // its state is left as it was
}

}  // namespace
