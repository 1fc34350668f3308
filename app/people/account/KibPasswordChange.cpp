/*
 * Checks a password change locally, sends it, and brings the stored password and the page up to
 * date from the reply. A refused change ends before any request is made. After a success the local
 * copies are updated first, and only then is the page looked at for the message and the delayed
 * return.
 */
#include "app/people/account/KibPasswordChange.h"

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/UserDefault.h"
#include "app/session/login/OrvLoginViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// The key doubles as the fallback text when the bundle has no translation.
std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

}  // namespace

OrvHTTPEngine::Request KibPasswordChange::start(const std::string& current,
                                                const std::string& updated,
                                                platform::WeakRef<TemplateViewController> page) {
    if (updated.empty()) {
        platform::StatusOverlay::showErrorWithStatus(kEmptyPassword);
        return nullptr;
    }
    const auto stored = UserDefault::sharedUser()->password();
    // With no stored password there is nothing to compare against, so the change is refused as if
    // the current one were wrong.
    if (!stored || current != *stored) {
        platform::StatusOverlay::showErrorWithStatus(kWrongPassword);
        return nullptr;
    }
    platform::StatusOverlay::showWithStatus(localized("PleaseWaitting"));
    // The callbacks hold their own copy of the new password, since the caller's string may be gone
    // by the time the reply comes.
    return KibHTTPEngine::sharedEngine()->editPassword(
        updated,
        [page, updated](const KibHTTPEngine::Payload&) {
            UserDefault::sharedUser()->setPassword(updated);
            OrvLoginViewController::passwordChanged(updated);
            // Comes after the two updates above, so leaving the page early skips only the message
            // and the return.
            if (!TemplateViewController::stillShown(page)) return;
            platform::StatusOverlay::showSuccessWithStatus(localized("ModifiedSuccessfully"));
            platform::RunLoop::main().postAfter(kPopDelay, [page] {
                // The page is checked again because the user may leave it during the delay, and
                // the pop would then remove a different page.
                auto self = TemplateViewController::stillShown(page);
                if (!self) return;
                if (auto* navigation = self->navigationController())
                    navigation->popViewControllerAnimated(true);
            });
        },
        [page](const OrvRequestError& error) {
            // An error without a message shows an empty text in the overlay.
            if (TemplateViewController::stillShown(page))
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}
