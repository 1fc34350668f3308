/*
 * Lays a dimming layer and a table over the host view and opens or closes the list by animating
 * the table's height. The table draws its rows from the popup's items and marks the one at
 * selectedIndex_. A pick moves the mark and runs the callback, while hiding takes the popup off
 * its host after the closing animation. The flag isShow_ links the two animations, so reopening
 * during a close cancels the removal.
 */
#include "app/framework/controls/WyxPopUpView.h"

using platform::Color;
using platform::IndexPath;
using platform::Rect;
using platform::TableView;
using platform::TableViewCell;
using platform::View;

namespace {

const char* const kCellId = "cellId";

Color listTint() {
    return Color::fromRGB255(3, 169, 244);
}

}  // namespace

// Without a host the frame is empty and show() does nothing. The host is held weakly, so the popup
// does not keep it alive.
WyxPopUpView::WyxPopUpView(const std::shared_ptr<View>& superView, platform::Point originPoint,
                           std::vector<std::string> items)
    : View(superView ? superView->bounds() : Rect()),
      superView_(superView),
      items_(std::move(items)),
      originPoint_(originPoint) {
    // Runs last because the table's first frame already needs originPoint_.
    setup();
}

std::shared_ptr<WyxPopUpView> WyxPopUpView::initFromSuperView(
    const std::shared_ptr<View>& superView, platform::Point originPoint,
    std::vector<std::string> items) {
    return platform::make<WyxPopUpView>(superView, originPoint, std::move(items));
}

// Reaches from the origin to the right edge: with bounds 320 wide and an origin x of 200, the list
// is 120 wide. Only the height differs between open and closed.
Rect WyxPopUpView::listFrame(double height) const {
    return {originPoint_.x, originPoint_.y, bounds().width() - originPoint_.x, height};
}

void WyxPopUpView::setup() {
    bgView_ = std::make_shared<View>(bounds());
    bgView_->setBackgroundColor(Color::blackColor());
    bgView_->setAlpha(0.5);
    // Added before the table, so the list lies above the dimming.
    addSubview(bgView_);

    tableView_ = std::make_shared<TableView>(listFrame(0), platform::TableViewStyle::Plain);
    tableView_->setRowHeight(kRowHeight);
    tableView_->setTintColor(listTint());
    // The open frame is high enough for every row, so there is nothing to scroll to.
    tableView_->setScrollEnabled(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addSubview(tableView_);
}

void WyxPopUpView::setSelectedIndex(unsigned long index) {
    selectedIndex_ = index;
    // Cells get their mark only when they are built, so moving it takes a reload.
    tableView_->reloadData();
}

void WyxPopUpView::show() {
    auto superView = superView_.lock();
    auto self = platform::sharedFrom<View>(this);
    if (!superView || !self) return;
    // Set before the animation, so the completion of an earlier hide() sees that the popup is
    // wanted again.
    isShow_ = true;
    superView->addSubview(self);
    // Five items open to 5 * 44 = 220 points.
    const Rect open = listFrame(static_cast<double>(items_.size()) * kRowHeight);
    View::animateWithDuration(
        kShowDuration, 0, 0.6, 0.5, 0, [this, open] { tableView_->setFrame(open); }, nullptr);
}

void WyxPopUpView::hide() {
    isShow_ = false;
    std::weak_ptr<View> weak = platform::sharedFrom<View>(this);
    const Rect closed = listFrame(0);
    View::animateWithDuration(
        kHideDuration, [this, closed] { tableView_->setFrame(closed); },
        [weak](bool) {
            // The cast is sound because the weak pointer was made from this very popup.
            auto self = std::static_pointer_cast<WyxPopUpView>(weak.lock());
            // Shown again while closing: it stays.
            if (self && !self->isShow_) self->removeFromSuperview();
        });
}

long WyxPopUpView::tableView_numberOfRowsInSection(TableView&, long) {
    return static_cast<long>(items_.size());
}

std::shared_ptr<TableViewCell> WyxPopUpView::tableView_cellForRowAtIndexPath(TableView& table,
                                                                             IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<TableViewCell>(platform::TableViewCellStyle::Default, kCellId);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // A negative row becomes a huge index here, fails the size test below and gets an empty text.
    const auto row = static_cast<std::size_t>(path.row);
    cell->textLabel()->setText(row < items_.size() ? items_[row] : std::string());
    // The sign test comes first, as the cast would turn a negative row into a large index.
    const bool marked = path.row >= 0 && static_cast<unsigned long>(path.row) == selectedIndex_;
    // Mark and text colour are set in both cases, because a reused cell still carries the look of
    // its former row.
    cell->setAccessoryType(marked ? platform::TableViewCellAccessoryType::Checkmark
                                  : platform::TableViewCellAccessoryType::None);
    cell->textLabel()->setTextColor(marked ? table.tintColor() : Color::darkTextColor());
    return cell;
}

void WyxPopUpView::tableView_didSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= items_.size()) return;
    // The callback may release the popup, whose items are still being read through the reference
    // passed to it.
    auto keep = platform::sharedFrom(this);
    setSelectedIndex(static_cast<unsigned long>(path.row));
    if (pickedBlock_) {
        // Copied so that a callback which installs another one does not destroy itself while
        // running.
        const auto block = pickedBlock_;
        block(static_cast<unsigned long>(path.row), items_[static_cast<std::size_t>(path.row)]);
    }
}

bool WyxPopUpView::receiveTap() {
    hide();
    return true;
}
