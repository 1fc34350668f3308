/*
 * Shows the outcome of a scanning session as one of two panels laid over the same place: the
 * accepted count, or the number of scans still queued. setClassId reads the queue and picks the
 * panel through setIsSuc, which also decides whether the single button goes back or resends. A
 * resend posts a snapshot of the queue; its callbacks update the stored queue first and then, if
 * the page is alive, pass the outcome to answered. The setters need viewDidLoad to have run.
 */
#include "app/enrolment/attendance/WyxAdminSignQRScanResultController.h"

#include "app/enrolment/attendance/WyxAdminSignQRScanController.h"
#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// Returns the label so that callers can keep the ones whose text changes; fixed captions ignore
// the result.
std::shared_ptr<platform::Label> addLabel(platform::View& parent, const platform::Rect& frame,
                                          const std::string& text = "") {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    parent.addSubview(label);
    return label;
}

}  // namespace

void WyxAdminSignQRScanResultController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
    const double width = WyxSignLook::screenWidth();
    statusImageView_ =
        std::make_shared<platform::ImageView>(platform::Rect{width / 2 - 40, 40, 80, 80});
    view()->addSubview(statusImageView_);
    sucContainerView_ = std::make_shared<platform::View>(platform::Rect{0, 140, width, 60});
    addLabel(*sucContainerView_, {20, 0, 90, 24}, "已扫描");
    scanedLabel_ = addLabel(*sucContainerView_, {110, 0, 60, 24});
    addLabel(*sucContainerView_, {20, 30, 90, 24}, "签到成功");
    sucNumLabel_ = addLabel(*sucContainerView_, {110, 30, 60, 24});
    humanLabel_ = addLabel(*sucContainerView_, {170, 30, 30, 24}, "人");
    view()->addSubview(sucContainerView_);
    // Has the same frame as the success panel, so the two must not be visible together; setIsSuc
    // keeps them opposite.
    failContainerView_ = std::make_shared<platform::View>(platform::Rect{0, 140, width, 60});
    addLabel(*failContainerView_, {20, 0, 150, 24}, "未提交的扫描");
    scanFailLabel_ = addLabel(*failContainerView_, {170, 0, 60, 24});
    view()->addSubview(failContainerView_);
    funcBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    funcBtn_->setFrame({width / 2 - 80, 230, 160, 40});
    funcBtn_->layer().setCornerRadius(15);
    funcBtn_->layer().setBorderWidth(1);
    funcBtn_->layer().setBorderColor(WyxSignLook::blue());
    funcBtn_->setTitleColor(WyxSignLook::blue(), platform::control_state::Normal);
    funcBtn_->addTarget(this, &WyxAdminSignQRScanResultController::funcBtnClicked,
                        platform::control_events::TouchUpInside);
    view()->addSubview(funcBtn_);
    // Comes last because it touches both panels, the button and the image, which must all exist by
    // now.
    setIsSuc(true);
}

// Only the size is used, and both labels show it: a set of 12 ids gives 12 scanned and 12 signed
// in.
void WyxAdminSignQRScanResultController::setSucSet(const std::set<std::string>& ids) {
    scanedLabel_->setText(std::to_string(ids.size()));
    sucNumLabel_->setText(std::to_string(ids.size()));
}

void WyxAdminSignQRScanResultController::setClassId(std::string classId) {
    classId_ = std::move(classId);
    failSet_ = WyxAdminSignQueue::read(classId_);
    // An empty queue leaves the label alone, since the next line hides its panel. With two scans
    // waiting it shows 2 and the button offers a resend.
    if (!failSet_.empty()) scanFailLabel_->setText(std::to_string(failSet_.size()));
    setIsSuc(failSet_.empty());
}

// isSuc_ is also what funcBtnClicked looks at, so the button's title and its action change
// together here.
void WyxAdminSignQRScanResultController::setIsSuc(bool isSuc) {
    isSuc_ = isSuc;
    sucContainerView_->setHidden(!isSuc);
    failContainerView_->setHidden(isSuc);
    funcBtn_->setTitle(isSuc ? kBack : kResend, platform::control_state::Normal);
    statusImageView_->setImage(
        platform::Image::imageNamed(isSuc ? "sign_icon_upload" : "sign_icon_lose"));
}

void WyxAdminSignQRScanResultController::funcBtnClicked() {
    if (isSuc_) {
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    // One tap, one resend: the button is inert until its answer.
    if (failSet_.empty() || recommitReq_) return;
    platform::WeakRef<WyxAdminSignQRScanResultController> weakSelf(this);
    // A copy, so the callbacks remove what was posted and not whatever failSet_ holds by the time
    // the answer comes.
    const auto sent = failSet_;
    const auto classId = classId_;
    funcBtn_->setEnabled(false);
    recommitReq_ = KibHTTPEngine::sharedEngine()->revise_adminBatchQRScanWithBatch(
        sent,
        [weakSelf, sent, classId](const KibHTTPEngine::Payload&) {
            // The sent scans are through whether or not the page still shows them.
            WyxAdminSignQueue::removeSent(classId, sent);
            if (auto self = weakSelf.lock()) self->answered(Answer::Taken);
        },
        [weakSelf, sent, classId](const OrvRequestError& error) {
            // A scan the server refuses will never be taken: it leaves the queue with the
            // server's word, so it cannot keep every later resend failing.
            const bool refused = WyxAdminSignQRScanController::isRefusal(error.messageCode());
            // Done before answered is called, because that re-reads the store after a refusal and
            // would otherwise still count these scans.
            if (refused) WyxAdminSignQueue::removeSent(classId, sent);
            auto self = weakSelf.lock();
            if (!self) return;
            self->answered(refused ? Answer::Refused : Answer::Failed);
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

// Clears the request and enables the button before looking at the outcome; if either were left, a
// later tap could not resend.
void WyxAdminSignQRScanResultController::answered(Answer answer) {
    recommitReq_.reset();
    funcBtn_->setEnabled(true);
    if (answer == Answer::Taken) return resent();
    // Nothing left the store, so failSet_ still holds the same scans and the next tap posts them
    // again.
    if (answer == Answer::Failed) return;
    // Read afresh to pick up scans queued while the resend was out. If three were refused and one
    // more was queued meanwhile, the label goes to 1 and the button still resends.
    failSet_ = WyxAdminSignQueue::read(classId_);
    if (failSet_.empty()) return resent();
    scanFailLabel_->setText(std::to_string(failSet_.size()));
}

// Switches to the success panel but hides the number and its unit, since that number counts the
// scans accepted earlier, not the resent ones. The caption beside them stays, and the button now
// goes back.
void WyxAdminSignQRScanResultController::resent() {
    failSet_.clear();
    setIsSuc(true);
    sucNumLabel_->setHidden(true);
    humanLabel_->setHidden(true);
}
