#pragma once

#include <qrencode.h>

#include <memory>
#include <string>

namespace platform {
class GraphicsContext;
class Image;
}  // namespace platform

// Turns a text into a QR picture: black modules on a transparent ground, module row 0 at the
// top, the symbol touching the picture's edges (no quiet zone), and puts a small picture over
// its centre. The symbol is libqrencode's; the drawing is ours. No state, and no shared drawing
// context: any thread may draw a code.
class QRCodeGenerator {
  public:
    // The centre picture covers this share of each side.
    static constexpr double kCentreShare = 2.0 / 11.0;
    // avatarImage's inset of the given picture on the app icon.
    static constexpr double kAvatarInset = 10;

    // A size x size picture at scale 1, or null for an empty text, a failed encoding or a size
    // the bitmap cannot take.
    static std::shared_ptr<const platform::Image> qrImageForString(const std::string& text,
                                                                   double size);
    // Every dark module of the symbol as one path, filled once in black.
    static void drawQRCode(const QRcode& code, platform::GraphicsContext& context, double size);
    // The QR picture with the centre picture over the middle 2/11 of each side.
    static std::shared_ptr<const platform::Image> twoDimensionCodeImage(
        const std::shared_ptr<const platform::Image>& qrImage,
        const std::shared_ptr<const platform::Image>& avatar);
    // The app icon with the picture drawn over it, inset on every side.
    static std::shared_ptr<const platform::Image> avatarImage(
        const std::shared_ptr<const platform::Image>& image);
};
