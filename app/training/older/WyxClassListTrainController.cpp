/*
 * Runs the class card from load to button press. Loading the view goes through the nib registry,
 * where WyxClassListTrainLayout's build creates the labels, so the view has to be loaded before
 * setTrainClass or setClassDetail writes to them with real data. setTrainClass fills the top block
 * and starts a request, and its answer comes back through setClassDetail for the bottom block. The
 * button handlers go through open, which asks WyxClassListTrainRoutes for a refusal or a page to
 * push; toggleBtn instead turns to the parent controller.
 */
#include "app/training/older/WyxClassListTrainController.h"

#include "app/framework/KibPageRegistry.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/extensions/UIView_Extension.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibTrainDetail.h"
#include "app/training/older/WyxClassListToggling.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr int kBottomLine = 2;
constexpr int kTopAndBottomLines = 0;

std::string classListTrainControllerTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

// A null result, an unreadable value and an empty text all end as "暂无", so the contact lines never
// stay blank once a detail has arrived.
std::string orNone(const nlohmann::json& value) {
    const std::string text = classListTrainControllerTextOf(value);
    return text.empty() ? WyxClassListTrainController::kNone : text;
}

}  // namespace

void WyxClassListTrainController::loadView() {
    // The name finds the registered layout, which sets this page's view and its private view
    // fields. The base class builds a view only if that left none.
    platform::Nib::loadNibNamed(kClassName, this);
    if (!isViewLoaded()) TemplateViewController::loadView();
}

void WyxClassListTrainController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    if (middleContainerView_) UIView_Extension::addBorderLine(*middleContainerView_, kBottomLine);
    if (moreButtonView_) UIView_Extension::addBorderLine(*moreButtonView_, kTopAndBottomLines);
    if (topContainerView_) {
        topContainerView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
            this, &WyxClassListTrainController::topContainerViewTapped));
    }
}

void WyxClassListTrainController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // Gives up a detail request still under way when the card leaves the screen. A later
    // setTrainClass or requestExtraClassInfo starts another.
    if (classExtraInfoRequest_) classExtraInfoRequest_->cancel();
}

void WyxClassListTrainController::setTrainClass(std::shared_ptr<KibClass> klass) {
    // The class is stored even when null, and then the labels keep their texts and open does
    // nothing.
    trainClass_ = std::move(klass);
    if (!trainClass_) return;
    const auto& c = *trainClass_;
    orgLabel_->setText("主办单位:" + classListTrainControllerTextOf(c.org_name()));
    nameLabel_->setText(classListTrainControllerTextOf(c.class_name()));
    // For a start of 2024-03-01, an end of 2024-03-05 and a length of 5 this reads
    // "2024-03-01至2024-03-05 共5天". A missing value leaves its place empty.
    timeLabel_->setText(classListTrainControllerTextOf(c.start_date()) + "至" +
                        classListTrainControllerTextOf(c.end_date()) + " 共" +
                        classListTrainControllerTextOf(c.trainTimeLength()) + "天");
    addressLabel_->setText(classListTrainControllerTextOf(c.class_address()));
    // Any state other than 0 gets the checked picture, including 1, the state the routes treat as
    // under review.
    stateImgView_->setImage(
        platform::Image::imageNamed(c.user_checked() != 0 ? kCheckedImage : kEnrollImage));
    requestExtraClassInfo();
}

void WyxClassListTrainController::requestExtraClassInfo() {
    // The earlier request may belong to another class, so it is cancelled before its answer can
    // fill the card of this one. Callers need a class set, since its id is read below without a
    // check.
    if (classExtraInfoRequest_) classExtraInfoRequest_->cancel();
    // The handlers hold the page weakly: a pending request doesn't keep it alive, and a failure
    // shows no notice once the page is gone.
    platform::WeakRef<WyxClassListTrainController> weakSelf(this);
    classExtraInfoRequest_ = KibHTTPEngine::sharedEngine()->revise_getClassExtroInfoWithClassId(
        platform::Json::text(trainClass_->class_id()),
        [weakSelf](const std::shared_ptr<KibTrainDetail>& detail) {
            if (auto self = weakSelf.lock()) self->setClassDetail(detail);
        },
        [weakSelf](const OrvRequestError&) {
            if (weakSelf.lock()) platform::StatusOverlay::showErrorWithStatus(kDetailFailed);
        });
}

void WyxClassListTrainController::setClassDetail(std::shared_ptr<KibTrainDetail> detail) {
    classDetail_ = std::move(detail);
    // A null detail replaces the stored one but leaves the bottom block's texts as they were.
    if (!classDetail_) return;
    const auto& d = *classDetail_;
    signEndLabel_->setText(classListTrainControllerTextOf(d.signupEndDate()));
    startLabel_->setText(classListTrainControllerTextOf(d.signupBegDate()));
    contactNameLabel_->setText("联系人:" + orNone(d.contactName()));
    contactLabel_->setText(orNone(d.contact()));
}

void WyxClassListTrainController::open(WyxClassListTrainRoutes::Action action) {
    // The card shows only with a class.
    if (!trainClass_) return;
    const auto destination = WyxClassListTrainRoutes::destination(action, *trainClass_);
    // A refusal carries an empty class name, so it has to be tested before the name, or its notice
    // would be lost in the silent return below.
    if (destination.refusal)
        return platform::StatusOverlay::showErrorWithStatus(*destination.refusal);
    if (destination.className.empty()) return;
    auto page =
        KibPageRegistry::shared().pageWithClassName(destination.className, destination.arguments);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void WyxClassListTrainController::topContainerViewTapped() {
    open(WyxClassListTrainRoutes::Action::details);
}

void WyxClassListTrainController::signUpBtnClicked() {
    open(WyxClassListTrainRoutes::Action::signUp);
}

void WyxClassListTrainController::evaluateBtnClicked() {
    open(WyxClassListTrainRoutes::Action::evaluate);
}

void WyxClassListTrainController::enterClassClicked() {
    open(WyxClassListTrainRoutes::Action::enter);
}

void WyxClassListTrainController::moreBtnClicked() {
    open(WyxClassListTrainRoutes::Action::more);
}

void WyxClassListTrainController::helpBtnClicked() {
    open(WyxClassListTrainRoutes::Action::help);
}

void WyxClassListTrainController::toggleBtn() {
    // The cast gives null for no parent and for a parent without the toggling role, so the button
    // then does nothing.
    if (auto* container = dynamic_cast<WyxClassListToggling*>(parentViewController()))
        container->toggle();
}
