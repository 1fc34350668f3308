/*
 * Resolves a link in stages: its address decides between the web page, an app link and the typed
 * fields, and route tables then choose the page, circle, class, shell or other app. Circle
 * openings record category, circle and page in shared fields before checking membership. Members
 * go straight in; others are refused, sent to the certification page or registered by a request,
 * and the last two resume in pushCircleViewControllerWithCircle. The certification answer reads
 * the shared fields again, while the registration answer uses what it captured when it was sent.
 */
#include "app/framework/base/ZoneRootViewController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/model/ZoneCategory.h"
#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/community/pages/ZoneGreatTopicViewController.h"
#include "app/framework/KibMainTabPresenter.h"
#include "app/framework/circles/ZoneCertificationViewController.h"
#include "app/framework/model/KibHomePageOperation.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/framework/router/ZoneAppLinkTable.h"
#include "app/framework/router/ZoneCircleMembership.h"
#include "app/framework/router/ZoneClassLinkOpener.h"
#include "app/framework/router/ZoneLinkModels.h"
#include "app/framework/router/ZoneLinkTypeTable.h"
#include "app/framework/router/ZoneRoutedPages.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/StatusOverlay.h"

namespace {

constexpr const char* kAppLinkScheme = "kib://";
constexpr const char* kWebPage = "ZoneHomePageImgViewController";
constexpr const char* kJoinedList = "KibJoinedCicleViewController";
constexpr const char* kNotInCircleText = "用户不在圈子中，无法进入";
constexpr const char* kCommunityRegistrationFailedText = "注册社区失败,请重试";

// Only a JSON string counts as an address: a number or null gives nothing, and routeLink then
// falls back to the link's typed fields.
std::optional<std::string> rootPageTextOf(const nlohmann::json& value) {
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

std::string textOrEmpty(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

ZoneRootViewController::ZoneRootViewController() = default;
ZoneRootViewController::~ZoneRootViewController() = default;

void ZoneRootViewController::handleJumpWith(const std::shared_ptr<ZoneOperation>& operation) {
    if (!operation || !operation->link()) return;
    routeLink(operation, *operation->link());
}

void ZoneRootViewController::routeLink(const std::shared_ptr<ZoneOperation>& operation,
                                       const KibHomePageLink& link) {
    auto address = rootPageTextOf(link.linkUrl());
    // An empty address is treated like a missing one, so such a link can still be routed by its
    // type.
    if (!address || address->empty()) return routeOperationLink(link);
    if (!address->starts_with(kAppLinkScheme)) return pushWebPage(operation);
    // A link whose escapes do not decode names nothing.
    auto decoded = Utility::decodeUrlToUTF8(*address);
    if (!decoded) return;
    if (auto appLink = Utility::parseJumpUrl(*decoded)) routeAppLink(*appLink);
}

void ZoneRootViewController::routeOperationLink(const KibHomePageLink& link) {
    auto route = ZoneLinkTypeTable::routeOf(ZoneLinkTypeTable::typeOf(link.type()));
    // A type the table does not know opens nothing and leaves the current circle fields untouched.
    if (!route) return;
    auto circle = ZoneLinkModels::circleOf(link);
    // The category is read only for routes that ask for it; the others pass null, which also
    // clears the category of an earlier opening.
    auto category = route->withCategory ? ZoneLinkModels::categoryOf(link) : nullptr;
    using Kind = ZoneLinkTypeRoute::Kind;
    switch (route->kind) {
        case Kind::Community:
            // The argument slot carries the rule: a circle in the first slot is refused to
            // non-members, one in the second lets them join.
            return rev_pushCircle(nullptr, circle, category);
        case Kind::ClosedCircle:
            return rev_pushCircle(circle, nullptr, category);
        case Kind::CirclePage: {
            KibPageArguments arguments;
            if (route->topicArgument)
                arguments[route->topicArgument] = ZoneLinkModels::topicArgument(link);
            // Nothing here holds the new page once this call returns, so it survives only if
            // pushCircle pushes it right away.
            return pushCircle(circle, category, ZoneRoutedPages::page(route->pageClass, arguments));
        }
        case Kind::Circle:
            return pushCircle(circle, nullptr, nullptr);
        case Kind::OnlineClass:
            return ZoneClassLinkOpener::openOnlineClass(*this, textOrEmpty(link.trainId()));
        case Kind::OfflineClass:
            return ZoneClassLinkOpener::openOfflineClass(*this, textOrEmpty(link.trainId()));
        case Kind::MainShell:
            return presentMainShell();
    }
}

void ZoneRootViewController::routeAppLink(const KibHomePageOperation& appLink) {
    auto route = ZoneAppLinkTable::routeOf(appLink.identify(), appLink.app());
    if (!route) return;
    using Kind = ZoneAppLinkRoute::Kind;
    switch (route->kind) {
        case Kind::WebPage: {
            // The address is wrapped in a fresh link and operation because pushWebPage takes an
            // operation; without an inner link the web page still opens, with no address set.
            auto link = std::make_shared<ZoneLink>();
            if (appLink.link()) link->setLinkUrl(appLink.link()->linkUrl());
            return pushWebPage(ZoneLinkModels::operationWithLink(std::move(link)));
        }
        case Kind::Inner:
            return routeInnerLink(appLink.link());
        case Kind::JoinedList:
            return ZoneRoutedPages::push(
                *this, ZoneRoutedPages::page(kJoinedList, {{"contentType", route->contentType}}));
        case Kind::OtherApp:
            return openOtherApp(appLink);
    }
}

void ZoneRootViewController::routeInnerLink(const std::shared_ptr<KibHomePageLink>& link) {
    // An inner link goes back through handleJumpWith and may itself be an app link, so this path
    // can recurse. The counter rises from 0 with each nested level; at 8 the next link is dropped,
    // which ends a link that leads back to itself. It must be lowered again after the call, or
    // later links would start with less depth left.
    if (!link || innerLinkDepth_ >= kMaxInnerLinkDepth) return;
    ++innerLinkDepth_;
    handleJumpWith(ZoneLinkModels::operationWithLink(ZoneLinkModels::zoneLinkOf(*link)));
    --innerLinkDepth_;
}

void ZoneRootViewController::pushWebPage(const std::shared_ptr<ZoneOperation>& operation) {
    ZoneRoutedPages::push(
        *this, ZoneRoutedPages::page(
                   kWebPage, {{"zoneOperation", ZoneRoutedPages::operationArgument(*operation)}}));
}

void ZoneRootViewController::openOtherApp(const KibHomePageOperation& appLink) {
    auto& application = platform::Application::sharedApplication();
    // The link's own address is tried only when the other app's address could not be opened, and
    // only if it is a string.
    if (application.openURL(ZoneAppLinkTable::otherAppAddress(textOrEmpty(appLink.app())))) return;
    auto fallback = appLink.link() ? rootPageTextOf(appLink.link()->linkUrl()) : std::nullopt;
    if (fallback) application.openURL(*fallback);
}

void ZoneRootViewController::presentMainShell() {
    auto delegate = platform::Application::sharedApplication().delegate();
    // With no delegate, or one that is not a KibMainTabPresenter, the cast gives null and nothing
    // is presented.
    if (auto* presenter = dynamic_cast<KibMainTabPresenter*>(delegate.get())) {
        presenter->presentMainTabAnimated(true);
    }
}

void ZoneRootViewController::pushCircle(const std::shared_ptr<ZoneCircle>& circle,
                                        const std::shared_ptr<ZoneCategory>& category,
                                        const std::shared_ptr<platform::ViewController>& page) {
    // The three fields are set before the null check and before any joining step: the
    // certification answer reads them later, and a null circle still clears what an earlier
    // opening left.
    setCurrentCategory(category);
    setCurrentCircle(circle);
    setCurrentVC(page);
    if (!circle) return;
    if (ZoneCircleMembership::isJoined(*circle)) {
        return pushCircleViewControllerWithCircle(circle, category, page);
    }
    if (ZoneCircleMembership::joinsByVerificationCode()) return presentCertificationPage();
    // No failure text is passed, so a failed registration on this path stays silent.
    registerInCurrentCircle(category, std::nullopt);
}

void ZoneRootViewController::rev_pushCircle(const std::shared_ptr<ZoneCircle>& circle,
                                            const std::shared_ptr<ZoneCircle>& community,
                                            const std::shared_ptr<ZoneCategory>& category) {
    setCurrentCategory(category);
    // Both slots end in the same field, and from here only the test on `circle` tells a closed
    // circle from a community.
    setCurrentCircle(circle ? circle : community);
    setCurrentVC(nullptr);
    if (!currentCircle_) return;
    if (ZoneCircleMembership::isJoined(*currentCircle_)) {
        return pushCircleViewControllerWithCircle(currentCircle_, category, nullptr);
    }
    // Closed circles are entered by members only.
    if (circle) return platform::StatusOverlay::showInfoWithStatus(kNotInCircleText);
    if (ZoneCircleMembership::joinsByVerificationCode()) return presentCertificationPage();
    registerInCurrentCircle(category, kCommunityRegistrationFailedText);
}

void ZoneRootViewController::pushCircleViewControllerWithCircle(
    const std::shared_ptr<ZoneCircle>& circle, const std::shared_ptr<ZoneCategory>& category,
    const std::shared_ptr<platform::ViewController>& page) {
    if (!circle) return;
    // Without a category both values are JSON null, which textOrEmpty turns into empty strings for
    // the circle's home.
    const auto categoryId = category ? category->categoryId() : nlohmann::json();
    const auto categoryName = category ? category->categoryName() : nlohmann::json();
    if (!page) {
        return gotoSubCircleWithCircleId(textOrEmpty(circle->class_id()),
                                         textOrEmpty(circle->class_name()), textOrEmpty(categoryId),
                                         textOrEmpty(categoryName));
    }
    // The shared menu is given the circle's context before the page is pushed, so the page can
    // find it there from the start. All four values are written each time, so a category from an
    // earlier circle does not linger when this opening has none.
    auto menu = ZoneMenuManager::shared();
    menu->setCircleId(platform::Json::text(circle->class_id()));
    menu->setCircleName(platform::Json::text(circle->class_name()));
    menu->setCategoryId(platform::Json::text(categoryId));
    menu->setCategoryName(platform::Json::text(categoryName));
    // A topic page has its style switched before it goes on the stack.
    if (auto* topics = dynamic_cast<ZoneGreatTopicViewController*>(page.get())) {
        topics->changeStyleToAdjustEnteredFromHomePage();
    }
    ZoneRoutedPages::push(*this, page);
}

void ZoneRootViewController::addToUserCircles() {
    if (currentCircle_) ZoneCircleMembership::addToUserCircles(*currentCircle_);
}

// Membership is recorded first, then the opening resumes from the shared fields. An opening
// started in between would have replaced them, and the latest one wins. If the page has been
// released meanwhile, currentVC() is null and the circle's home is presented.
void ZoneRootViewController::zoneCertificationViewControllerVerifySuccessed() {
    addToUserCircles();
    pushCircleViewControllerWithCircle(currentCircle_, currentCategory_, currentVC());
}

void ZoneRootViewController::presentCertificationPage() {
    auto page = platform::make<ZoneCertificationViewController>();
    page->setZoneCircle(currentCircle_);
    // The result comes back through this delegate, so the page needs the circle only for its own
    // use.
    page->setDelegate(this);
    presentViewController(platform::make<JixNavigationController>(page), true, nullptr);
}

// Needs a current circle, which both callers check before they get here; the request and the
// success callback dereference it.
void ZoneRootViewController::registerInCurrentCircle(const std::shared_ptr<ZoneCategory>& category,
                                                     std::optional<std::string> failureText) {
    // The answer opens the circle that was registered, even when another opening has replaced
    // currentCircle in the meantime.
    auto circle = currentCircle_;
    // Held weakly, so a pending request does not prolong the page's life; if the page is gone by
    // the answer, lock() gives null and the circle's home opens instead.
    std::weak_ptr<platform::ViewController> page = currentVC_;
    // The callbacks must not own this controller, since it keeps the request. An answer arriving
    // after it is gone does nothing, not even adding the circle to the user's list.
    std::weak_ptr<ZoneRootViewController> weakSelf = platform::sharedFrom(this);
    auto registered = [weakSelf, circle, category, page](const std::string&) {
        auto self = weakSelf.lock();
        if (!self) return;
        ZoneCircleMembership::addToUserCircles(*circle);
        self->pushCircleViewControllerWithCircle(circle, category, page.lock());
    };
    auto failed = [weakSelf, failureText](const OrvRequestError&) {
        // The text appears only while this controller is alive and the caller supplied one.
        if (weakSelf.lock() && failureText)
            platform::StatusOverlay::showInfoWithStatus(*failureText);
    };
    // Keeping the new request here releases this controller's hold on the previous one.
    setRegisterInnerUserCircleRequest(ZoneHTTPEngine::sharedEngine()->registerInnerUserCircle(
        ZoneCircleMembership::circleIdOf(*circle), std::move(registered), std::move(failed)));
}

void ZoneRootViewController::setCurrentCategory(std::shared_ptr<ZoneCategory> category) {
    currentCategory_ = std::move(category);
}

void ZoneRootViewController::setCurrentCircle(std::shared_ptr<ZoneCircle> circle) {
    currentCircle_ = std::move(circle);
}

void ZoneRootViewController::setCurrentVC(const std::shared_ptr<platform::ViewController>& page) {
    currentVC_ = page;
}

void ZoneRootViewController::setRegisterInnerUserCircleRequest(
    std::shared_ptr<OrvHTTPRequest> request) {
    registerInnerUserCircleRequest_ = std::move(request);
}
