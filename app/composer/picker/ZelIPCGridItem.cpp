/*
 * Draws one tickable photo and keeps its flag, its overlay views and a process-wide tick count in
 * step. Taps and the picker's stored selection both go through setSelected, which changes the
 * state at once and reports it later from the main run loop. Destroying a ticked item does not
 * lower the count, so it has to be reset when picking ends.
 */
#include "app/composer/picker/ZelIPCGridItem.h"

#include "app/composer/picker/ALAsset_ZelIPC.h"
#include "app/composer/picker/ZelImagePickerController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/media/Asset.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The process's count of ticked items; SharedInstances::resetAll() clears it.
long long& selections() {
    // Runs once, so the reset is registered a single time; the counter is never deleted, which
    // keeps the captured pointer valid.
    static long long* count = [] {
        auto* made = new long long(0);
        platform::SharedInstances::registerReset("ZelIPCGridItem.numberOfSelections",
                                                 [made] { *made = 0; });
        return made;
    }();
    return *count;
}

}  // namespace

ZelIPCGridItem::ZelIPCGridItem(const platform::Rect& frame, std::shared_ptr<platform::Asset> asset,
                               platform::WeakRef<ZelImagePickerController> picker,
                               platform::WeakRef<ZelIPCGridItemDelegate> delegate)
    : View(frame),
      asset_(std::move(asset)),
      picker_(std::move(picker)),
      delegate_(std::move(delegate)),
      thumbnail_(std::make_shared<platform::ImageView>(bounds())),
      selectionView_(std::make_shared<platform::View>(bounds())),
      checkmark_(std::make_shared<platform::ImageView>()) {
    thumbnail_->setContentMode(platform::ContentMode::ScaleAspectFill);
    thumbnail_->setClipsToBounds(true);
    selectionView_->setBackgroundColor(platform::Color::whiteColor());
    selectionView_->setAlpha(0.5);
    selectionView_->setHidden(true);
    const bool tablet =
        platform::Device::currentDevice().userInterfaceIdiom() == platform::UserInterfaceIdiom::Pad;
    checkmark_->setImage(platform::Image::imageNamed(tablet ? kTabletCheckmark : kCheckmarkImage));
    checkmark_->setHidden(true);
    addSubview(thumbnail_);
    addSubview(selectionView_);
    addSubview(checkmark_);
    addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>(this, &ZelIPCGridItem::tapped));
}

long long ZelIPCGridItem::numberOfSelections() {
    return selections();
}

void ZelIPCGridItem::resetNumberOfSelections() {
    selections() = 0;
}

void ZelIPCGridItem::setSelected(bool selected) {
    if (selected == selected_) return;
    auto delegate = delegate_.lock();
    // Only ticking can be refused; unticking goes through without asking.
    if (selected && delegate && !delegate->zelGridItemCanSelect(*this)) return;
    selected_ = selected;
    selectionView_->setHidden(!selected);
    checkmark_->setHidden(!selected);
    auto& count = selections();
    // Stops at zero: an item ticked before a reset can still be unticked afterwards, when the
    // count is already 0.
    count = selected ? count + 1 : (count > 0 ? count - 1 : 0);
    // Copied now, so the delegate gets the count as of this change even if more ticks happen
    // before the block runs.
    const long long now = count;
    // A weak reference lets the item be destroyed before the block runs; the notification is then
    // dropped.
    platform::WeakRef<ZelIPCGridItem> weak(this);
    platform::RunLoop::main().post([weak, selected, now] {
        auto item = weak.lock();
        if (!item) return;
        auto listener = item->delegate_.lock();
        if (!listener) return;
        listener->zelGridItem_didChangeSelectionState(*item, selected);
        listener->zelGridItem_didChangeNumberOfSelections(*item, now);
    });
}

void ZelIPCGridItem::loadThumbnail() {
    if (!asset_) return;
    thumbnail_->setImage(asset_->thumbnail());
    auto picker = picker_.lock();
    // Repeated layouts do not count an item twice, because setSelected ignores a value it already
    // has. An asset absent from the selection leaves the tick as it is.
    if (picker && ALAsset_ZelIPC::contains(picker->selection(), asset_)) setSelected(true);
}

void ZelIPCGridItem::layoutSubviews() {
    const platform::Rect box = bounds();
    thumbnail_->setFrame(box);
    selectionView_->setFrame(box);
    auto picker = picker_.lock();
    // Both branches give a 28-point box 4 points in from the right and bottom edges; in a 75-point
    // item it starts at 43, 43.
    checkmark_->setFrame(picker ? picker->checkmarkFrameUsingItemFrame(box)
                                : platform::Rect{box.width() - 32, box.height() - 32, 28, 28});
}

void ZelIPCGridItem::tapped() {
    setSelected(!selected_);
}
