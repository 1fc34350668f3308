#include <gtest/gtest.h>

#include <array>
#include <numbers>

#include "PictureTestKit.h"
#include "UiTest.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kYellow;
using testing::quarters;

constexpr Pixel kClear{};

class DrawingTest : public UiTest {
  protected:
    std::shared_ptr<GraphicsContext> begin(Size size) {
        Graphics::beginImageContext(size);
        return Graphics::getCurrentContext();
    }
    // The pixels a 4 × 4 oriented image of red/green/blue/yellow quarters shows at its corners.
    static std::array<Pixel, 4> cornersOf(const Bitmap& b) {
        const std::size_t w = b.width() - 1, h = b.height() - 1;
        return {b.pixelAt(0, 0), b.pixelAt(w, 0), b.pixelAt(0, h), b.pixelAt(w, h)};
    }
};

TEST_F(DrawingTest, ImageContextsStackAndEndInPairs) {
    EXPECT_FALSE(Graphics::getCurrentContext());
    auto outer = begin({4, 4});
    auto inner = begin({2, 2});
    ASSERT_TRUE(outer && inner);
    EXPECT_NE(outer, inner);
    EXPECT_EQ(Graphics::getImageFromCurrentImageContext()->pixelSize(), Size(2, 2));
    Graphics::endImageContext();
    EXPECT_EQ(Graphics::getCurrentContext(), outer);
    Graphics::endImageContext();
    EXPECT_FALSE(Graphics::getCurrentContext());
    Graphics::endImageContext();  // one too many does nothing

    Graphics::beginImageContext({0, 10});  // no pixels: no current context until its end
    EXPECT_FALSE(Graphics::getCurrentContext());
    EXPECT_FALSE(Graphics::getImageFromCurrentImageContext());
    Graphics::endImageContext();
    Graphics::beginImageContextWithOptions({3, 2}, true, 0);  // the screen's scale
    EXPECT_EQ(Graphics::getCurrentContext()->bitmap()->width(), 6u);
    EXPECT_EQ(Graphics::getCurrentContext()->bitmap()->pixelAt(0, 0), (Pixel{0, 0, 0, 255}));
    Graphics::endImageContext();
}

TEST_F(DrawingTest, FillRectFollowsTheTransformsAndSavedStates) {
    auto c = begin({10, 10});
    c->setFillColor(Color::redColor());
    c->saveGState();
    c->translateCTM(5, 0);
    c->scaleCTM(2, 1);
    c->fillRect({0, 0, 2, 3});  // device x 5…9, y 0…3
    c->restoreGState();
    c->fillRect({0, 8, 1, 1});
    const Bitmap& b = *c->bitmap();
    EXPECT_EQ(b.pixelAt(5, 0), kRed);
    EXPECT_EQ(b.pixelAt(8, 2), kRed);
    EXPECT_EQ(b.pixelAt(9, 0), kClear);
    EXPECT_EQ(b.pixelAt(4, 0), kClear);
    EXPECT_EQ(b.pixelAt(5, 3), kClear);
    EXPECT_EQ(b.pixelAt(0, 8), kRed);
    ASSERT_EQ(c->drawCalls().size(), 2u);
    EXPECT_EQ(c->drawCalls()[0].ctm, AffineTransform::translation(5, 0).scaled(2, 1));
    EXPECT_EQ(c->drawCalls()[1].ctm, AffineTransform());

    // A quarter turn about the origin, moved back into sight: x' = -y + 10, y' = x.
    c->translateCTM(10, 0);
    c->rotateCTM(std::numbers::pi / 2);
    c->setFillColor(Color::blueColor());
    c->fillRect({0, 0, 4, 1});
    EXPECT_EQ(b.pixelAt(9, 0), kBlue);
    EXPECT_EQ(b.pixelAt(9, 3), kBlue);
    EXPECT_EQ(b.pixelAt(9, 4), kClear);
    c->concatCTM(
        AffineTransform::translation(0, 2));  // then down two in user space: left in device
    c->clearRect({0, 0, 10, 10});
    EXPECT_EQ(b.pixelAt(7, 1), kClear);  // device x = 8 - y: columns 8 and 9 stay
    EXPECT_EQ(b.pixelAt(8, 2), kRed);
    EXPECT_EQ(b.pixelAt(9, 0), kBlue);
    Graphics::endImageContext();
}

TEST_F(DrawingTest, HalfTransparentFillBlendsOverWhatIsThere) {
    auto c = begin({2, 1});
    c->setFillColor(Color::whiteColor());
    c->fillRect({0, 0, 2, 1});
    c->setFillColor(Color(0, 0, 0, 0.5));
    c->fillRect({1, 0, 1, 1});
    EXPECT_EQ(c->bitmap()->pixelAt(1, 0), (Pixel{127, 127, 127, 255}));
    Graphics::endImageContext();
}

TEST_F(DrawingTest, PathsFillByTheirRuleAndStrokeAlongTheirEdges) {
    BezierPath nested;  // two squares turning the same way
    for (double inset : {0.0, 3.0}) {
        nested.moveToPoint({inset, inset});
        nested.addLineToPoint({10 - inset, inset});
        nested.addLineToPoint({10 - inset, 10 - inset});
        nested.addLineToPoint({inset, 10 - inset});
        nested.closePath();
    }
    struct Case {
        FillRule rule;
        Pixel centre;
    };
    for (const Case& k : {Case{FillRule::NonZero, kGreen}, Case{FillRule::EvenOdd, kClear}}) {
        auto c = begin({10, 10});
        c->setFillColor(Color::greenColor());
        c->fillPath(nested, k.rule);
        EXPECT_EQ(c->bitmap()->pixelAt(5, 5), k.centre);
        EXPECT_EQ(c->bitmap()->pixelAt(1, 1), kGreen);
        EXPECT_EQ(c->drawCalls().back().rule, k.rule);
        Graphics::endImageContext();
    }

    auto c = begin({20, 20});
    c->setFillColor(Color::redColor());
    c->fillPath(BezierPath::bezierPathWithOvalInRect({0, 0, 20, 20}));
    EXPECT_EQ(c->bitmap()->pixelAt(10, 10), kRed);
    EXPECT_EQ(c->bitmap()->pixelAt(10, 0), kRed);
    EXPECT_EQ(c->bitmap()->pixelAt(1, 1), kClear);
    c->clearRect({0, 0, 20, 20});
    c->setStrokeColor(Color::blueColor());
    c->setLineWidth(2);
    c->strokePath(BezierPath::bezierPathWithRect({4, 4, 12, 12}));
    EXPECT_EQ(c->bitmap()->pixelAt(4, 10), kBlue);
    EXPECT_EQ(c->bitmap()->pixelAt(10, 15), kBlue);
    EXPECT_EQ(c->bitmap()->pixelAt(10, 10), kClear);
    EXPECT_EQ(c->bitmap()->pixelAt(1, 10), kClear);
    EXPECT_EQ(c->drawCalls().back().kind, GraphicsContext::DrawCall::Kind::StrokePath);
    Graphics::endImageContext();
}

TEST_F(DrawingTest, ImagesDrawUprightByTheirOrientation) {
    using O = ImageOrientation;
    // Corners (top left, top right, bottom left, bottom right) of what shows.
    struct Case {
        O orientation;
        std::array<Pixel, 4> shown;
    };
    const Case cases[] = {
        {O::Up, {kRed, kGreen, kBlue, kYellow}},
        {O::Down, {kYellow, kBlue, kGreen, kRed}},
        {O::Left, {kGreen, kYellow, kRed, kBlue}},
        {O::Right, {kBlue, kRed, kYellow, kGreen}},
        {O::UpMirrored, {kGreen, kRed, kYellow, kBlue}},
        {O::DownMirrored, {kBlue, kYellow, kRed, kGreen}},
        {O::LeftMirrored, {kRed, kBlue, kGreen, kYellow}},
        {O::RightMirrored, {kYellow, kGreen, kBlue, kRed}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.orientation));
        auto image = Image::imageWithBitmap(quarters(8, 6), 1, k.orientation);
        auto c = begin(image->size());
        c->setInterpolationQuality(InterpolationQuality::None);
        image->drawInRect({{0, 0}, image->size()});
        EXPECT_EQ(cornersOf(*c->bitmap()), k.shown);
        EXPECT_TRUE(c->drawCalls().back().upright);
        Graphics::endImageContext();
    }
}

TEST_F(DrawingTest, TheBareBitmapDrawIsUpsideDownAndScalesBilinearly) {
    auto image = Image::imageWithBitmap(quarters(4, 4), 1, ImageOrientation::Right);
    auto c = begin({8, 8});
    c->drawImage({0, 0, 8, 8}, image);  // orientation ignored, top row at the bottom
    EXPECT_EQ(cornersOf(*c->bitmap()), (std::array<Pixel, 4>{kBlue, kYellow, kRed, kGreen}));
    // Between two quarters the default sampling mixes them.
    const Pixel mid = c->bitmap()->pixelAt(3, 0);
    EXPECT_GT(mid.b, 0);
    EXPECT_GT(mid.r, 0);
    EXPECT_FALSE(c->drawCalls().back().upright);
    Graphics::endImageContext();
}

TEST_F(DrawingTest, ADisplayPassDrawsMarkedViewsIntoTheirOwnContext) {
    struct Drawn : View {
        using View::View;
        std::shared_ptr<GraphicsContext> seen;
        void drawRect(const Rect& rect) override {
            seen = Graphics::getCurrentContext();
            seen->setFillColor(Color::redColor());
            seen->fillRect(rect);
            seen->drawText("hi", {1, 2, 3, 4}, Font::systemFontOfSize(12), Color::blackColor());
        }
    };
    auto window = std::make_shared<Window>();
    auto view = std::make_shared<Drawn>(Rect(0, 0, 30, 20));
    window->addSubview(view);
    EXPECT_FALSE(view->seen);
    loop().runUntilIdle();
    ASSERT_TRUE(view->seen);
    EXPECT_EQ(view->seen, view->displayContext());
    EXPECT_FALSE(Graphics::getCurrentContext());
    const auto& calls = view->displayContext()->drawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rect, Rect(0, 0, 30, 20));
    EXPECT_EQ(calls[1].text, "hi");
    EXPECT_EQ(calls[1].kind, GraphicsContext::DrawCall::Kind::DrawText);

    const auto first = view->displayContext();
    view->setBounds({5, 5, 30, 20});
    view->setNeedsDisplay();
    loop().runUntilIdle();
    ASSERT_NE(view->displayContext(), first);
    // The bounds' origin maps to the context's top left.
    EXPECT_EQ(view->displayContext()->drawCalls()[0].ctm.apply(Point(5, 5)), Point(0, 0));
}

}  // namespace
}  // namespace platform
