/*
 * Declares a bottom sheet that is both the owner and the data source of its wheel. The titles live
 * in the sheet, the wheel reads them through the overridden callbacks, and a tap on done sends the
 * chosen row to a weakly held delegate.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/controls/JixBottomSheet.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/WeakRef.h"

// Needed because the delegate interface names the sheet before the class is defined.
class JixPicker;

// Told the row picked when done is tapped; a listener that does not answer is skipped.
class JixPickerDelegate {
  public:
    virtual ~JixPickerDelegate() = default;
    // The index is a zero-based row of titles(). The empty body makes answering optional.
    virtual void picker(JixPicker& picker, long index) {}
};

// A bottom sheet with a wheel of titles, one component.
class JixPicker : public JixBottomSheet,
                  public platform::PickerViewDataSource,
                  public platform::PickerViewDelegate {
  public:
    // Includes the 44-point button bar, so the wheel itself gets 216 - 44 = 172 points.
    static constexpr double kPanelHeight = 216;
    static constexpr double kShownAlpha = 0.5;

    // initWithFrame:
    explicit JixPicker(const platform::Rect& frame);
    // Over the main screen's bounds, the wheel loaded with the titles.
    static std::shared_ptr<JixPicker> initWithTitles(std::vector<std::string> titles,
                                                     platform::WeakRef<JixPickerDelegate> delegate);

    void didCancelClicked();
    void didSubmitClicked();

    // Null once the listener is gone, so callers test the result before using it.
    std::shared_ptr<JixPickerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<JixPickerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::vector<std::string>& titles() const { return titles_; }
    // Only stores the titles; a wheel already loaded is reloaded separately through pickerView().
    void setTitles(std::vector<std::string> titles) { titles_ = std::move(titles); }
    const std::shared_ptr<platform::View>& pickerBGView() const { return panel(); }
    const std::shared_ptr<platform::PickerView>& pickerView() const { return pickerView_; }
    const std::shared_ptr<platform::View>& backgroundView() const { return dimmingLayer(); }

    long numberOfComponentsInPickerView(platform::PickerView&) override { return 1; }
    long pickerView_numberOfRowsInComponent(platform::PickerView&, long) override;
    // Gives no title for a row outside the list.
    std::optional<std::string> pickerView_titleForRow(platform::PickerView&, long row,
                                                      long) override;

  protected:
    // Button taps run the same public methods that other code can call directly.
    void cancelTapped() override { didCancelClicked(); }
    void doneTapped() override { didSubmitClicked(); }

  private:
    platform::WeakRef<JixPickerDelegate> delegate_;
    std::vector<std::string> titles_;
    std::shared_ptr<platform::PickerView> pickerView_;
};
