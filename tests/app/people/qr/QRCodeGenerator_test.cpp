// The user's QR picture against libqrencode's own symbol, pixel by pixel, and read back by a
// real decoder.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/people/qr/KibUserCode.h"
#include "app/people/qr/QRCodeGenerator.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageRepresentation.h"

namespace {

using platform::Image;
using platform::Pixel;

// The symbol is allocated by libqrencode and must be released with its own QRcode_free, not with
// delete.
struct CodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
using Code = std::unique_ptr<QRcode, CodeDeleter>;

// Version 0 lets the library pick the smallest symbol that fits, and the final 1 keeps letter
// case. Level, mode and case must agree with what the generator uses, or the module patterns
// differ even for the same text.
Code reference(const std::string& text) {
    return Code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
}

const Pixel kBlack{0, 0, 0, 255};
// Light modules are transparent, not white, so a picture meant for a reader needs a white ground
// painted behind it.
const Pixel kClear{0, 0, 0, 0};

class QRCodeGeneratorTest : public testing::Test {
  protected:
    void TearDown() override { platform::SharedInstances::resetAll(); }

    // Every module centre of the picture shows the reference symbol's module: dark is opaque
    // black, light is clear, row 0 at the top and column 0 on the left.
    static void expectModules(const Image& image, const QRcode& code, double size) {
        const auto& bitmap = *image.bitmap();
        // A fatal check inside this helper leaves only the helper, not the calling test; it still
        // keeps the loop from sampling pixels outside a smaller bitmap.
        ASSERT_EQ(bitmap.width(), static_cast<std::size_t>(size));
        ASSERT_EQ(bitmap.height(), static_cast<std::size_t>(size));
        // The edge need not be whole: 300 pixels over 21 modules give about 14.29. Sampling at the
        // centre keeps clear of pixels that two modules share; for j = 1 the centre is 1.5 * 14.29
        // = 21.4, so column 21 is read.
        const double edge = size / code.width;
        int mismatches = 0;
        for (int i = 0; i < code.width; ++i) {
            for (int j = 0; j < code.width; ++j) {
                // The symbol holds one byte per module, row by row. Only the lowest bit tells dark
                // from light; the others describe the kind of module and must be masked off.
                const bool dark = code.data[i * code.width + j] & 1;
                const auto x = static_cast<std::size_t>((j + 0.5) * edge);
                const auto y = static_cast<std::size_t>((i + 0.5) * edge);
                if (bitmap.pixelAt(x, y) != (dark ? kBlack : kClear)) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
};

TEST_F(QRCodeGeneratorTest, TheUserCodeMatchesTheEncodersModulesAtEveryCentre) {
    const std::string payload = KibUserCode::payloadFor("12345");
    // These 15 bytes fit the smallest symbol at level L, which takes 17 and has 21 modules a side.
    ASSERT_EQ(payload, "KibUserId=12345");
    const auto code = reference(payload);
    ASSERT_TRUE(code);
    const auto image = QRCodeGenerator::qrImageForString(payload, 300);
    ASSERT_TRUE(image && image->bitmap());
    EXPECT_EQ(image->size(), (platform::Size{300, 300}));
    EXPECT_EQ(image->scale(), 1);
    expectModules(*image, *code, 300);
    // The finder patterns sit at the top left and top right, so the picture is not mirrored:
    // the top-left corner is dark, the bottom-right corner is light.
    EXPECT_EQ(image->bitmap()->pixelAt(0, 0), kBlack);
    EXPECT_EQ(image->bitmap()->pixelAt(299, 0), kBlack);
    EXPECT_EQ(image->bitmap()->pixelAt(299, 299), kClear);
}

TEST_F(QRCodeGeneratorTest, TwentyFiveModulesGiveTwelvePixelModulesFromEdgeToEdge) {
    // At 26 bytes the text is too long for the 21-module symbol and takes the next one, 25 modules
    // a side. 300 / 25 is exactly 12, so module borders fall on pixel borders and every pixel can
    // be checked.
    const std::string payload = "KibUserId=abcdefghij-klmno";
    const auto code = reference(payload);
    ASSERT_EQ(code->width, 25);
    const auto image = QRCodeGenerator::qrImageForString(payload, 300);
    ASSERT_TRUE(image && image->bitmap());
    const auto& bitmap = *image->bitmap();
    // Every pixel is its module's colour: no quiet zone, no seams, no spill.
    int wrong = 0;
    for (std::size_t y = 0; y < 300; ++y) {
        for (std::size_t x = 0; x < 300; ++x) {
            // Integer division maps a pixel to its module: x = 13, y = 25 is column 1, row 2, so
            // index 2 * 25 + 1 = 51.
            const bool dark = code->data[(y / 12) * 25 + x / 12] & 1;
            if (bitmap.pixelAt(x, y) != (dark ? kBlack : kClear)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(QRCodeGeneratorTest, AllModulesAreOneFill) {
    const auto code = reference("KibUserId=12345");
    auto context = platform::GraphicsContext::makeBitmapContext({300, 300});
    QRCodeGenerator::drawQRCode(*code, *context, 300);
    // With 21 modules the borders fall inside pixels, and neighbouring modules filled one by one
    // would each blend there and leave faint seams. One path filled once avoids that.
    ASSERT_EQ(context->drawCalls().size(), 1u);
    EXPECT_EQ(context->drawCalls()[0].kind, platform::GraphicsContext::DrawCall::Kind::FillPath);
}

TEST_F(QRCodeGeneratorTest, NoTextGivesNoPicture) {
    EXPECT_EQ(QRCodeGenerator::qrImageForString("", 300), nullptr);
    // The text here is not empty, so the null result comes from the size of 0 alone.
    EXPECT_EQ(QRCodeGenerator::qrImageForString(KibUserCode::payloadFor("") + "x", 0), nullptr);
}

TEST_F(QRCodeGeneratorTest, TheCentrePictureCoversTwoElevenths) {
    const auto qr = QRCodeGenerator::qrImageForString("KibUserId=12345", 330);
    // The icon is smaller than the 60 pixels it must cover, so this also checks that it is
    // enlarged. Red occurs nowhere in the QR picture, which makes its borders easy to find.
    const auto icon = Image::solid(platform::Color::fromRGB255(255, 0, 0), {40, 40});
    const auto out = QRCodeGenerator::twoDimensionCodeImage(qr, icon);
    ASSERT_TRUE(out && out->bitmap());
    EXPECT_EQ(out->size(), (platform::Size{330, 330}));
    const auto& bitmap = *out->bitmap();
    const Pixel red{255, 0, 0, 255};
    // 2/11 of 330 is 60, centred: pixels 135 to 194.
    EXPECT_EQ(bitmap.pixelAt(135, 135), red);
    EXPECT_EQ(bitmap.pixelAt(194, 194), red);
    EXPECT_NE(bitmap.pixelAt(134, 165), red);
    EXPECT_NE(bitmap.pixelAt(195, 165), red);
    // Outside the centre the QR picture stays as it was.
    EXPECT_EQ(bitmap.pixelAt(0, 0), qr->bitmap()->pixelAt(0, 0));
    EXPECT_EQ(bitmap.pixelAt(329, 329), qr->bitmap()->pixelAt(329, 329));
}

// What zbarimg reads from a picture file, or nothing when it reads no code.
std::string decode(const std::string& path) {
    // With --raw only the payload is printed, without the name of the code type; the line break
    // after it is stripped below.
    const std::string command = "zbarimg --quiet --raw '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    // The exit status is not looked at: a picture without a code simply yields an empty text,
    // which the caller compares.
    pclose(pipe);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST_F(QRCodeGeneratorTest, ThePlainSymbolOnAWhiteQuietZoneDecodesToThePayload) {
    // A missing decoder fails the test instead of skipping it, so the check cannot drop out
    // silently.
    ASSERT_EQ(std::system("command -v zbarimg >/dev/null 2>&1"), 0)
        << "zbarimg is missing: ./dev setup installs zbar-tools";
    const std::string payload = KibUserCode::payloadFor("12345");
    const auto qr = QRCodeGenerator::qrImageForString(payload, 300);
    ASSERT_TRUE(qr);
    // Four modules of white around it, as a reader expects.
    const double margin = 4 * 300.0 / reference(payload)->width;
    // With 21 modules the margin is 4 * 300 / 21, about 57.1, on each side, so the side is about
    // 414.3.
    const double side = 300 + 2 * margin;
    platform::Graphics::beginImageContextWithOptions({side, side}, true, 1);
    auto context = platform::Graphics::getCurrentContext();
    // The white has to be drawn before the symbol, whose light modules let it show through.
    context->setFillColor(platform::Color::whiteColor());
    context->fillRect({0, 0, side, side});
    context->drawImageInRect(qr, {margin, margin, 300, 300});
    // The picture must be taken while the context is still open; ending the context comes after.
    const auto padded = platform::Graphics::getImageFromCurrentImageContext();
    platform::Graphics::endImageContext();
    const auto png = platform::ImagePNGRepresentation(padded);
    ASSERT_TRUE(png);
    auto sandbox = platform::Sandbox::makeTemporary();
    const std::string path = (sandbox->root() / "code.png").string();
    // The temporary stream closes at the end of the statement, so zbarimg finds a complete file.
    std::ofstream(path, std::ios::binary) << *png;
    const auto text = decode(path);
    EXPECT_EQ(text, payload);
    EXPECT_EQ(KibUserCode::userIdOf(text), "12345");
}

TEST(KibUserCodeTest, OnlyTheExactPrefixIsAUserCode) {
    struct Case {
        const char* text;
        std::optional<std::string> id;
    };
    // A bare prefix is a user code with an empty id, which differs from no code at all. The prefix
    // must match in case and start at the first character, so a leading space already rules the
    // text out.
    const Case cases[] = {
        {"KibUserId=12345", "12345"},      {"KibUserId=", ""},
        {"kibuserid=12345", std::nullopt}, {"KIBUSERID=12345", std::nullopt},
        {"KibUserID=12345", std::nullopt}, {" KibUserId=12345", std::nullopt},
        {"KibUserId", std::nullopt},       {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(KibUserCode::userIdOf(c.text), c.id) << c.text;
}

}  // namespace
