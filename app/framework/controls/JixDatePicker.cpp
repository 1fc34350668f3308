/*
 * Fits a date wheel into the sheet's panel below its button bar and turns both button taps into
 * hiding the sheet, with done also handing the wheel's date to the delegate.
 */
#include "app/framework/controls/JixDatePicker.h"

#include "platform/ui/Screen.h"

JixDatePicker::JixDatePicker(const platform::Rect& frame)
    : JixBottomSheet(frame, kPanelHeight, kShownAlpha) {
    datePicker_ = std::make_shared<platform::DatePicker>(
        platform::Rect(0, kBarHeight, frame.width(), kPanelHeight - kBarHeight));
    panel()->addSubview(datePicker_);
}

std::shared_ptr<JixDatePicker> JixDatePicker::initWithDatePickerMode(
    platform::DatePickerMode mode, platform::WeakRef<JixDatePickerDelegate> delegate) {
    auto sheet = platform::make<JixDatePicker>(platform::Screen::mainScreen().bounds());
    sheet->setDatePickerMode(mode);
    sheet->delegate_ = std::move(delegate);
    return sheet;
}

void JixDatePicker::didCancelButtonClicked() {
    hide();
}

void JixDatePicker::didSubmitButtonClicked() {
    // Holds the sheet until the method returns, since the listener may drop its last other owner.
    auto keep = platform::sharedFrom(this);
    hide();
    if (auto listener = delegate()) listener->datePickerDidPickedDate(datePicker_->date());
}
