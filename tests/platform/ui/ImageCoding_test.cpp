/*
 * Checks how pictures turn into PNG and JPEG bytes and back, and how they are found and read from
 * files. Most tests paint a bitmap with a different colour in each quarter, encode it, decode the
 * bytes and compare pixels, size, scale and orientation. The file tests write such bytes into a
 * temporary sandbox, and those that look pictures up by name first make it the main bundle's
 * resource root. Broken input must give an empty result, not a partly decoded picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureTestKit.h"
#include "UiTest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ExifOrientationTag.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageFile.h"
#include "platform/ui/ImageRepresentation.h"
#include "platform/ui/JPEGCodec.h"
#include "platform/ui/PNGCodec.h"

namespace platform {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kYellow;
using testing::near;
using testing::quarters;

class ImageCodingTest : public UiTest {};

TEST_F(ImageCodingTest, PngKeepsEveryPixelAndAlpha) {
    auto bitmap = quarters(7, 5);
    // A faint pixel shows whether colour survives apart from alpha. Had it been multiplied by 40 /
    // 255 and rounded, the red of 10 would be stored as 2 and come back near 13, and the exact
    // comparison below would fail.
    bitmap->setPixel(3, 2, {10, 20, 30, 40});
    auto image = Image::imageWithBitmap(bitmap);
    const auto bytes = ImagePNGRepresentation(image);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(PNGCodec::looksLikePNG(*bytes));
    auto back = Image::imageWithData(*bytes);
    ASSERT_TRUE(back && back->bitmap());
    EXPECT_EQ(*back->bitmap(), *bitmap);
    EXPECT_EQ(back->size(), Size(7, 5));
}

TEST_F(ImageCodingTest, JpegQualitiesKeepColoursAndOrderSizes) {
    struct Case {
        double quality;
        int libjpeg;
    };
    // The 0..1 quality maps to libjpeg's scale by a factor of 100.
    const Case cases[] = {{0.1, 10}, {0.5, 50}, {1.0, 100}};
    auto image = Image::imageWithBitmap(quarters(64, 48));
    std::size_t previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(JPEGCodec::libjpegQuality(c.quality), c.libjpeg);
        const auto bytes = ImageJPEGRepresentation(image, c.quality);
        ASSERT_TRUE(bytes && JPEGCodec::looksLikeJPEG(*bytes));
        // Sizes must grow strictly from one quality to the next, so the cases have to stay in
        // ascending order. The start value of 0 makes the first check mean "not empty".
        EXPECT_GT(bytes->size(), previous);
        previous = bytes->size();
        auto back = Image::imageWithData(*bytes);
        ASSERT_TRUE(back && back->bitmap());
        const Bitmap& b = *back->bitmap();
        ASSERT_EQ(b.width(), 64u);
        ASSERT_EQ(b.height(), 48u);
        // The samples lie well inside the 32 by 24 quarters, because JPEG smears colours across
        // their borders. The wide tolerance of 40 leaves room for the loss at quality 0.1.
        EXPECT_TRUE(near(b.pixelAt(8, 8), kRed, 40));
        EXPECT_TRUE(near(b.pixelAt(56, 8), kGreen, 40));
        EXPECT_TRUE(near(b.pixelAt(8, 40), kBlue, 40));
        EXPECT_TRUE(near(b.pixelAt(56, 40), kYellow, 40));
    }
    // Values outside the usable range are clamped: 0 gives 1, the lowest quality, and 7 gives 100.
    EXPECT_EQ(JPEGCodec::libjpegQuality(0), 1);
    EXPECT_EQ(JPEGCodec::libjpegQuality(7), 100);
}

TEST_F(ImageCodingTest, JpegCarriesEachOrientationInItsExifTag) {
    using O = ImageOrientation;
    for (O o : {O::Up, O::Down, O::Left, O::Right, O::UpMirrored, O::DownMirrored, O::LeftMirrored,
                O::RightMirrored}) {
        SCOPED_TRACE(static_cast<int>(o));
        auto image = Image::imageWithBitmap(quarters(40, 30), 1, o);
        const auto bytes = ImageJPEGRepresentation(image, 0.5);
        ASSERT_TRUE(bytes);
        auto back = Image::imageWithData(*bytes, 2);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->imageOrientation(), o);
        // The stored width stays 40 for sideways orientations too: the pixels are not turned, and
        // the tag alone carries the orientation.
        EXPECT_EQ(back->bitmap()->width(), 40u);
        EXPECT_EQ(back->scale(), 2);
        // At scale 2 the 40 by 30 pixels are 20 by 15 points. Orientations that lie on their side
        // swap the two, giving 15 by 20.
        EXPECT_EQ(back->size(), imageOrientationSwapsSides(o) ? Size(15, 20) : Size(20, 15));
    }
}

TEST_F(ImageCodingTest, ExifTagIsReadInEitherByteOrderAndNeverPastItsEnd) {
    // Little-endian block, one entry: orientation 6.
    const std::string little(
        "Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0",
        6 + 8 + 2 + 12 + 4);
    EXPECT_EQ(ExifOrientationTag::read(little), 6);
    EXPECT_EQ(ExifOrientationTag::read(ExifOrientationTag::write(8)), 8);
    // The cuts run from 0 to 25 bytes. The orientation value fills bytes 24 and 25, so the longest
    // cut still lacks its second byte; from 26 bytes on the value itself would be complete.
    for (std::size_t cut = 0; cut < little.size() - 6; ++cut)
        EXPECT_FALSE(ExifOrientationTag::read(little.substr(0, cut))) << cut;
    std::string farOffset = little;
    // Byte 10 is the low byte of the directory offset, after the 6 marker bytes and 4 bytes of
    // header. The offset changes from 8 to 127, beyond the 32 bytes of the block.
    farOffset[10] = '\x7F';  // the directory offset points far outside
    EXPECT_FALSE(ExifOrientationTag::read(farOffset));
}

TEST_F(ImageCodingTest, BrokenBytesGiveNoImage) {
    const auto jpeg = *ImageJPEGRepresentation(Image::imageWithBitmap(quarters(32, 32)), 0.5);
    const auto png = *ImagePNGRepresentation(Image::imageWithBitmap(quarters(32, 32)));
    std::string hugePng = png;
    // Byte 16 is the highest byte of the big-endian width, after 8 signature bytes, 4 of chunk
    // length and 4 of chunk type.
    hugePng[16] = '\x7F';  // width of two billion pixels in the header
    const std::string cases[] = {"",
                                 "GIF89a",
                                 std::string(100, '\xFF'),
                                 jpeg.substr(0, 3),
                                 jpeg.substr(0, jpeg.size() / 3),
                                 jpeg.substr(0, jpeg.size() * 9 / 10),
                                 png.substr(0, png.size() / 2),
                                 hugePng};
    // The cuts range from a bare JPEG start to nine tenths of the file. Even that last one, which
    // still holds most of the picture, must be refused instead of shown with its end missing.
    for (const auto& bytes : cases) EXPECT_FALSE(Image::imageWithData(bytes)) << bytes.size();
}

TEST_F(ImageCodingTest, FilesAreReadWithTheScaleTheirNameSays) {
    auto sandbox = Sandbox::makeTemporary();
    const auto png = *ImagePNGRepresentation(Image::imageWithBitmap(quarters(40, 20)));
    // The "@2x" in the name sets the scale to 2, so 40 by 20 pixels measure 20 by 10 points while
    // the pixel size stays as stored.
    const auto file = sandbox->root() / "icon@2x.png";
    ASSERT_TRUE(FileManager::writeFile(file, png));
    auto image = Image::imageWithContentsOfFile(file.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), Size(20, 10));
    EXPECT_EQ(image->pixelSize(), Size(40, 20));
    EXPECT_FALSE(Image::imageWithContentsOfFile((sandbox->root() / "missing.png").string()));
}

// A name finds its file as the phone's loader does: written with or without the extension and
// the scale, the sharper file first; the names that found nothing are kept, once each.
TEST_F(ImageCodingTest, NamedImagesResolveWithOrWithoutExtensionAndScale) {
    auto sandbox = Sandbox::makeTemporary();
    const auto png = *ImagePNGRepresentation(Image::imageWithBitmap(quarters(40, 20)));
    const auto jpeg = *ImageJPEGRepresentation(Image::imageWithBitmap(quarters(30, 30)), 0.9);
    ASSERT_TRUE(FileManager::writeFile(sandbox->root() / "phone@2x.png", png));
    ASSERT_TRUE(FileManager::writeFile(sandbox->root() / "plain.png", png));
    ASSERT_TRUE(FileManager::writeFile(sandbox->root() / "photo.jpg", jpeg));
    // Names are looked up below this folder, so it has to be set before the first lookup.
    Bundle::main().setResourceRoot(sandbox->root());
    const struct {
        const char* name;
        Size size;
        double scale;
    } found[] = {
        {"phone", {20, 10}, 2},        {"phone.png", {20, 10}, 2}, {"phone@2x", {20, 10}, 2},
        {"phone@2x.png", {20, 10}, 2}, {"plain", {40, 20}, 1},     {"plain.png", {40, 20}, 1},
        {"plain@2x.png", {40, 20}, 1}, {"photo", {30, 30}, 1},     {"photo.jpg", {30, 30}, 1},
    };
    for (const auto& c : found) {
        const auto image = Image::imageNamed(c.name);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->size(), c.size) << c.name;
        EXPECT_EQ(image->scale(), c.scale) << c.name;
        // The picture keeps the name as the caller wrote it, not that of the file it was found in.
        EXPECT_EQ(image->name(), c.name);
    }
    // A written extension is binding: "phone.jpg" does not fall back to the PNG. "gone" is asked
    // for twice but listed once, while "gone.png" counts as a name of its own; the list keeps the
    // order of the first misses.
    for (const char* name : {"phone.jpg", "photo.png", "gone", "gone.png", "gone"})
        EXPECT_FALSE(Image::imageNamed(name)) << name;
    EXPECT_EQ(Image::missingNamedImages(),
              (std::vector<std::string>{"phone.jpg", "photo.png", "gone", "gone.png"}));
}

// Pictures whose pixels wait in their files (a bundle's by name, an album's): the size comes
// from the header, the pixels when asked for are the file's, and a file that does not decode
// then has none. A name the bundle lacks is found once a picture is registered under it.
TEST_F(ImageCodingTest, PicturesReadWhenDrawnShowTheirFilesPixels) {
    auto sandbox = Sandbox::makeTemporary();
    const auto bitmap = quarters(40, 20);
    const auto png = *ImagePNGRepresentation(Image::imageWithBitmap(bitmap));
    const auto jpeg = *ImageJPEGRepresentation(Image::imageWithBitmap(quarters(30, 30)), 0.9);
    ASSERT_TRUE(FileManager::writeFile(sandbox->root() / "shown@2x.png", png));
    ASSERT_TRUE(FileManager::writeFile(sandbox->root() / "photo.png", png));
    ASSERT_TRUE(FileManager::writeFile(sandbox->root() / "photo.jpg", jpeg));
    // The first 40 bytes hold the signature (8) and the complete header chunk (25), so the size
    // can be read, but the pixel data is cut off.
    ASSERT_TRUE(FileManager::writeFile(sandbox->root() / "broken.png", png.substr(0, 40)));
    ASSERT_TRUE(FileManager::writeFile(sandbox->root() / "notes.txt", "no picture"));
    Bundle::main().setResourceRoot(sandbox->root());

    const auto named = Image::imageNamed("shown");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->size(), Size(20, 10));
    ASSERT_TRUE(named->bitmap());
    // The "@2x" file is shown at half its size in points, yet the pixels are those of the file,
    // unscaled.
    EXPECT_EQ(*named->bitmap(), *bitmap);

    const auto root = sandbox->root().string() + "/";
    const auto photo = ImageFile::imageWithContentsOfLastingFile(root + "photo.png");
    ASSERT_TRUE(photo);
    // The name is the last part of the path, with its extension.
    EXPECT_EQ(photo->name(), "photo.png");
    EXPECT_EQ(photo->size(), Size(40, 20));
    ASSERT_TRUE(photo->bitmap());
    EXPECT_EQ(*photo->bitmap(), *bitmap);
    const auto read = ImageFile::imageWithContentsOfLastingFile(root + "photo.jpg");
    ASSERT_TRUE(read && read->bitmap());
    EXPECT_EQ(read->size(), Size(30, 30));
    const auto broken = ImageFile::imageWithContentsOfLastingFile(root + "broken.png");
    // The picture exists because its header was readable; the failure shows when the pixels are
    // asked for. Callers therefore have to check the bitmap even when they hold a picture.
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->size(), Size(40, 20));
    EXPECT_FALSE(broken->bitmap());
    // Without a readable picture header, or without a file, there is no size to report, so no
    // picture is made at all.
    EXPECT_FALSE(ImageFile::imageWithContentsOfLastingFile(root + "notes.txt"));
    EXPECT_FALSE(ImageFile::imageWithContentsOfLastingFile(root + "absent.png"));

    EXPECT_FALSE(Image::imageNamed("later"));
    EXPECT_FALSE(Image::imageNamed("later"));
    // Registering a picture must win over the two earlier misses, so a failed lookup may not be
    // remembered as final. The list of missing names still holds "later" afterwards, once.
    Image::registerNamedImage("later", {4, 4});
    ASSERT_TRUE(Image::imageNamed("later"));
    EXPECT_EQ(Image::imageNamed("later")->size(), Size(4, 4));
    EXPECT_EQ(Image::missingNamedImages(), std::vector<std::string>{"later"});
}

TEST_F(ImageCodingTest, MissingNamedImageIsNothingAndSolidImagesHavePixels) {
    EXPECT_FALSE(Image::imageNamed("no-such-picture"));
    EXPECT_FALSE(Image::imageNamed(""));
    EXPECT_FALSE(ImageJPEGRepresentation(nullptr, 0.5));
    // The size is in points: 3 by 2 at scale 2 makes 6 by 4 pixels, and (5, 3) is the last of
    // them.
    auto solid = Image::solid(Color::fromRGB255(0, 128, 255), {3, 2}, 2);
    auto pixels = solid->renderedBitmap();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 6u);
    EXPECT_EQ(pixels->pixelAt(5, 3), (Pixel{0, 128, 255, 255}));
    auto back = Image::imageWithData(*ImageJPEGRepresentation(solid, 1.0));
    ASSERT_TRUE(back);
    // Even at full quality the colour conversion and rounding in JPEG shift values a little, hence
    // the tolerance of 6.
    EXPECT_TRUE(near(back->bitmap()->pixelAt(2, 2), {0, 128, 255, 255}, 6));
}

}  // namespace
}  // namespace platform
