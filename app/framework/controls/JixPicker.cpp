/*
 * Fills the sheet's panel with a one-column wheel that asks the sheet itself for its rows and
 * titles. Cancel only hides the sheet; done hides it and then tells the delegate which row the
 * wheel stands on.
 */
#include "app/framework/controls/JixPicker.h"

#include "platform/ui/Screen.h"

JixPicker::JixPicker(const platform::Rect& frame)
    : JixBottomSheet(frame, kPanelHeight, kShownAlpha) {
    pickerView_ = std::make_shared<platform::PickerView>(
        platform::Rect(0, kBarHeight, frame.width(), kPanelHeight - kBarHeight));
    pickerView_->setShowsSelectionIndicator(true);
    pickerView_->setDataSource(this);
    pickerView_->setDelegate(this);
    panel()->addSubview(pickerView_);
}

std::shared_ptr<JixPicker> JixPicker::initWithTitles(
    std::vector<std::string> titles, platform::WeakRef<JixPickerDelegate> delegate) {
    auto sheet = platform::make<JixPicker>(platform::Screen::mainScreen().bounds());
    sheet->titles_ = std::move(titles);
    sheet->delegate_ = std::move(delegate);
    // The constructor wired the wheel up while titles_ was still empty, so it has to ask for its
    // rows again.
    sheet->pickerView_->reloadAllComponents();
    return sheet;
}

long JixPicker::pickerView_numberOfRowsInComponent(platform::PickerView&, long) {
    return static_cast<long>(titles_.size());
}

std::optional<std::string> JixPicker::pickerView_titleForRow(platform::PickerView&, long row,
                                                             long) {
    // Checked before the cast to an unsigned index, which would turn -1 into a huge one.
    if (row < 0 || row >= static_cast<long>(titles_.size())) return std::nullopt;
    return titles_[static_cast<std::size_t>(row)];
}

void JixPicker::didCancelClicked() {
    hide();
}

void JixPicker::didSubmitClicked() {
    // Keeps the sheet alive while the listener uses the reference it is handed.
    auto keep = platform::sharedFrom(this);
    hide();
    if (auto listener = delegate()) listener->picker(*this, pickerView_->selectedRowInComponent(0));
}
