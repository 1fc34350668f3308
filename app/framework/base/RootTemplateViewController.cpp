/*
 * Runs the scanning flow for a root page: it pushes the scanner, receives the scanned text in
 * signupScanVC and opens a circle, subscription, enrolment or class page according to its kind.
 * Circle and class codes first ask a server, and their callbacks hold this page weakly, so an
 * answer that comes after it is gone does nothing. codeResult_ and scanedCircle_ carry the latest
 * scan from the dispatch to those later steps. Once a circle is joined, the scanner is taken out
 * of the navigation stack.
 */
#include "app/framework/base/RootTemplateViewController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/model/ZoneCircle.h"
#include "app/enrolment/SignupScanViewController.h"
#include "app/framework/base/KibQRText.h"
#include "app/framework/circles/ZoneCertificationViewController.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/framework/router/ZoneCircleMembership.h"
#include "app/framework/transition/RuvTransitionDelegate.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/UserDefault.h"
#include "app/training/MenuManager.h"
#include "app/training/MenusViewController.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Device.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/StatusOverlay.h"

namespace {

using json = nlohmann::json;

// A code that opens nothing: why, and the scanner reads the next one.
void rejectCode(const std::shared_ptr<SignupScanViewController>& scan, const char* why) {
    platform::StatusOverlay::showErrorWithStatus(why);
    if (scan) scan->startSearch();
}

std::string textOf(const json& value) {
    return platform::Json::text(value).value_or("");
}

// A category argument that is not given reaches the page as none.
json optionalText(const std::string& text) {
    return text.empty() ? json() : json(text);
}

}  // namespace

void RootTemplateViewController::gotoSubCircleWithCircleId(const std::string& circleId,
                                                           const std::string& circleName,
                                                           const std::string& categoryId,
                                                           const std::string& categoryName) {
    auto circleHome = KibPageRegistry::shared().pageWithClassName(
        "WyxCircleHomeTabBarController", {{"circleId", circleId},
                                          {"circleName", circleName},
                                          {"categoryName", optionalText(categoryName)},
                                          {"categoryId", optionalText(categoryId)}});
    // Set before presenting, so that the presentation already finds its transition.
    circleHome->setTransitioningDelegate(RuvTransitionDelegate::shareInstance());
    presentViewController(circleHome, true, nullptr);
}

void RootTemplateViewController::pushTopicViewWithClass(const std::shared_ptr<KibClass>& klass) {
    auto* navigation = navigationController();
    // Checked first, so without a class or a navigation controller the shared menu manager is left
    // untouched.
    if (!klass || !navigation) return;
    auto topic = KibPageRegistry::shared().pageWithClassName(
        "KibTopicViewController",
        {{"courseId", klass->class_id()}, {"topicRequestType", kClassForumBoard}});
    auto manager = MenuManager::sharedInstence();
    manager->setClassId(platform::Json::text(klass->class_id()));
    const auto& drawer = manager->menuControllerForOpening();
    // The topic page becomes the drawer's centre and the menus its right side; it is the drawer
    // that gets pushed, not the topic page itself.
    drawer->setCenterViewController(topic);
    auto menus = platform::make<MenusViewController>();
    menus->setTopicVC(topic);
    menus->setCourse(klass);
    drawer->setRightDrawerViewController(menus);
    if (platform::Device::currentDevice().systemVersionNumber() >= 7) {
        // The back-swipe recognizer belongs to the navigation controller, so turning it off
        // affects the whole stack, and nothing in this method turns it on again.
        navigation->interactivePopGestureRecognizer()->setEnabled(false);
    }
    if (!UserDefault::sharedUser()->hideMenu()) manager->showRightMenu();
    // Has to be set before the push, which is when the flag takes effect.
    drawer->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(drawer, true);
}

// Presents the circle home over this page instead of pushing it. The id and name are read from
// scanedCircle_ at this moment, so a name that the server has already supplied is the one shown.
// The empty category texts reach the page as null.
void RootTemplateViewController::pushZoneTopicViewController() {
    const auto& circle = scanedCircle_;
    gotoSubCircleWithCircleId(circle ? textOf(circle->class_id()) : "",
                              circle ? textOf(circle->class_name()) : "", "", "");
}

void RootTemplateViewController::didsignupButtonClicked(const std::shared_ptr<platform::Object>&) {
    scanQRCode();
}

void RootTemplateViewController::addScanAction(platform::Control& control) {
    // The control stores this closure, and the weak reference keeps it from holding the page
    // alive.
    platform::WeakRef<RootTemplateViewController> self(this);
    control.addTarget(
        this,
        [self](platform::Control& sender) {
            if (auto page = self.lock())
                page->didsignupButtonClicked(platform::sharedFrom(&sender));
        },
        platform::control_events::TouchUpInside);
}

void RootTemplateViewController::scanQRCode() {
    auto scan = platform::make<SignupScanViewController>();
    scan->setOriginController(this);
    scan->setDelegate(this);
    scan->setHidesBottomBarWhenPushed(true);
    scan->setTitle(kScanTitle);
    if (auto* navigation = navigationController()) navigation->pushViewController(scan, true);
    // Remembered so that a rejected code can set the same scanner reading again.
    scanVC_ = scan;
}

void RootTemplateViewController::signupScanVC(SignupScanViewController&,
                                              const std::string& result) {
    // The whole text is kept because the class check reads the id out of it again once the server
    // has answered; a circle code replaces it with the bare circle id.
    codeResult_ = result;
    switch (KibQRText::kindOf(result)) {
        case KibQRText::Kind::Circle:
            dispatchCircleCode(result);
            break;
        case KibQRText::Kind::Subscription:
            dispatchSubscribeCode(result);
            break;
        case KibQRText::Kind::EnrolmentAddress:
            pushPage("KibSignUpViewController", {{"codeResult", result}});
            break;
        case KibQRText::Kind::ClassCode:
            validateUserInClass(KibQRText::classId(result));
            break;
    }
}

void RootTemplateViewController::dispatchCircleCode(const std::string& text) {
    if (!scanedCircle_) scanedCircle_ = std::make_shared<ZoneCircle>();
    // "circle#12#Chess" sets a private circle with the id 12 and the name Chess, and codeResult_
    // becomes "12", the id used to join.
    if (auto code = KibQRText::circleCode(text)) {
        scanedCircle_->setIsPrivacy(code->isPrivacy);
        scanedCircle_->setClass_name(code->circleName);
        scanedCircle_->setClass_id(code->circleId);
        codeResult_ = code->circleId;
    }
    // Comes after the fields are set, because the request takes its id from scanedCircle_. It runs
    // alongside the join and neither waits for the other, so the circle home shows whichever name
    // is there when the join succeeds.
    askCircleName();
    joinCircleWithCircleId(codeResult_);
}

void RootTemplateViewController::askCircleName() {
    std::weak_ptr<ZoneCircle> weakCircle = scanedCircle_;
    platform::WeakRef<RootTemplateViewController> weakSelf(this);
    withCircleRequest_ = ZoneHTTPEngine::sharedEngine()->WithCircleId(
        platform::Json::text(scanedCircle_->class_id()),
        [weakSelf, weakCircle](const ZoneHTTPEngine::Payload& answer) {
            // The circle is held weakly too, so the request does not keep it alive and a late name
            // is dropped once it is gone.
            auto circle = weakCircle.lock();
            if (!weakSelf.lock() || !circle || !answer) return;
            // An answer without the name keeps the one the code carried.
            if (auto name = platform::Json::text(*answer, "trainingName")) {
                circle->setClass_name(*name);
            }
        },
        [](const OrvRequestError& error) {
            // A failed name lookup is only logged; the join goes on with the name from the code.
            platform::Logger::shared().log(platform::kLogFlagInfo, __FILE__, __func__, __LINE__,
                                           "---" + error.message().value_or("(null)"));
        });
}

void RootTemplateViewController::dispatchSubscribeCode(const std::string& text) {
    auto subscribeId = KibQRText::subscribeId(text);
    // "subscribe#7#x" opens the page for id 7. Any other number of parts shows an error and lets
    // the scanner read again.
    if (!subscribeId) {
        rejectCode(scanVC(), kBadCodeText);
        return;
    }
    pushPage("WyxSubscribeInfoViewController", {{"subscribeId", *subscribeId}});
}

void RootTemplateViewController::pushPage(std::string_view className,
                                          const KibPageArguments& arguments) {
    // The page is made and recorded by the registry even when there is no navigation controller to
    // push it.
    auto page = KibPageRegistry::shared().pageWithClassName(className, arguments);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void RootTemplateViewController::validateUserInClass(const std::string& classId) {
    platform::WeakRef<RootTemplateViewController> weakSelf(this);
    // Kept with the page's other requests, so that cancelling them as a group stops this one too.
    pageRequests().keep(KibHTTPEngine::sharedEngine()->validateUser(
        UserDefault::sharedUser()->userId(), classId,
        [weakSelf](const KibHTTPEngine::Payload& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            // An empty answer, or one that gives no boolean, counts as a refusal just like false.
            if (!answer || !platform::Json::boolean(*answer).value_or(false)) {
                self->didRejectClassCode();
                return;
            }
            // The class carries nothing but its id, which is all that pushTopicViewWithClass
            // itself reads from it.
            auto klass = std::make_shared<KibClass>();
            klass->setClass_id(KibQRText::classId(self->codeResult_));
            self->pushTopicViewWithClass(klass);
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->didRejectClassCode();
        }));
}

// Serves both a negative answer and a failed request, so the person sees the same message in
// either case.
void RootTemplateViewController::didRejectClassCode() {
    rejectCode(scanVC(), kNotInClassText);
}

// Success and failure both go on in methods of this page, and a failure may still end as a join
// when its code says that the person is already a member.
void RootTemplateViewController::joinCircleWithCircleId(const std::string& circleId) {
    platform::WeakRef<RootTemplateViewController> weakSelf(this);
    joinCircleRequest_ = ZoneHTTPEngine::sharedEngine()->joinCircleWithCircleId(
        circleId,
        [weakSelf](const ZoneHTTPEngine::Payload&) {
            if (auto self = weakSelf.lock()) self->didJoinCircle();
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->didFailToJoinCircle(error);
        });
}

void RootTemplateViewController::didJoinCircle() {
    // The circle home is presented first and the scanner is then removed from the stack beneath
    // it, so closing the home leads back to the page below the scanner.
    pushZoneTopicViewController();
    removeQRCodeControllerFromNavi();
}

void RootTemplateViewController::didFailToJoinCircle(const OrvRequestError& error) {
    switch (error.messageCode()) {
        case kNeedsVerificationCode:
            // The scan page stays in the stack under the certification; didVerifyScannedCircle
            // removes it on success, and cancelling pops the stack.
            presentCertificationVC();
            return;
        case kJoinedAlready:
        // Both codes mean that there is nothing left to join, so the flow continues as after a
        // successful join.
        case kJoinedAlreadyToo:
            didJoinCircle();
            return;
        default:
            break;
    }
    // Only the scan page goes: a person who has already left it keeps the page they are on.
    auto* navigation = navigationController();
    auto scan = scanVC();
    if (navigation && scan && navigation->topViewController() == scan.get()) {
        navigation->popViewControllerAnimated(true);
    }
    // The error is a reference that may be gone when the delayed task runs, so the message is
    // moved into the closure. The page is not captured, so the message appears even if the page
    // has gone by then.
    platform::RunLoop::main().postAfter(kJoinErrorDelay, [message = error.message()] {
        platform::StatusOverlay::showErrorWithStatus(message.value_or(""));
    });
}

void RootTemplateViewController::presentCertificationVC() {
    if (!UserDefault::sharedUser()->isOutsideUser()) return;
    auto certification = platform::make<ZoneCertificationViewController>();
    // The certification page is given the circle that was scanned, the same one that
    // didVerifyScannedCircle later adds and opens.
    certification->setZoneCircle(scanedCircle_);
    platform::WeakRef<RootTemplateViewController> weakSelf(this);
    certification->setVerifySuccessedBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->didVerifyScannedCircle();
    });
    certification->setVerifyCancelledBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->zoneCertificationViewControllerCancelled();
    });
    // It gets a navigation controller of its own, so its pages do not enter the stack that holds
    // the scanner.
    presentViewController(platform::make<JixNavigationController>(certification), true, nullptr);
}

void RootTemplateViewController::zoneCertificationViewControllerCancelled() {
    // The certification was presented and not pushed, so this pop acts on the page beneath it,
    // which is the scan page if the person has stayed there.
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
    platform::StatusOverlay::showErrorWithStatus(kJoinFailedText);
}

// Does the same as the success block set in presentCertificationVC, so both ways of reporting a
// verification end alike.
void RootTemplateViewController::zoneCertificationViewControllerVerifySuccessed() {
    didVerifyScannedCircle();
}

void RootTemplateViewController::didVerifyScannedCircle() {
    // The circle joins the user's own list before its home opens. didJoinCircle does not take this
    // step.
    if (scanedCircle_) ZoneCircleMembership::addToUserCircles(*scanedCircle_);
    pushZoneTopicViewController();
    removeQRCodeControllerFromNavi();
    platform::StatusOverlay::showSuccessWithStatus(kJoinedText);
}

void RootTemplateViewController::removeQRCodeControllerFromNavi() {
    auto* navigation = navigationController();
    if (!navigation) return;
    // Works on a copy of the stack and hands it back only when a scanner was found, so otherwise
    // the stack is not touched.
    auto pages = navigation->viewControllers();
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        // Finds the scanner by its type, not through scanVC_, and removes the lowest one: [root,
        // scanner] becomes [root].
        if (dynamic_cast<SignupScanViewController*>(it->get())) {
            pages.erase(it);
            navigation->setViewControllers(std::move(pages), false);
            // Leaving at once is required, because the erase and the move have made the iterator
            // invalid.
            return;
        }
    }
}
