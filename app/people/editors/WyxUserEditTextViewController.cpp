/*
 * Runs the edit page and its one save path, which the choice editor shares by overriding a few
 * virtual methods. A tap on the done button passes the waiting check and the opener's check, then
 * asks editUserDic for the changes; only a non-null result goes on to updateUser. The reply either
 * informs the opener and closes the page, or shows the error and leaves the page open.
 */
#include "app/people/editors/WyxUserEditTextViewController.h"

#include "app/gateway/KibHTTPEngine.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/WhiteSpace.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TextView.h"

namespace {

std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

}  // namespace

std::string WyxUserEditTextViewController::trimmed(const std::string& text) {
    return platform::WhiteSpace::trimmed(text);
}

void WyxUserEditTextViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    auto done =
        platform::BarButtonItem::withTitle(kDoneTitle, platform::BarButtonItemStyle::Plain, this,
                                           &WyxUserEditTextViewController::didModifyButtonClicked);
    done->setTintColor(platform::Color::whiteColor());
    navigationItem().setRightBarButtonItem(done);
    // An editor without a text view ends here with the button already in place; textView_ stays
    // null, which is why the other methods test it.
    if (!hasTextView()) return;
    textView_ = std::make_shared<platform::TextView>(
        platform::Rect{10, 15, view()->bounds().width() - 20, 120});
    textView_->setBackgroundColor(platform::Color::whiteColor());
    textView_->setFont(platform::Font::systemFontOfSize(16));
    // Found by name when it starts empty and shows no text to tap.
    textView_->setAccessibilityIdentifier("textView");
    view()->addSubview(textView_);
}

void WyxUserEditTextViewController::setOldValue(std::string value) {
    oldValue_ = std::move(value);
    if (textView_) textView_->setText(oldValue_);
    // Comes last so that an override already reads the new value: the choice editor redraws its
    // rows from oldValue() here.
    oldValueChanged();
}

void WyxUserEditTextViewController::viewDidAppear(bool animated) {
    TemplateViewController::viewDidAppear(animated);
    if (textView_) textView_->becomeFirstResponder();
}

std::string WyxUserEditTextViewController::value() const {
    // A typed " 12 " becomes "12"; without a text view the old value is returned untrimmed.
    return textView_ ? trimmed(textView_->text()) : oldValue_;
}

nlohmann::json WyxUserEditTextViewController::editUserDic() const {
    return nlohmann::json{{"userId", userId_}, {editKey_, value()}};
}

void WyxUserEditTextViewController::didModifyButtonClicked() {
    // One save at a time: a second tap while the first is under way sends nothing.
    if (pageRequests().isWaiting()) return;
    // A refusal ends the save without a message from here, so the check itself has to tell the
    // person why.
    if (verifyBlc_ && !verifyBlc_(textView_ ? textView_->text() : oldValue_)) return;
    const auto changes = editUserDic();
    if (changes.is_null()) return nothingToSend();
    updateUser(changes);
}

void WyxUserEditTextViewController::updateUser(const nlohmann::json& changes) {
    platform::StatusOverlay::showWithStatus(localized(kBusyKey));
    // The reply may come after the page is gone, so the callback holds the page weakly and gives
    // up when it cannot be locked.
    platform::WeakRef<WyxUserEditTextViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->updateUserInfo(
        changes,
        [weakSelf](const std::string&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The opener is told before the page is popped, so its row is already up to date when
            // it shows again.
            if (self->completionBlc_) self->completionBlc_(true, self->value());
            if (auto* navigation = self->navigationController())
                navigation->popViewControllerAnimated(true);
            platform::StatusOverlay::showSuccessWithStatus(localized(kSavedKey));
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}
