/*
 * Caches a row count and a selected row per component, filled from the data source on demand.
 * Reads of the counts go through loadIfNeeded, and setting a source only marks the cache stale, so
 * the new source is first asked at the next read or reload.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>

namespace platform {

PickerView::PickerView() : View(Rect({0, 0}, kDefaultSize)) {}

PickerView::PickerView(const Rect& frame) : View(frame) {}

void PickerView::setDataSource(WeakRef<PickerViewDataSource> source) {
    dataSource_ = std::move(source);
    loaded_ = false;
}

void PickerView::loadIfNeeded() {
    if (!loaded_) reloadAllComponents();
}

void PickerView::reloadAllComponents() {
    // Set before the source is asked: reloadComponent calls loadIfNeeded, which would otherwise
    // start this reload again without end.
    loaded_ = true;
    auto source = dataSource();
    const long components =
        source ? std::max(0L, source->numberOfComponentsInPickerView(*this)) : 0;
    // Counts start over at zero, while resize keeps the selections of components that remain and
    // gives new ones row 0.
    rows_.assign(static_cast<std::size_t>(components), 0);
    selected_.resize(rows_.size(), 0);
    for (long c = 0; c < components; ++c) reloadComponent(c);
}

void PickerView::reloadComponent(long component) {
    loadIfNeeded();
    if (component < 0 || component >= static_cast<long>(rows_.size())) return;
    auto source = dataSource();
    const auto c = static_cast<std::size_t>(component);
    rows_[c] =
        source ? std::max(0L, source->pickerView_numberOfRowsInComponent(*this, component)) : 0;
    // With row 7 selected and 5 rows left, the selection becomes 4. Without rows it is stored as
    // 0.
    selected_[c] = rows_[c] == 0 ? 0 : std::min(selected_[c], rows_[c] - 1);
}

long PickerView::numberOfComponents() {
    loadIfNeeded();
    return static_cast<long>(rows_.size());
}

long PickerView::numberOfRowsInComponent(long component) {
    loadIfNeeded();
    if (component < 0 || component >= static_cast<long>(rows_.size())) return 0;
    return rows_[static_cast<std::size_t>(component)];
}

Size PickerView::rowSizeForComponent(long component) {
    // At least 1, so an empty picker does not divide by zero. Two components in a width of 320 get
    // 160 each; the delegate can replace width and height independently.
    const long components = std::max(1L, numberOfComponents());
    Size size{bounds().width() / static_cast<double>(components), kDefaultRowHeight};
    if (auto d = delegate()) {
        if (auto width = d->pickerView_widthForComponent(*this, component)) size.width = *width;
        if (auto height = d->pickerView_rowHeightForComponent(*this, component))
            size.height = *height;
    }
    return size;
}

// A component out of range counts 0 rows, so this one test covers both indexes. It also loads the
// counts first, which makes indexing selected_ afterwards sound.
bool PickerView::valid(long row, long component) {
    return row >= 0 && row < numberOfRowsInComponent(component);
}

long PickerView::selectedRowInComponent(long component) {
    if (numberOfRowsInComponent(component) == 0) return -1;
    return selected_[static_cast<std::size_t>(component)];
}

void PickerView::selectRow(long row, long component, bool) {
    if (!valid(row, component)) return;
    selected_[static_cast<std::size_t>(component)] = row;
}

bool PickerView::selectRowByUser(long row, long component) {
    if (!valid(row, component)) return false;
    // Keeps the picker alive through the delegate call, which may release the last other
    // reference.
    auto self = sharedFrom(this);
    selectRow(row, component, true);
    if (auto d = delegate()) d->pickerView_didSelectRow(*this, row, component);
    return true;
}

std::optional<std::string> PickerView::titleForRow(long row, long component) {
    if (!valid(row, component)) return std::nullopt;
    auto d = delegate();
    return d ? d->pickerView_titleForRow(*this, row, component) : std::nullopt;
}

}  // namespace platform
