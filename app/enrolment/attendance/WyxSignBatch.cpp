/*
 * Words the confirmation of a batch and shows it on the given page, leaving the sending to the
 * caller's callback.
 */
#include "app/enrolment/attendance/WyxSignBatch.h"

#include "platform/ui/AlertController.h"

std::string WyxSignBatch::message(long long onBehalf, long long leave) {
    // Zero counts are written out too: 2 and 0 give "代签2次，准假0次".
    return "代签" + std::to_string(onBehalf) + "次，准假" + std::to_string(leave) + "次";
}

void WyxSignBatch::confirm(platform::ViewController& page, long long onBehalf, long long leave,
                           std::function<void()> send) {
    auto alert = platform::AlertController::alertControllerWithTitle(
        "", message(onBehalf, leave), platform::AlertControllerStyle::Alert);
    // The callback moves into this action and runs only on "确定", after confirm has returned, so
    // whatever it captures must still be valid then.
    alert->addAction(platform::AlertAction::actionWithTitle(
        "确定", platform::AlertActionStyle::Default,
        [send = std::move(send)](platform::AlertAction&) { send(); }));
    alert->addAction(platform::AlertAction::actionWithTitle(
        "取消", platform::AlertActionStyle::Cancel, [](platform::AlertAction&) {}));
    page.presentViewController(alert, true, nullptr);
}
