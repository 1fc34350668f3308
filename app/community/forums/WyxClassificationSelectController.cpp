/*
 * Connects the forum list inherited from the base class to the topic creation page and decides
 * where that page's exits lead. Picking a forum, skipping and finding no forums all end in one
 * method, which builds the creation page by name and pushes it; a null forum there means no choice
 * was made. The controller hands itself over as listener, so success and back return to it. Back
 * then depends on whether the base class knows any forums: either one page is popped or the whole
 * flow closes.
 */
#include "app/community/forums/WyxClassificationSelectController.h"

#include "app/community/ZoneMenuManager.h"
#include "app/community/model/WyxClassification.h"
#include "app/framework/KibPageRegistry.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// An absent value becomes JSON null, so its key still reaches the page.
nlohmann::json textOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json();
}

// The forum as the creation page reads it.
nlohmann::json forumArgument(const std::shared_ptr<WyxClassification>& forum) {
    if (!forum) return nullptr;
    return {{"trainId", forum->trainId()},   {"forumId", forum->forumId()},
            {"title", forum->title()},       {"trainLevel", forum->trainLevel()},
            {"parentId", forum->parentId()}, {"iconUrl", forum->iconUrl()}};
}

}  // namespace

void WyxClassificationSelectController::viewDidLoad() {
    WyxClassificationHomeController::viewDidLoad();
    setTitle(kTitle);
    setLeftBarButtonBack();
    auto skip = std::make_shared<platform::Button>(platform::Rect{0, 0, 44, 44});
    skip->setTitle(std::string(kSkipTitle), platform::control_state::Normal);
    skip->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    skip->addTarget(this, &WyxClassificationSelectController::jumpBtnClicked,
                    platform::control_events::TouchUpInside);
    // The negative space moves the button 10 points closer to the screen edge.
    navigationItem().setRightBarButtonItems(
        {platform::BarButtonItem::fixedSpace(-10), platform::BarButtonItem::withCustomView(skip)});
}

void WyxClassificationSelectController::openClassification(
    const std::shared_ptr<WyxClassification>& forum) {
    // A null forum stops here, because the creation method would take it as a skipped choice.
    if (forum) gotoTopicCreationWithClassification(forum, true);
}

void WyxClassificationSelectController::showNoForums() {
    // Without animation the creation page appears at once, and the empty text set next lies
    // beneath it.
    gotoTopicCreationWithClassification(nullptr, false);
    showEmptyViewWithFrame(view()->bounds(), kNoForumsText);
    hideNetworkErrorView();
}

void WyxClassificationSelectController::finishedLoading() {
    platform::StatusOverlay::dismiss();
}

void WyxClassificationSelectController::jumpBtnClicked() {
    gotoTopicCreationWithClassification(nullptr, true);
}

void WyxClassificationSelectController::gotoTopicCreationWithClassification(
    const std::shared_ptr<WyxClassification>& forum, bool animated) {
    // Circle and category are read from the shared menu at each call, so the page gets the current
    // ones.
    auto menu = ZoneMenuManager::shared();
    KibPageLinks links;
    links.listener = platform::sharedFrom(this);
    auto page =
        KibPageRegistry::shared().pageWithClassName(kCreatePage,
                                                    {{"circleId", textOrNull(menu->circleId())},
                                                     {"categoryId", textOrNull(menu->categoryId())},
                                                     {"classification", forumArgument(forum)}},
                                                    links);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, animated);
}

void WyxClassificationSelectController::dismissEverything() {
    // Inside a navigation controller the dismissal is asked of that controller; standing alone,
    // the page asks it of itself.
    platform::ViewController* presented = navigationController();
    if (!presented) presented = this;
    presented->dismissViewControllerAnimated(true, nullptr);
}

void WyxClassificationSelectController::didBackButtonClicked() {
    dismissEverything();
}

void WyxClassificationSelectController::zoneCreateTopicViewControllerCreateTopicSuccess() {
    dismissEverything();
}

void WyxClassificationSelectController::zoneCreateTopicViewControllerBackBtnClicked() {
    auto* navigation = navigationController();
    // With no forums known, popping would only uncover the empty text, so the flow closes instead.
    if (knowsForums() && navigation) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    dismissEverything();
}
