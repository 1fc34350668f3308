/*
 * Checks the value types that layout and drawing rest on: rectangles, affine transforms and
 * colours. The tests build values from plain numbers, run an operation and compare the result with
 * one worked out by hand, so no window or event loop takes part. Whole-number results are compared
 * exactly, while results that pass through sines, cosines or square roots are compared within a
 * small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/ui/AffineTransform.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace platform {
namespace {

// Compares field by field with a tolerance, since a quarter turn computed from pi leaves tiny
// remainders where the exact answer is 0. The trace prints both rectangles when a single field is
// off.
void expectRect(const Rect& actual, const Rect& expected) {
    SCOPED_TRACE(actual.description() + " vs " + expected.description());
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

TEST(RectTest, ReadersWorkOnTheStandardizedRectangle) {
    // The negative width reaches left from x = 10, so the edges are 6 and 10. The middle in y is
    // 20 + 30 / 2 = 35.
    const Rect r(10, 20, -4, 30);
    EXPECT_EQ(r.minX(), 6);
    EXPECT_EQ(r.maxX(), 10);
    EXPECT_EQ(r.midY(), 35);
    EXPECT_EQ(r.standardized(), Rect(6, 20, 4, 30));
    EXPECT_TRUE(r.contains({6, 20}));
    EXPECT_FALSE(r.contains({10, 20}));  // the max edge is outside
}

TEST(RectTest, SetOperations) {
    const Rect a(0, 0, 10, 10);
    struct Case {
        Rect b;
        bool meets;
        Rect intersection;
        Rect unionRect;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true, {5, 5, 5, 5}, {0, 0, 15, 15}},
        {{10, 0, 5, 5}, false, {}, {0, 0, 15, 10}},  // touching edges do not meet
        {{2, 2, 3, 3}, true, {2, 2, 3, 3}, {0, 0, 10, 10}},
        {{-5, 20, 1, 1}, false, {}, {-5, 0, 15, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b.description());
        EXPECT_EQ(a.intersects(c.b), c.meets);
        EXPECT_EQ(a.intersection(c.b), c.intersection);
        EXPECT_EQ(a.unionWith(c.b), c.unionRect);
    }
    // Insets are given as top, left, bottom, right: x = 2, y = 1, width = 10 - 2 - 4 = 4, height =
    // 10 - 1 - 3 = 6.
    EXPECT_EQ(a.inset({1, 2, 3, 4}), Rect(2, 1, 4, 6));
    EXPECT_EQ(a.insetBy(2, 3), Rect(2, 3, 6, 4));
    EXPECT_EQ(a.offsetBy(-1, 5), Rect(-1, 5, 10, 10));
    EXPECT_EQ(Rect(0.5, 1, 2.25, 3).description(), "{{0.5, 1}, {2.25, 3}}");
}

TEST(AffineTransformTest, ComposesInThePlatformsOrder) {
    // Translate then rotate a quarter turn: (1, 0) -> (2, 0) -> (0, 2).
    const auto t =
        AffineTransform::translation(1, 0).concat(AffineTransform::rotation(std::numbers::pi / 2));
    const Point p = t.apply(Point(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 2, 1e-12);
    // translated() puts the translation first, as CGAffineTransformTranslate does.
    const auto scaled = AffineTransform::scale(2, 3).translated(1, 1);
    EXPECT_EQ(scaled.apply(Point(0, 0)), Point(2, 3));
    const auto back = scaled.inverted().apply(Point(2, 3));
    EXPECT_NEAR(back.x, 0, 1e-12);
    EXPECT_NEAR(back.y, 0, 1e-12);
    // A scale of 0 in x flattens the plane and has no inverse; the call answers with the identity.
    EXPECT_TRUE(AffineTransform::scale(0, 1).inverted().isIdentity());
}

TEST(AffineTransformTest, RectsBecomeTheBoundingBoxOfTheirCorners) {
    // The quarter turn sends (x, y) to (-y, x), so the corner (10, 20) lands on (-20, 10) and
    // width and height change places.
    expectRect(AffineTransform::rotation(std::numbers::pi / 2).apply(Rect(0, 0, 10, 20)),
               Rect(-20, 0, 20, 10));
    expectRect(AffineTransform::rotation(std::numbers::pi / 4).apply(Rect(-1, -1, 2, 2)),
               Rect(-std::sqrt(2), -std::sqrt(2), 2 * std::sqrt(2), 2 * std::sqrt(2)));
    expectRect(AffineTransform::scale(-1, 1).apply(Rect(1, 1, 2, 2)), Rect(-3, 1, 2, 2));
}

TEST(ColorTest, ComponentsAreClampedAndDescribedInHex) {
    EXPECT_EQ(Color::fromRGB255(3, 169, 244).description(), "#03a9f4");
    // Components are clamped to 0..1 first: 2 becomes ff, -1 becomes 00 and 0.5 becomes 80. Alpha
    // comes last and is written when the colour is not opaque, hence six digits above and eight
    // here.
    EXPECT_EQ(Color(2, -1, 0.5, 0.5).description(), "#ff008080");
    EXPECT_EQ(Color::clearColor().description(), "#00000000");
    EXPECT_EQ(Color::whiteColor().colorWithAlphaComponent(0.6), Color(1, 1, 1, 0.6));
    EXPECT_EQ(Color::lightGrayColor().description(), "#aaaaaa");
}

}  // namespace
}  // namespace platform
