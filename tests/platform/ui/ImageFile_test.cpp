#include "platform/ui/ImageFile.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Image.h"
#include "platform/ui/PNGCodec.h"

namespace platform {
namespace {

std::string be16(unsigned v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}
std::string be32(unsigned v) {
    return be16(v >> 16) + be16(v & 0xFFFF);
}
std::string segment(unsigned marker, const std::string& body) {
    return std::string("\xFF", 1) + static_cast<char>(marker) + be16(body.size() + 2) + body;
}
std::string png(unsigned w, unsigned h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string("\x08\x06\x00\x00\x00", 5);
}
// A JPEG head: start, a JFIF segment, a table, then the frame of the given kind.
std::string jpeg(unsigned frameMarker, unsigned w, unsigned h, bool tableFirst = true) {
    std::string out("\xFF\xD8", 2);
    out += segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    if (tableFirst) out += segment(0xC4, std::string(20, '\x01'));  // a Huffman table
    out += segment(frameMarker, std::string("\x08", 1) + be16(h) + be16(w) +
                                    std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10));
    out += segment(0xDA, std::string(10, '\0'));
    return out + "\xFF\xD9";
}

TEST(ImageFileTest, SizesComeFromPngAndJpegHeadersAndAnythingElseIsNoImage) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Size> size;
    };
    const std::string good = jpeg(0xC0, 640, 480);
    const Case cases[] = {
        {"png", png(750, 1334), Size(750, 1334)},
        {"baseline jpeg", good, Size(640, 480)},
        {"progressive jpeg", jpeg(0xC2, 1920, 1080), Size(1920, 1080)},
        {"jpeg, frame first", jpeg(0xC1, 3, 2, false), Size(3, 2)},
        {"jpeg cut in its frame", good.substr(0, good.find("\xFF\xC0") + 6), std::nullopt},
        {"jpeg cut after the start", good.substr(0, 3), std::nullopt},
        {"jpeg of no width", jpeg(0xC0, 0, 10), std::nullopt},
        {"png of no height", png(10, 0), std::nullopt},
        {"scan before any frame", std::string("\xFF\xD8", 2) + segment(0xDA, "xx"), std::nullopt},
        {"a segment longer than the file",
         std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6) + std::string(8, 'a'), std::nullopt},
        {"text", "GIF89a not a picture we read", std::nullopt},
        {"empty", "", std::nullopt},
    };
    auto box = Sandbox::makeTemporary();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageFile::pixelSize(c.bytes), c.size);
        const auto path = box->root() / "photo.jpg";
        ASSERT_TRUE(FileManager::writeFile(path, c.bytes));
        auto image = ImageFile::imageWithContentsOfFile(path.string());
        EXPECT_EQ(image != nullptr, c.size.has_value());
        if (image) {
            EXPECT_EQ(image->size(), *c.size);
            EXPECT_EQ(image->name(), "photo.jpg");
        }
    }
    EXPECT_EQ(ImageFile::imageWithContentsOfFile((box->root() / "missing.png").string()), nullptr);
}

TEST(ImageFileTest, ARealPictureIsDecodedAndKeepsTheFilesName) {
    auto bitmap = Bitmap::make(3, 2);
    ASSERT_TRUE(bitmap);
    const auto bytes = PNGCodec::encode(*bitmap);
    ASSERT_TRUE(bytes);
    auto box = Sandbox::makeTemporary();
    const auto path = box->root() / "shot.png";
    ASSERT_TRUE(FileManager::writeFile(path, *bytes));
    auto image = ImageFile::imageWithContentsOfFile(path.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "shot.png");
    EXPECT_EQ(image->size(), Size(3, 2));
    ASSERT_TRUE(image->bitmap());
    EXPECT_EQ(image->bitmap()->width(), 3u);
}

}  // namespace
}  // namespace platform
