/*
 * Collects marks on trainees and sends the marked ones in one request. A cell reports its mark
 * through the delegate call, which stores it on the trainee object in adminUserInfos_, so the
 * marks live in the list and not in the reusable cells. The confirm button gathers the marked
 * trainees, asks for confirmation and sends them; a non-null answer loads the list again.
 */
#include "app/enrolment/attendance/WyxClassSubstituteLeftController.h"

#include "app/enrolment/attendance/WyxSignBatch.h"
#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/enrolment/model/WyxAdminUserInfo.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/ui/Button.h"
#include "platform/ui/StatusOverlay.h"

void WyxClassSubstituteLeftController::viewDidLoad() {
    WyxClassSubstituteListController::viewDidLoad();
    const auto bounds = view()->bounds();
    bar_ = std::make_shared<platform::View>(
        platform::Rect{0, bounds.size.height - 50, bounds.size.width, 50});
    auto& bar = bar_;
    bar->setBackgroundColor(platform::Color::whiteColor());
    auto line = std::make_shared<platform::View>(platform::Rect{0, 0, bounds.size.width, 0.5});
    line->setBackgroundColor(platform::Color::lightGrayColor());
    certainBtn_ = WyxSignLook::confirmButton({bounds.size.width - 80, 0, 80, 50});
    certainBtn_->addTarget(this, &WyxClassSubstituteLeftController::certainBtnClicked,
                           platform::control_events::TouchUpInside);
    bar->addSubview(line);
    bar->addSubview(certainBtn_);
    view()->addSubview(bar);
}

void WyxClassSubstituteLeftController::fitToBounds() {
    // The base leaves tableBottomInset() free under the table, and the bar takes exactly that
    // strip: in a view 550 high the table ends at 500 and the bar starts there.
    WyxClassSubstituteListController::fitToBounds();
    const auto bounds = view()->bounds();
    bar_->setFrame({0, bounds.size.height - 50, bounds.size.width, 50});
}

void WyxClassSubstituteLeftController::styleCell(WyxAdminNotSignUserCell& cell) {
    cell.setDelegate(platform::WeakRef<WyxAdminNotSignUserCellDelegate>(this));
}

void WyxClassSubstituteLeftController::adminNotSignUserCell(WyxAdminNotSignUserCell& cell,
                                                            unsigned status) {
    // The cell carries the index path given when it was last filled. A row past the end of the
    // list is ignored, since the list may have been reloaded shorter.
    const auto row = static_cast<std::size_t>(cell.indexPath().row);
    if (row < adminUserInfos_.size()) adminUserInfos_[row]->setSignStatus(status);
}

void WyxClassSubstituteLeftController::certainBtnClicked() {
    std::vector<std::shared_ptr<WyxAdminUserInfo>> batch;
    long long onBehalf = 0, leave = 0;
    for (const auto& info : adminUserInfos_) {
        const auto status = info->signStatus();
        // Status 1 is a sign-in on behalf and 2 a leave; trainees with another status stay out of
        // the batch. Statuses 1, 2, 0 and 1 give a batch of three, with onBehalf 2 and leave 1.
        if (status != 1 && status != 2) continue;
        batch.push_back(info);
        (status == 1 ? onBehalf : leave) += 1;
    }
    if (batch.empty()) {
        platform::StatusOverlay::showErrorWithStatus(WyxSignBatch::kNothingMarked);
        return;
    }
    platform::WeakRef<WyxClassSubstituteLeftController> weakSelf(this);
    // The batch is captured by value, so the trainees counted in the alert are the ones sent, even
    // if the list is reloaded while the alert is open.
    WyxSignBatch::confirm(*this, onBehalf, leave, [weakSelf, batch] {
        if (auto self = weakSelf.lock()) self->sendBatch(batch);
    });
}

void WyxClassSubstituteLeftController::sendBatch(
    const std::vector<std::shared_ptr<WyxAdminUserInfo>>& batch) {
    platform::WeakRef<WyxClassSubstituteLeftController> weakSelf(this);
    batchSignReq_ = KibHTTPEngine::sharedEngine()->revise_adminBatchSignWithClassId(
        classId_, date(), dayTime(), batch,
        [weakSelf](const KibHTTPEngine::Payload& payload) {
            auto self = weakSelf.lock();
            // A missing or null payload leaves the list and its marks as they are.
            if (self && payload && !payload->is_null()) self->loadUsers();
        },
        [weakSelf](const OrvRequestError& error) {
            // The page is not used here; the lock only checks that it still exists, so no error
            // appears for a page that is gone.
            if (weakSelf.lock())
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}
