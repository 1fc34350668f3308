/*
 * Maps the status of the user's request to one visible view. setClassId starts a fetch, the answer
 * goes to showRequest, and that picks one of four views, each built when first needed and kept as
 * a subview afterwards. An accepted decline and a saved form both lead back to fetch, so the page
 * follows the status it is sent and does not assume a new one. The callbacks hold the page weakly,
 * and both stored requests are cancelled when it leaves the screen.
 */
#include "app/transfer/pages/KibTransferStateViewController.h"

#include "app/gateway/OrvHTTPRequest.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/transfer/pages/KibTransferDetailViewController.h"
#include "app/transfer/pages/KibTransferFormViewController.h"
#include "app/transfer/pages/KibTransferUserListViewController.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// The message code for which failed() covers the page with the network error view instead of
// showing a short message.
constexpr long long kNoNetwork = -123456;
constexpr double kErrorSeconds = 2;
constexpr const char* kRefuseTitle = "我暂不需要接送";
constexpr const char* kRefusedImage = "pick_needless";

// The handles are null until their first call, hence the check. The handle is kept after
// cancelling, so a later disappearance cancels the same request again.
void cancel(KibHTTPEngine::Request& request) {
    if (request) request->cancel();
}

}  // namespace

void KibTransferStateViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    cancel(fetchRequest_);
    cancel(refuseRequest_);
}

// The class must be stored first, because fetch passes classId_ on.
void KibTransferStateViewController::setClassId(const std::string& classId) {
    classId_ = classId;
    fetch();
}

void KibTransferStateViewController::fetch() {
    platform::WeakRef<KibTransferStateViewController> weakSelf(this);
    fetchRequest_ = callInfo(
        classId_,
        [weakSelf](const Request& request) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->showRequest(request);
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->failed(error);
        });
}

// A missing network covers the whole page. Another error shows its message for two seconds, or an
// empty text when it has none, and takes down a network view left by an earlier failure. The state
// view shown before stays in place in both cases.
void KibTransferStateViewController::failed(const OrvRequestError& error) {
    if (error.messageCode() == kNoNetwork) {
        showNetworkErrorWithFrame(view()->bounds());
        return;
    }
    platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""), kErrorSeconds);
    hideNetworkErrorView();
}

// A null request counts as status "0". The comparisons are with JSON strings, so a JSON number 5
// would not match "5" and would fall through to the detail page, as does a status not listed here.
void KibTransferStateViewController::showRequest(Request request) {
    request_ = std::move(request);
    const auto status = request_ ? request_->valueForKey(side_.statusKey) : nlohmann::json("0");
    if (status == "0") {
        showOnly(noRequest());
    } else if (status == "1") {
        showOnly(refused());
    } else if (status == "5") {
        showAdminPage();
    } else {
        showStudentPage();
    }
}

// The shown view has to be one of the four members, since the loop unhides by comparing pointers.
// Callers build the view before the call, so the array already holds it. When the status goes from
// "0" to "1", noRequestView_ is hidden and refusedView_ unhidden, and both stay subviews. Entries
// not built yet are null and are skipped.
void KibTransferStateViewController::showOnly(const std::shared_ptr<platform::View>& shown) {
    const std::shared_ptr<platform::View> views[] = {noRequestView_, refusedView_,
                                                     adminPage_ ? adminPage_->view() : nullptr,
                                                     studentPage_ ? studentPage_->view() : nullptr};
    for (const auto& each : views) {
        if (each) each->setHidden(each != shown);
    }
    view()->bringSubviewToFront(shown.get());
}

// Follows the order of view controller containment: the child is added first, then its view, and
// the child is told last that the move is complete.
void KibTransferStateViewController::embed(const std::shared_ptr<platform::ViewController>& page,
                                           const platform::Rect& frame) {
    addChildViewController(page);
    page->view()->setFrame(frame);
    view()->addSubview(page->view());
    page->didMoveToParentViewController(this);
}

// Owner and class are set before the page is embedded: the list asks its owner to fetch again
// after a receipt and passes the class on to each detail page it opens.
void KibTransferStateViewController::showAdminPage() {
    if (!adminPage_) {
        adminPage_ = makeAdminPage();
        adminPage_->setOwner(this);
        adminPage_->setClassId(classId_);
        embed(adminPage_,
              {0, 0, KibTransferLook::screenWidth(), KibTransferLook::screenHeight() - 104});
    }
    showOnly(adminPage_->view());
    // This comes after embedding because the list reloads its table in setRequest, and that table
    // is created in its viewDidLoad.
    adminPage_->setRequest(request_);
}

// Unlike the list, this page is given no class here and takes the full screen height.
void KibTransferStateViewController::showStudentPage() {
    if (!studentPage_) {
        studentPage_ = makeStudentPage();
        studentPage_->setOwner(this);
        embed(studentPage_,
              {0, 0, KibTransferLook::screenWidth(), KibTransferLook::screenHeight()});
    }
    showOnly(studentPage_->view());
    studentPage_->setRequest(request_);
}

// Built once; later calls return the same member, which showOnly needs for its pointer comparison.
// On a screen 320 wide the buttons are 300 wide with a margin of 10 on both sides.
const std::shared_ptr<platform::View>& KibTransferStateViewController::noRequest() {
    if (noRequestView_) return noRequestView_;
    const double width = KibTransferLook::screenWidth();
    noRequestView_ = std::make_shared<platform::View>(
        platform::Rect{0, 0, width, KibTransferLook::screenHeight() - 104});
    noRequestView_->setBackgroundColor(KibTransferLook::pageColor());
    auto label = KibTransferLook::centredLabel({0, 100, width, 20}, 17, 0.196, false);
    label->setText(side_.noRequestText);
    auto create = KibTransferLook::button({10, 150, width - 20, 40}, side_.createTitle,
                                          KibTransferLook::kGreenImage);
    create->addTarget(this, &KibTransferStateViewController::didCreateButtonClicked,
                      platform::control_events::TouchUpInside);
    auto decline = KibTransferLook::button({10, 230, width - 20, 40}, kRefuseTitle,
                                           KibTransferLook::kWhiteImage,
                                           platform::Color::colorWithWhite(0.196));
    decline->layer().setCornerRadius(side_.refuseCornerRadius);
    decline->addTarget(this, &KibTransferStateViewController::didRefuseButtonClicked,
                       platform::control_events::TouchUpInside);
    noRequestView_->addSubview(label);
    noRequestView_->addSubview(create);
    noRequestView_->addSubview(decline);
    view()->addSubview(noRequestView_);
    return noRequestView_;
}

// Offers only the create button, as the request is already declined.
const std::shared_ptr<platform::View>& KibTransferStateViewController::refused() {
    if (refusedView_) return refusedView_;
    const double width = KibTransferLook::screenWidth();
    refusedView_ = std::make_shared<platform::View>(
        platform::Rect{0, 0, width, KibTransferLook::screenHeight() - 104});
    refusedView_->setBackgroundColor(platform::Color::clearColor());
    // The picture is centred on the text line: 110 plus half of 24 is 122, and the label's 100
    // plus half of 44 is also 122. Changing one height or top means changing the other.
    auto picture =
        std::make_shared<platform::ImageView>(platform::Rect{side_.refusedImageX, 110, 24, 24});
    picture->setImage(platform::Image::imageNamed(kRefusedImage));
    auto label = KibTransferLook::centredLabel({0, 100, width, 44}, 17, 0.196, false);
    label->setText(side_.refusedText);
    auto create = KibTransferLook::button({10, 170, width - 20, 40}, side_.createTitle,
                                          KibTransferLook::kGreenImage);
    create->addTarget(this, &KibTransferStateViewController::didCreateButtonClicked,
                      platform::control_events::TouchUpInside);
    refusedView_->addSubview(picture);
    refusedView_->addSubview(label);
    refusedView_->addSubview(create);
    view()->addSubview(refusedView_);
    return refusedView_;
}

// Success does not switch the view itself but fetches again, so the refused view appears once the
// fetched status is "1". The text of the answer is ignored.
void KibTransferStateViewController::refuse() {
    platform::WeakRef<KibTransferStateViewController> weakSelf(this);
    // A failed decline says nothing: the page stays as it was.
    refuseRequest_ = callRefuse(
        classId_,
        [weakSelf](const std::string&) {
            if (auto self = weakSelf.lock()) self->fetch();
        },
        [](const OrvRequestError&) {});
}

// The class is handed over separately because a null request, used for a new one, cannot carry it.
// Without a navigation controller nothing is pushed.
void KibTransferStateViewController::createRequest(Request request) {
    auto form = makeForm(request);
    form->setClassId(classId_);
    if (auto* navigation = navigationController()) navigation->pushViewController(form, true);
}
