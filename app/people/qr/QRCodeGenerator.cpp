#include "app/people/qr/QRCodeGenerator.h"

#include <qrencode.h>

#include "platform/ui/BezierPath.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace {

struct CodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

// Draws a picture of its own size into a new context and returns what came out; null when the
// context cannot be made. The context is its own, not the shared current one, so that a code can
// be drawn off the main thread.
template <typename Draw>
std::shared_ptr<const platform::Image> composite(platform::Size size, Draw draw) {
    auto context = platform::GraphicsContext::makeBitmapContext(size, 1, false);
    if (!context || !context->bitmap()) return nullptr;
    draw(*context);
    return context->makeImage();
}

}  // namespace

std::shared_ptr<const platform::Image> QRCodeGenerator::qrImageForString(const std::string& text,
                                                                         double size) {
    if (text.empty()) return nullptr;
    // Version 0 lets the encoder take the smallest symbol that holds the text; the bytes go in
    // as they are (8-bit hint, case-sensitive), so a reader gets the same UTF-8 back.
    std::unique_ptr<QRcode, CodeDeleter> code(
        QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
    if (!code) return nullptr;
    // The kit's bitmap context is already the flipped form of a bottom-up bitmap context (origin
    // at the top left, y down), so module row 0 lands at the top without a further transform.
    // Its pixels start clear; only black and clear are ever written, for which premultiplied
    // and straight alpha are the same bytes.
    auto context = platform::GraphicsContext::makeBitmapContext({size, size}, 1, false);
    if (!context || !context->bitmap()) return nullptr;
    drawQRCode(*code, *context, size);
    return context->makeImage();
}

void QRCodeGenerator::drawQRCode(const QRcode& code, platform::GraphicsContext& context,
                                 double size) {
    context.setFillColor(platform::Color::blackColor());
    const int width = code.width;
    if (width < 1) return;
    // Single precision as the drawing has always been: with a width that does not divide the
    // size, the modules fall on fractional positions and the last ends within a pixel fraction.
    const float edge = static_cast<float>(size) / static_cast<float>(width);
    platform::BezierPath path;
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < width; ++j) {
            if (!(code.data[i * width + j] & 1)) continue;
            const float x = edge * static_cast<float>(j);
            const float y = edge * static_cast<float>(i);
            path.moveToPoint({x, y});
            path.addLineToPoint({x + edge, y});
            path.addLineToPoint({x + edge, y + edge});
            path.addLineToPoint({x, y + edge});
            path.closePath();
        }
    }
    context.fillPath(path);
}

std::shared_ptr<const platform::Image> QRCodeGenerator::twoDimensionCodeImage(
    const std::shared_ptr<const platform::Image>& qrImage,
    const std::shared_ptr<const platform::Image>& avatar) {
    if (!qrImage) return nullptr;
    const auto size = qrImage->size();
    return composite(size, [&](platform::GraphicsContext& context) {
        context.drawImageInRect(qrImage, {0, 0, size.width, size.height});
        const double w = size.width * kCentreShare;
        const double h = size.height * kCentreShare;
        context.drawImageInRect(avatar, {(size.width - w) / 2, (size.height - h) / 2, w, h});
    });
}

std::shared_ptr<const platform::Image> QRCodeGenerator::avatarImage(
    const std::shared_ptr<const platform::Image>& image) {
    const auto icon = platform::Image::imageNamed("icon.png");
    if (!icon) return nullptr;
    const auto size = icon->size();
    return composite(size, [&](platform::GraphicsContext& context) {
        context.drawImageInRect(icon, {0, 0, size.width, size.height});
        context.drawImageInRect(image, {kAvatarInset, kAvatarInset, size.width - 2 * kAvatarInset,
                                        size.height - 2 * kAvatarInset});
    });
}
