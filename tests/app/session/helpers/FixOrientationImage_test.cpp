/*
 * Turns photos upright according to their orientation tag and shrinks them so that the longer side
 * is at most 960 pixels. Each test paints a picture whose four quarters have different colours,
 * runs it through fixOrientationImage and reads a pixel near every corner to see where the
 * quarters went. Failures come back as a result without ok() and, for an unknown orientation, with
 * an error text.
 */
#include "app/session/helpers/FixOrientationImage.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ImageRepresentation.h"
#include "platform/ui/PictureTestKit.h"

namespace {

using platform::Bitmap;
using platform::Image;
using platform::ImageOrientation;
using platform::Pixel;
using platform::Size;
using platform::testing::kBlue;
using platform::testing::kGreen;
using platform::testing::kRed;
using platform::testing::kYellow;
using platform::testing::quarters;
using O = ImageOrientation;

class FixOrientationImageTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::SharedInstances::resetAll(); }
    void TearDown() override { platform::SharedInstances::resetAll(); }

    // Colours a little way in from each corner: top left, top right, bottom left, bottom right.
    static std::array<Pixel, 4> corners(const Bitmap& b) {
        // Sampling three pixels in from the edge keeps clear of the outermost pixels. The picture
        // must be large enough that all four points still fall in their own quarter: at 40 x 30
        // the far point is (36, 26).
        const std::size_t in = 3, w = b.width() - 1 - in, h = b.height() - 1 - in;
        return {b.pixelAt(in, in), b.pixelAt(w, in), b.pixelAt(in, h), b.pixelAt(w, h)};
    }
};

// What the quarters (red, green / blue, yellow as stored) look like once shown upright.
struct Case {
    O orientation;
    std::array<Pixel, 4> upright;
};
// The colours follow the order of corners(). For Right, the stored picture is turned clockwise, so
// the bottom left blue moves to the top left and the top left red to the top right.
const Case kCases[] = {
    {O::Up, {kRed, kGreen, kBlue, kYellow}},
    {O::Down, {kYellow, kBlue, kGreen, kRed}},
    {O::Left, {kGreen, kYellow, kRed, kBlue}},
    {O::Right, {kBlue, kRed, kYellow, kGreen}},
    {O::UpMirrored, {kGreen, kRed, kYellow, kBlue}},
    {O::DownMirrored, {kBlue, kYellow, kRed, kGreen}},
    {O::LeftMirrored, {kRed, kBlue, kGreen, kYellow}},
    {O::RightMirrored, {kYellow, kGreen, kBlue, kRed}},
};

TEST_F(FixOrientationImageTest, APhotoTakenTurnedRightComesOutUprightAndCapped) {
    // The cap scales 4032 x 3024 to 960 x 720, and the quarter turn then swaps the sides to 720 x
    // 960.
    auto photo = Image::imageWithBitmap(quarters(4032, 3024), 1, O::Right);
    const auto result = FixOrientationImage::fixOrientationImage(photo);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.image->imageOrientation(), O::Up);
    EXPECT_EQ(result.image->scale(), 1);
    const Bitmap& b = *result.image->bitmap();
    EXPECT_EQ(b.width(), 720u);
    EXPECT_EQ(b.height(), 960u);
    EXPECT_EQ(corners(b), (std::array<Pixel, 4>{kBlue, kRed, kYellow, kGreen}));
}

TEST_F(FixOrientationImageTest, SmallPhotosKeepTheirSizeAndSquaresAreCapped) {
    struct Sized {
        std::size_t w, h;
        Size expected;
    };
    // The cap applies to the longer side, whichever it is: 1500 x 3000 shrinks by 3000 / 960 =
    // 3.125 to 480 x 960.
    for (const Sized& s : {Sized{800, 600, {800, 600}}, Sized{2000, 2000, {960, 960}},
                           Sized{1500, 3000, {480, 960}}}) {
        SCOPED_TRACE(s.w);
        auto source = quarters(s.w, s.h);
        const auto result =
            FixOrientationImage::fixOrientationImage(Image::imageWithBitmap(source));
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.image->pixelSize(), s.expected);
        // Row 0 must stay the Up row, since these pictures are given no orientation and are
        // expected to look as stored.
        EXPECT_EQ(corners(*result.image->bitmap()), kCases[0].upright);
        // A picture that needs neither turning nor scaling has to come back pixel for pixel.
        if (s.expected == Size(s.w, s.h)) EXPECT_EQ(*result.image->bitmap(), *source);
    }
}

TEST_F(FixOrientationImageTest, EveryOrientationStandsUpIncludingTheMirroredTurns) {
    for (const Case& c : kCases) {
        // One size stays under the cap and one exceeds it, so every turn is tried with and without
        // scaling.
        for (Size raw : {Size(40, 30), Size(1920, 1080)}) {
            SCOPED_TRACE(::testing::Message()
                         << static_cast<int>(c.orientation) << " " << raw.width);
            auto photo = Image::imageWithBitmap(quarters(raw.width, raw.height), 1, c.orientation);
            const auto result = FixOrientationImage::fixOrientationImage(photo);
            ASSERT_TRUE(result.ok());
            // Testing the width alone is enough because both raw sizes are wider than tall; 1920 x
            // 1080 halves to 960 x 540.
            const Size capped = raw.width > 960 ? Size(960, 540) : raw;
            const bool swaps = platform::imageOrientationSwapsSides(c.orientation);
            EXPECT_EQ(result.image->pixelSize(),
                      swaps ? Size(capped.height, capped.width) : capped);
            EXPECT_EQ(corners(*result.image->bitmap()), c.upright);
        }
    }
}

TEST_F(FixOrientationImageTest, AJpegPhotoFromTheCameraIsTurnedByItsExifTag) {
    // The orientation has to survive encoding and decoding, because it is not passed on in any
    // other way. The size shows that it did: 64 x 48 comes out as 48 x 64.
    auto bytes = platform::ImageJPEGRepresentation(
        Image::imageWithBitmap(quarters(64, 48), 1, O::Left), 1.0);
    ASSERT_TRUE(bytes);
    const auto result = FixOrientationImage::fixOrientationImage(Image::imageWithData(*bytes));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.image->pixelSize(), Size(48, 64));
    const auto got = corners(*result.image->bitmap());
    const auto want = std::array<Pixel, 4>{kGreen, kYellow, kRed, kBlue};
    // JPEG is lossy, so the colours can only be compared with a tolerance.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(platform::testing::near(got[i], want[i])) << i;
}

TEST_F(FixOrientationImageTest, AnUnknownOrientationOrNoImageIsAnErrorValue) {
    // 42 matches none of the orientations in kCases; the cast forces it into the enum type.
    auto odd = Image::imageWithBitmap(quarters(10, 10), 1, static_cast<O>(42));
    const auto result = FixOrientationImage::fixOrientationImage(odd);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "Invalid image orientation");
    EXPECT_FALSE(FixOrientationImage::fixOrientationImage(nullptr).ok());
    // A failed call must not leave its drawing context current, or later drawing would land in it.
    EXPECT_FALSE(platform::Graphics::getCurrentContext());
}

}  // namespace
