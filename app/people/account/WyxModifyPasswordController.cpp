/*
 * Collects the current and the new password and hands both to KibPasswordChange, which starts the
 * change. viewDidLoad must have run first, as it creates the two fields the save handler reads.
 */
#include "app/people/account/WyxModifyPasswordController.h"

#include "app/people/account/KibPasswordChange.h"
#include "app/people/account/KibSaveButton.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"

void WyxModifyPasswordController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    navigationItem().setRightBarButtonItem(
        KibSaveButton::make(this, &WyxModifyPasswordController::didModifyButtonClicked));
    const double width = view()->bounds().width();
    currentTF_ = std::make_shared<platform::TextField>(platform::Rect{10, 15, width - 20, 44});
    updatedTF_ = std::make_shared<platform::TextField>(platform::Rect{10, 69, width - 20, 44});
    currentTF_->setPlaceholder("当前密码");
    updatedTF_->setPlaceholder("新密码");
    for (const auto& field : {currentTF_, updatedTF_}) {
        field->setSecureTextEntry(true);
        field->setBackgroundColor(platform::Color::whiteColor());
        view()->addSubview(field);
    }
}

void WyxModifyPasswordController::didModifyButtonClicked() {
    // The page is passed as a weak reference, so this argument does not keep it alive. A null
    // result leaves request_ as it was.
    if (auto running = KibPasswordChange::start(currentTF_->text(), updatedTF_->text(),
                                                platform::WeakRef<TemplateViewController>(this)))
        request_ = running;
}
