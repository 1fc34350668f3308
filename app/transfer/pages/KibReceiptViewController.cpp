/*
 * Lets the organiser answer a drop-off request with a time and place of assembly. A tap on the
 * time row opens the date picker, whose choice is written into the field as text; the place is
 * typed. Submitting checks both fields, parses the time text back, fills the request model and
 * sends it with the class and user ids. Success closes the page and tells the delegate, while
 * failure shows the error and leaves the page open.
 */
#include "app/transfer/pages/KibReceiptViewController.h"

#include "app/gateway/OrvHTTPRequest.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/transfer/model/KibSend.h"
#include "app/transfer/model/KibTransferCode.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Used both to write the picked time into the field and to read it back on submit, so the two
// steps must share it. It has no seconds, so those are lost on the way.
constexpr const char* kDayTime = "yyyy-MM-dd HH:mm";

}  // namespace

void KibReceiptViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);
    // Starts out empty; submitting fills in just the assembly time and place.
    send_ = std::make_shared<KibSend>();
    timeTF_ = addRow(10, "集合时间");
    // The field itself takes no touches, so the keyboard cannot open on it and the tap reaches the
    // row behind, which opens the picker.
    timeTF_->setUserInteractionEnabled(false);
    timeTF_->superview()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &KibReceiptViewController::handleSingleTap));
    // Rows are 34 points high, so the one at 10 ends at 44 and this one starts 10 points below it.
    addrTF_ = addRow(54, "集合地点");
    const double width = KibTransferLook::screenWidth();
    auto submit = KibTransferLook::button({10, 120, width - 20, 40}, kSubmitTitle,
                                          KibTransferLook::kGreenImage);
    submit->addTarget(this, &KibReceiptViewController::didSubmitButtonClicked,
                      platform::control_events::TouchUpInside);
    view()->addSubview(submit);
    // Made once here and shown again at each tap; this page is passed as the receiver of the
    // chosen date.
    datePicker_ =
        JixDatePicker::initWithDatePickerMode(platform::DatePickerMode::DateAndTime, this);
}

// Builds one input row, a stretched background picture with a text field over it, and returns the
// field. The row stays reachable as the field's superview, which is how the time row gets its tap.
std::shared_ptr<platform::TextField> KibReceiptViewController::addRow(
    double y, const std::string& placeholder) {
    const double width = KibTransferLook::screenWidth() - 20;
    auto row = std::make_shared<platform::View>(platform::Rect{10, y, width, 34});
    row->setBackgroundColor(platform::Color::clearColor());
    auto background = std::make_shared<platform::ImageView>(platform::Rect{0, 0, width, 34});
    // A missing picture leaves the row without a background, but it still works. The caps of 10
    // keep the edges unstretched.
    if (auto picture = platform::Image::imageNamed(KibTransferLook::kFieldImage))
        background->setImage(picture->stretchableImageWithLeftCapWidth(10, 10));
    row->addSubview(background);
    auto field = std::make_shared<platform::TextField>(platform::Rect{10, 5, width - 20, 34});
    field->setFont(platform::Font::systemFontOfSize(17));
    field->setTextColor(platform::Color::colorWithWhite(0.196));
    field->setBackgroundColor(platform::Color::clearColor());
    field->setPlaceholder(placeholder);
    field->setReturnKeyType(platform::ReturnKeyType::Done);
    // Needed for the Done key, which arrives at textFieldShouldReturn.
    field->setDelegate(this);
    row->addSubview(field);
    view()->addSubview(row);
    return field;
}

void KibReceiptViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // Null until the first submit. Leaving the page stops a receipt still on its way, and a
    // successful receipt also passes here when it pops the page.
    if (receiptSendRequest_) receiptSendRequest_->cancel();
}

void KibReceiptViewController::setClassId(std::string classId, std::string userId) {
    classId_ = std::move(classId);
    userId_ = std::move(userId);
}

void KibReceiptViewController::handleSingleTap() {
    // The keyboard may still be open for the place field, so it is put away before the picker
    // comes up.
    addrTF_->resignFirstResponder();
    datePicker_->show();
}

void KibReceiptViewController::datePickerDidPickedDate(double date) {
    // The field's text is the only record of the choice; submitting reads the time from there.
    timeTF_->setText(platform::DateFormatter(kDayTime).stringFromDate(date));
}

bool KibReceiptViewController::textFieldShouldReturn(platform::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void KibReceiptViewController::didSubmitButtonClicked() {
    // Time is checked before place, so with both empty only the message about the time appears.
    // Either failure returns before the model is touched.
    if (timeTF_->text().empty()) {
        platform::StatusOverlay::showErrorWithStatus(kNoTime);
        return;
    }
    if (addrTF_->text().empty()) {
        platform::StatusOverlay::showErrorWithStatus(kNoPlace);
        return;
    }
    send_->setSDepartureAddr(addrTF_->text());
    // Parsing the text gives whole minutes. A pick of 1,000,030 seconds is shown to the minute,
    // reads back as 1,000,020 and is sent as 1,000,020,000 milliseconds, given a time zone offset
    // of whole minutes.
    const auto seconds = platform::DateFormatter(kDayTime).dateFromString(timeTF_->text());
    send_->setSDepartureTime(KibTransferCode::millisecondsFromSeconds(seconds.value_or(0)));
    receiptSend();
}

void KibReceiptViewController::receiptSend() {
    // The callbacks hold the page weakly, so a running request does not keep it alive, and a reply
    // that comes after it has gone does nothing.
    platform::WeakRef<KibReceiptViewController> weakSelf(this);
    receiptSendRequest_ = KibHTTPEngine::sharedEngine()->receiptSendWithClassId(
        classId_, userId_, send_,
        [weakSelf](const std::string&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Taken before the pop, so that reporting afterwards no longer depends on the page.
            auto delegate = self->delegate_.lock();
            if (auto* navigation = self->navigationController())
                navigation->popViewControllerAnimated(true);
            if (delegate) delegate->receiptSendSuccess();
        },
        [weakSelf](const OrvRequestError& error) {
            // The error is shown only while the page still exists; one without a message shows an
            // empty text.
            if (weakSelf.lock())
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}
