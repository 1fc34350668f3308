/*
 * Builds the QR row and draws its code away from the main thread. setUserId starts a drawing only
 * if the cell has no picture and none is under way; the work queue makes the image, and showCode
 * receives it back on the main thread. A drawing that fails leaves the cell empty, so a later
 * setUserId call can start another.
 */
#include "app/people/mine/WyxQRViewCell.h"

#include "app/people/qr/KibUserCode.h"
#include "app/people/qr/QRCodeGenerator.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"

using platform::Rect;

struct WyxQRViewCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxQRViewCell>();
        // Centred in the 375 by 150 cell: (375 - 130) / 2 = 122.5 across, and 10 points above and
        // below.
        auto image = std::make_shared<platform::ImageView>(Rect(122.5, 10, 130, 130));
        image->setAccessibilityIdentifier("qrImageView");
        cell->contentView()->addSubview(image);
        cell->qrImageView_ = image;
        return {cell};
    }
};

namespace {
const platform::Nib::Registration kQRViewCellLayout(WyxQRViewCell::kClassName,
                                                    WyxQRViewCellLayout::build);
}  // namespace

WyxQRViewCell::WyxQRViewCell() : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 150));
}

void WyxQRViewCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    // The controller does nothing on a tap here, so the row shows no highlight either.
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

void WyxQRViewCell::setUserId(const std::string& userId) {
    // Stored before the checks, so userId() gives the latest id even when no drawing starts.
    userId_ = userId;
    if (!qrImageView_ || qrImageView_->image() || drawing_) return;
    // Without an id there is nobody to sign in: no code at all rather than one for "KibUserId=".
    if (userId.empty()) return;
    drawing_ = true;
    // The centre picture is found by name before the drawing leaves for the work queue.
    auto centre = platform::Image::imageNamed(kCentreImage);
    // A weak pointer, so a pending drawing does not keep the cell alive. The cell must already be
    // owned by a shared_ptr, as the layout's make_shared ensures.
    std::weak_ptr<WyxQRViewCell> weak = platform::sharedFrom(this);
    // The payload is computed here, as the closure is made. The queued work holds its own data and
    // does not touch the cell.
    platform::WorkQueue::global().asyncThenMain(
        [payload = KibUserCode::payloadFor(userId), centre = std::move(centre)] {
            // Drawn at 300 and shown in a 130-point view, so the picture is scaled down rather
            // than up. If no code results, the centre picture is skipped and null is passed on.
            const auto qr = QRCodeGenerator::qrImageForString(payload, kImageSize);
            return qr ? QRCodeGenerator::twoDimensionCodeImage(qr, centre) : nullptr;
        },
        [weak](std::shared_ptr<const platform::Image> code) {
            // A cell released meanwhile is left alone.
            if (auto cell = weak.lock()) cell->showCode(std::move(code));
        });
}

void WyxQRViewCell::showCode(std::shared_ptr<const platform::Image> code) {
    // Cleared before the null check; otherwise one failed drawing would block all later ones for
    // this cell.
    drawing_ = false;
    if (!code) return;
    qrImageView_->setImage(std::move(code));
    qrImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    qrImageView_->setClipsToBounds(true);
}
