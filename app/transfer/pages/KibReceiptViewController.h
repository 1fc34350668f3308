/*
 * Gathers the assembly time and place for a drop-off receipt. The page is the delegate type for
 * both its date sheet and its text fields, so a picked date and the return key come in through the
 * overrides, while taps and the submit button have handlers of their own. It holds shared handles
 * to its controls and the drop-off model, but only a weak link to the listener that can be told of
 * success.
 */
#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/controls/JixDatePicker.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/transfer/pages/KibTransferDelegates.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WeakRef.h"

class KibSend;

// The drop-off receipt: the assembly time, chosen on the date sheet, and the place, typed; both
// are required (blanks count as a place) and go with the receipt as they stand.
class KibReceiptViewController : public TemplateViewController,
                                 public JixDatePickerDelegate,
                                 public platform::TextFieldDelegate {
  public:
    static constexpr const char* kTitle = "发送回执";
    static constexpr const char* kSubmitTitle = "确认回执";
    static constexpr const char* kNoTime = "请选择集合时间";
    static constexpr const char* kNoPlace = "请输入集合地点";

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void setClassId(std::string classId, std::string userId);
    void setDelegate(platform::WeakRef<KibReceiptViewControllerDelegate> delegate) {
        // The listener stays owned by its creator; it may be gone by the time it is needed, so it
        // has to be locked before use.
        delegate_ = std::move(delegate);
    }
    void handleSingleTap();
    void didSubmitButtonClicked();
    void receiptSend();
    void datePickerDidPickedDate(double date) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

    // These accessors return references to the page's own handles, so a caller that must outlive
    // the page has to copy the handle.
    const std::shared_ptr<KibSend>& send() const { return send_; }
    const std::shared_ptr<platform::TextField>& timeTF() const { return timeTF_; }
    const std::shared_ptr<platform::TextField>& addrTF() const { return addrTF_; }
    const std::shared_ptr<JixDatePicker>& datePicker() const { return datePicker_; }
    const KibHTTPEngine::Request& receiptSendRequest() const { return receiptSendRequest_; }

  private:
    std::shared_ptr<platform::TextField> addRow(double y, const std::string& placeholder);

    platform::WeakRef<KibReceiptViewControllerDelegate> delegate_;
    std::string classId_;
    std::string userId_;
    std::shared_ptr<KibSend> send_;
    std::shared_ptr<platform::TextField> timeTF_;
    std::shared_ptr<platform::TextField> addrTF_;
    std::shared_ptr<JixDatePicker> datePicker_;
    KibHTTPEngine::Request receiptSendRequest_;
};
