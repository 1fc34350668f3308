#pragma once

#include <memory>

#include "app/framework/controls/JixBottomSheet.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/WeakRef.h"

// Told the date picked when done is tapped; a listener that does not answer is skipped.
class JixDatePickerDelegate {
  public:
    virtual ~JixDatePickerDelegate() = default;
    virtual void datePickerDidPickedDate(double date) {}
};

// A bottom sheet with the platform's date picker; the forms set its mode before each showing.
class JixDatePicker : public JixBottomSheet {
  public:
    static constexpr double kPanelHeight = 260;
    static constexpr double kShownAlpha = 0.6;

    // initWithFrame:
    explicit JixDatePicker(const platform::Rect& frame);
    // Over the main screen's bounds.
    static std::shared_ptr<JixDatePicker> initWithDatePickerMode(
        platform::DatePickerMode mode, platform::WeakRef<JixDatePickerDelegate> delegate);

    void setDatePickerMode(platform::DatePickerMode mode) { datePicker_->setDatePickerMode(mode); }
    void didCancelButtonClicked();
    void didSubmitButtonClicked();

    std::shared_ptr<JixDatePickerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<JixDatePickerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<platform::View>& datePickerView() const { return panel(); }
    const std::shared_ptr<platform::DatePicker>& datePicker() const { return datePicker_; }
    const std::shared_ptr<platform::View>& backgroundView() const { return dimmingLayer(); }

  protected:
    void cancelTapped() override { didCancelButtonClicked(); }
    void doneTapped() override { didSubmitButtonClicked(); }

  private:
    platform::WeakRef<JixDatePickerDelegate> delegate_;
    std::shared_ptr<platform::DatePicker> datePicker_;
};
