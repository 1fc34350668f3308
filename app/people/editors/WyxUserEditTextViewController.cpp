#include "app/people/editors/WyxUserEditTextViewController.h"

#include "app/gateway/KibHTTPEngine.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TextField.h"

namespace {

std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

}  // namespace

std::string WyxUserEditTextViewController::trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void WyxUserEditTextViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setRightBarButtonItem(
        platform::BarButtonItem::withTitle(kSaveTitle, platform::BarButtonItemStyle::Plain, this,
                                           &WyxUserEditTextViewController::confirm));
    textField_ =
        std::make_shared<platform::TextField>(platform::Rect{0, 15, view()->bounds().width(), 44});
    textField_->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(textField_);
}

void WyxUserEditTextViewController::setOldValue(std::string value) {
    oldValue_ = std::move(value);
    if (textField_) textField_->setText(oldValue_);
}

void WyxUserEditTextViewController::confirm() {
    const std::string text = trimmed(textField_->text());
    if (verifyBlc_ && !verifyBlc_(text)) return;
    save(text, text);
}

void WyxUserEditTextViewController::save(const std::string& sent, const std::string& shown) {
    platform::StatusOverlay::showWithStatus(localized(kBusyKey));
    platform::WeakRef<WyxUserEditTextViewController> weakSelf(this);
    KibHTTPEngine::sharedEngine()->updateUserInfo(
        nlohmann::json{{"userId", userId_}, {editKey_, sent}},
        [weakSelf, shown](const std::string&) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (self->completionBlc_) self->completionBlc_(true, shown);
            if (auto* navigation = self->navigationController())
                navigation->popViewControllerAnimated(true);
            platform::StatusOverlay::showSuccessWithStatus(localized(kSavedKey));
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}
