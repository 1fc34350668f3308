/*
 * Checks 2D drawing by reading back pixels and the list of draw calls that a context records. Many
 * cases push an image context, draw into it and compare single pixels whose values can be worked
 * out by hand. Image drawing is also held against a slow reference that samples the picture at
 * each pixel's centre, and pictures of one colour against their own rendered bitmaps. The last
 * case lets the event loop run a display pass instead. The current context is reached through
 * static calls, so a case that pushes one also has to end it.
 */
#include <gtest/gtest.h>

#include <array>
#include <numbers>

#include "PictureTestKit.h"
#include "UiTest.h"
#include "platform/ui/BitmapSampler.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScanlineFiller.h"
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
    // Pushes a context and hands it back, so that a test can draw through it and inspect its
    // bitmap. The caller owes one endImageContext for each call.
    std::shared_ptr<GraphicsContext> begin(Size size) {
        Graphics::beginImageContext(size);
        return Graphics::getCurrentContext();
    }
    // The pixels a 4 × 4 oriented image of red/green/blue/yellow quarters shows at its corners.
    static std::array<Pixel, 4> cornersOf(const Bitmap& b) {
        // Both sides must be at least 1: the values are unsigned, so 0 - 1 would wrap to a huge
        // index.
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
    // Three points wide gives 6 pixels, so the screen has two pixels a point here. The opaque flag
    // makes an untouched pixel solid black instead of clear.
    EXPECT_EQ(Graphics::getCurrentContext()->bitmap()->width(), 6u);
    EXPECT_EQ(Graphics::getCurrentContext()->bitmap()->pixelAt(0, 0), (Pixel{0, 0, 0, 255}));
    Graphics::endImageContext();
}

TEST_F(DrawingTest, FillRectFollowsTheTransformsAndSavedStates) {
    auto c = begin({10, 10});
    // Set before the state is saved, so the restore undoes the transforms but leaves red for the
    // second fill.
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
    // The newest transform acts first on a point: scaled, then moved. The other order would start
    // the rectangle at 2 · (0 + 5) = 10, outside the context.
    EXPECT_EQ(c->drawCalls()[0].ctm, AffineTransform::translation(5, 0).scaled(2, 1));
    EXPECT_EQ(c->drawCalls()[1].ctm, AffineTransform());

    // A quarter turn about the origin, moved back into sight: x' = -y + 10, y' = x.
    c->translateCTM(10, 0);
    c->rotateCTM(std::numbers::pi / 2);
    c->setFillColor(Color::blueColor());
    // User y from 0 to 1 becomes x' from 10 down to 9, and x from 0 to 4 becomes y' from 0 to 4:
    // column 9, rows 0 to 3.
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
    // Half of white's 255 is 127.5, and the expected value pins 127 rather than 128. Alpha stays
    // 255 because the pixel underneath was already opaque.
    c->fillRect({1, 0, 1, 1});
    EXPECT_EQ(c->bitmap()->pixelAt(1, 0), (Pixel{127, 127, 127, 255}));
    Graphics::endImageContext();
}

TEST_F(DrawingTest, PathsFillByTheirRuleAndStrokeAlongTheirEdges) {
    // The outlines run from 0 to 10 and from 3 to 7. The centre lies inside both, so its winding
    // number is 2: not zero, yet even, which separates the two rules. Pixel (1, 1) lies inside the
    // outer one alone, so both rules fill it.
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
    // Radius 10 about (10, 10). The centre of pixel (1, 1) is 8.5 away on both axes, about 12 in
    // all, and so outside; that of pixel (10, 0) is about 9.5 away and inside.
    c->fillPath(BezierPath::bezierPathWithOvalInRect({0, 0, 20, 20}));
    EXPECT_EQ(c->bitmap()->pixelAt(10, 10), kRed);
    EXPECT_EQ(c->bitmap()->pixelAt(10, 0), kRed);
    EXPECT_EQ(c->bitmap()->pixelAt(1, 1), kClear);
    c->clearRect({0, 0, 20, 20});
    c->setStrokeColor(Color::blueColor());
    c->setLineWidth(2);
    // A width of 2 puts one unit on either side of the edge: the left side covers x 3 to 5, the
    // bottom y 15 to 17, and the inside is left unfilled.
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
    // The stored picture is red and green over blue and yellow. Right turns it a quarter
    // clockwise: blue moves from the bottom left to the top left, red from there to the top right.
    // LeftMirrored swaps rows with columns, so red and yellow keep their corners while green and
    // blue change places.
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
    // The centre of pixel 3 is 3.5 of 8, or 1.75 of the 4 source columns: a quarter of the way
    // from the centre of column 1 to that of column 2. Row 0 shows blue beside yellow, so the red
    // can only come from the yellow side.
    EXPECT_GT(mid.b, 0);
    EXPECT_GT(mid.r, 0);
    EXPECT_FALSE(c->drawCalls().back().upright);
    Graphics::endImageContext();
}

// Pixels of every colour and opacity in a fixed order, so that a wrong step or weight shows.
std::shared_ptr<Bitmap> speckled(std::size_t width, std::size_t height, bool opaque) {
    auto b = Bitmap::make(width, height);
    std::uint32_t seed = 12345;
    const auto next = [&] {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on every run. The
        // byte is taken from bits 16 to 23 because the low bits of such a generator repeat after
        // few steps.
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            // Initialised from left to right, which fixes the order of the calls. Alpha is drawn
            // even when 255 replaces it, so opaque and see-through pictures get the same colours.
            const std::uint8_t r = next(), g = next(), bl = next(), a = next();
            b->setPixel(x, y, {r, g, bl, opaque ? std::uint8_t(255) : a});
        }
    return b;
}

// The draw as each pixel's centre taken back into the picture and sampled in doubles.
Bitmap referenceDraw(const Bitmap& background, const AffineTransform& ctm, const Rect& rect,
                     const Image& image, bool upright, bool bilinear) {
    Bitmap target = background;
    // The bare draw ignores the image's orientation and shows the stored rows bottom up, which is
    // the same as sampling the picture as DownMirrored.
    const BitmapSampler sampler(*image.renderedBitmap(),
                                upright ? image.imageOrientation() : ImageOrientation::DownMirrored,
                                bilinear);
    // The transform must have an inverse and has to include the context's scale, as the loop below
    // starts from device pixels.
    const AffineTransform back = ctm.inverted();
    ScanlineFiller::Polygon corners = {{rect.minX(), rect.minY()},
                                       {rect.maxX(), rect.minY()},
                                       {rect.maxX(), rect.maxY()},
                                       {rect.minX(), rect.maxY()}};
    for (Point& p : corners) p = ctm.apply(p);
    ScanlineFiller::fill({corners}, FillRule::NonZero, target.width(), target.height(),
                         [&](std::size_t y, std::size_t x0, std::size_t x1) {
                             for (std::size_t x = x0; x < x1; ++x) {
                                 // Adding 0.5 takes the pixel's centre. For the rectangle {3, 2,
                                 // 7, 5} without a transform, pixel (3, 2) gives (0.5 / 7, 0.5 /
                                 // 5), the centre of the first pixel of a 7 × 5 picture, so an
                                 // own-size draw has nothing to mix.
                                 const Point p = back.apply(Point(x + 0.5, y + 0.5));
                                 target.blendPixel(
                                     x, y,
                                     sampler.sample((p.x - rect.minX()) / rect.width(),
                                                    (p.y - rect.minY()) / rect.height()));
                             }
                         });
    return target;
}

// The largest difference of any channel of any pixel.
int largestDifference(const Bitmap& a, const Bitmap& b) {
    int largest = 0;
    // Four bytes a pixel, counted by the first bitmap; the second must be at least as large.
    for (std::size_t i = 0; i < a.width() * a.height() * 4; ++i)
        largest = std::max(largest, std::abs(int(a.data()[i]) - int(b.data()[i])));
    return largest;
}

TEST_F(DrawingTest, ImageDrawsMatchSamplingEachPixelInDoublesWithinRounding) {
    using O = ImageOrientation;
    struct Case {
        const char* what;
        Size context;
        double scale;
        // Applied after the context's own scale.
        AffineTransform transform;
        Rect rect;
        O orientation;
        bool upright;
        bool bilinear;
        bool opaque;
        // Whole pixels: every pixel is a source pixel as it is.
        bool exact;
    };
    const AffineTransform none;
    const AffineTransform turned = AffineTransform::rotation(0.5);
    // y' = 24 - y: the rectangle from y 3 to 8 lands on rows 16 to 20, still whole pixels.
    const AffineTransform flipped = AffineTransform::translation(0, 24).scaled(1, -1);
    // The picture is 7 × 5 pixels, so an exact case needs a rectangle of 7 × 5 device pixels, or 5
    // × 7 after a quarter turn, that starts on a whole pixel. At two pixels a point, {3, 2, 3.5,
    // 2.5} is 7 × 5 pixels from (6, 4).
    const Case cases[] = {
        {"own size", {16, 12}, 1, none, {3, 2, 7, 5}, O::Up, true, true, true, true},
        {"own size, bare draw", {16, 12}, 1, none, {3, 2, 7, 5}, O::Right, false, true, true, true},
        {"own size, turned right",
         {16, 12},
         1,
         none,
         {3, 2, 5, 7},
         O::Right,
         true,
         true,
         true,
         true},
        {"own size, mirrored left",
         {16, 12},
         1,
         none,
         {1, 1, 5, 7},
         O::LeftMirrored,
         true,
         true,
         true,
         true},
        {"own size, see-through",
         {16, 12},
         1,
         none,
         {3, 2, 7, 5},
         O::Down,
         true,
         true,
         false,
         true},
        {"own size at two pixels a point",
         {16, 12},
         2,
         none,
         {3, 2, 3.5, 2.5},
         O::Up,
         true,
         true,
         true,
         true},
        {"own size, flipped by the transform",
         {16, 24},
         1,
         flipped,
         {2, 3, 7, 5},
         O::Up,
         true,
         true,
         true,
         true},
        {"enlarged", {30, 20}, 1, none, {1, 1, 26.5, 17}, O::Up, true, true, true, false},
        {"enlarged, see-through",
         {30, 20},
         1,
         none,
         {1, 1, 26.5, 17},
         O::UpMirrored,
         true,
         true,
         false,
         false},
        {"shrunk", {8, 8}, 1, none, {0.25, 0.5, 3.1, 2.3}, O::Up, true, true, true, false},
        {"half a pixel off", {16, 12}, 1, none, {3.5, 2.5, 7, 5}, O::Up, true, true, true, false},
        {"turned", {30, 30}, 1, turned, {8, 1, 14, 9}, O::Left, true, true, true, false},
        {"turned, nearest", {30, 30}, 1, turned, {8, 1, 14, 9}, O::Left, true, false, true, false},
        {"enlarged, nearest",
         {30, 20},
         1,
         none,
         {1, 1, 26.5, 17},
         O::Right,
         false,
         false,
         false,
         false},
        {"larger than the context",
         {10, 10},
         1,
         none,
         {-6, -4, 30, 25},
         O::Up,
         true,
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = Image::imageWithBitmap(speckled(7, 5, c.opaque), 1, c.orientation);
        auto context = GraphicsContext::makeBitmapContext(c.context, c.scale);
        ASSERT_TRUE(context);
        context->setFillColor(Color::colorWithRed(0.2, 0.4, 0.6, 0.5));
        context->fillRect({{0, 0}, c.context});
        // Copied before the draw, as the context's own bitmap goes on changing. The transform is
        // added after the fill, so that the background covers the whole context.
        const Bitmap background = *context->bitmap();
        context->concatCTM(c.transform);
        if (!c.bilinear) context->setInterpolationQuality(InterpolationQuality::None);
        if (c.upright)
            context->drawImageInRect(image, c.rect);
        else
            context->drawImage(c.rect, image);
        const Bitmap expected =
            referenceDraw(background, context->getCTM(), c.rect, *image, c.upright, c.bilinear);
        // Guards the check below: if the reference painted nothing, a draw that did nothing would
        // pass too.
        ASSERT_NE(expected, background);
        // A channel may be one step off where the sampled position falls between source pixels;
        // whole-pixel draws get no allowance.
        EXPECT_LE(largestDifference(*context->bitmap(), expected), c.exact ? 0 : 1);
    }
}

// A picture without pixels of its own (a solid colour, or known by its size alone) paints what
// its full rendered bitmap would, though it is drawn through a single pixel.
TEST_F(DrawingTest, AnImageWithoutPixelsPaintsAsItsRenderedBitmapWould) {
    struct Draw {
        const char* what;
        AffineTransform transform;
        Rect rect;
        bool upright;
        bool bilinear;
    };
    const Draw draws[] = {
        {"own size", {}, {3, 2, 7, 5}, true, true},
        {"enlarged", {}, {1, 1, 26.5, 17}, true, true},
        {"shrunk, half a pixel off", {}, {0.5, 0.5, 3.1, 2.3}, true, true},
        {"turned", AffineTransform::rotation(0.5), {8, 1, 14, 9}, true, true},
        {"turned, nearest", AffineTransform::rotation(0.5), {8, 1, 14, 9}, true, false},
        {"bare draw", {}, {2, 3, 9, 6}, false, true},
    };
    Image::registerNamedImage("size-only", {7, 5}, 1);
    // An opaque colour, a half-transparent one, one that leaves the background as it is, and a
    // name registered with a size but no pixels.
    const std::shared_ptr<const Image> images[] = {
        Image::solid(Color::colorWithRed(0.9, 0.3, 0.1), {7, 5}),
        Image::solid(Color::colorWithRed(0.1, 0.8, 0.4, 0.5), {7, 5}),
        Image::solid(Color::clearColor(), {7, 5}),
        Image::imageNamed("size-only"),
    };
    for (const auto& image : images) {
        ASSERT_TRUE(image);
        // Without a uniform pixel the image would not be drawn through a single pixel, and the
        // comparison would prove nothing.
        ASSERT_TRUE(image->uniformPixel()) << image->description();
        const auto full = Image::imageWithBitmap(image->renderedBitmap());
        ASSERT_TRUE(full);
        EXPECT_EQ(image->renderedPixelSize(), full->renderedPixelSize());
        for (const Draw& d : draws) {
            SCOPED_TRACE(image->description() + ", " + d.what);
            std::shared_ptr<const Bitmap> painted[2];
            for (int i = 0; i < 2; ++i) {
                auto context = GraphicsContext::makeBitmapContext({30, 30}, 2);
                ASSERT_TRUE(context);
                context->setFillColor(Color::colorWithRed(0.2, 0.4, 0.6, 0.5));
                context->fillRect({0, 0, 30, 30});
                context->concatCTM(d.transform);
                if (!d.bilinear) context->setInterpolationQuality(InterpolationQuality::None);
                const auto& drawn = i == 0 ? image : full;
                if (d.upright)
                    context->drawImageInRect(drawn, d.rect);
                else
                    context->drawImage(d.rect, drawn);
                painted[i] = context->bitmap();
            }
            EXPECT_EQ(*painted[0], *painted[1]);
        }
    }
}

TEST_F(DrawingTest, ADisplayPassDrawsMarkedViewsIntoTheirOwnContext) {
    // Keeps the context it was drawn with, so that the test can look at it after the pass has
    // ended.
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

    // Holding the first context keeps it alive through the second pass. If it were freed, a new
    // context could be given the same address and the two could not be told apart.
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
