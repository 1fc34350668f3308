/*
 * Asks for the user's class and lays out one or two child pages side by side in a paging scroll
 * view. A load runs from requestTraningClasses through courseArray_ to configureUI, which takes
 * the old children out and adds the fitting ones again. The child pages are made on first need and
 * kept, so a reload reuses them. Opening the tab, a retry and the reload notification share this
 * path, and toggle then moves between the pages.
 */
#include "app/training/older/WyxClassListContainerController.h"

#include "app/framework/KibPageRegistry.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/session/extensions/UINavigationController_Extension.h"
#include "app/session/extensions/UIViewController_Extension.h"
#include "app/training/KibClassArgument.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibClassList.h"
#include "app/training/older/WyxClassListTrainController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double kMineButtonSize = 27;
const platform::Color kModuleBlue = platform::Color::fromRGB255(3, 169, 244);
// The bar of the pages below this one.
const platform::Color kPlainBar = platform::Color::colorWithWhite(25.0 / 255.0);

}  // namespace

WyxClassListContainerController::~WyxClassListContainerController() {
    // The observer's handler captures a bare this, so it must be gone before the object is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void WyxClassListContainerController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    auto mine =
        std::make_shared<platform::Button>(platform::Rect(0, 0, kMineButtonSize, kMineButtonSize));
    mine->setBackgroundImage(platform::Image::imageNamed(kMineImage),
                             platform::control_state::Normal);
    mine->addTarget(
        this, [this](platform::Control&) { mineBtnClicked(); },
        platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(mine));
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kReloadNotification, nullptr,
        [this](const platform::Notification&) { reloadClassMain(); });
    page_ = std::make_shared<KibPage>();
    page_->setCurrent_page(0);
    // A single class is enough, since configureUI shows just the first one.
    page_->setPage_size(1);
    scrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    scrollView_->setPagingEnabled(true);
    scrollView_->setClipsToBounds(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    view()->addSubview(scrollView_);
    // Comes last because the request uses both page_ and scrollView_.
    requestTraningClasses();
}

void WyxClassListContainerController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    // The bar belongs to the navigation controller and is shared with other pages, so the colour
    // is set again on each appearance.
    if (auto* navigation = navigationController())
        UINavigationController_Extension::setNavigationBarBarTintColor(*navigation, kModuleBlue);
}

void WyxClassListContainerController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    if (classesRequest_) classesRequest_->cancel();
    auto* navigation = navigationController();
    // The plain colour returns just when this page itself is popped; when another page is pushed
    // on top, the bar is left as it is.
    if (navigation && UIViewController_Extension::willBePopped(*this))
        UINavigationController_Extension::setNavigationBarBarTintColor(*navigation, kPlainBar);
}

void WyxClassListContainerController::requestTraningClasses() {
    // Back to the first page before the children change; otherwise the view could be left on a
    // second page that no longer exists.
    scrollView_->setContentOffset({0, 0});
    // Drops a load still under way, so that two replies do not both rebuild the pages.
    if (classesRequest_) classesRequest_->cancel();
    platform::WeakRef<WyxClassListContainerController> weakSelf(this);
    classesRequest_ = KibHTTPEngine::sharedEngine()->revise_getClassListWithStatus(
        "0", std::nullopt, page_,
        [weakSelf](const std::shared_ptr<KibClassList>& list) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Cleared on success alone: after a failure the earlier classes and child pages stay
            // as they were beneath the error view.
            self->courseArray_.clear();
            if (list && list->items()) {
                for (const auto& klass : *list->items())
                    if (klass) self->courseArray_.push_back(klass);
            }
            // Called for an empty reply as well, which leaves the enrolment page by itself.
            self->configureUI();
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock())
                self->showNetworkErrorWithFrame(self->view()->bounds());
        });
}

void WyxClassListContainerController::loadDataAgain() {
    requestTraningClasses();
}

void WyxClassListContainerController::reloadClassMain() {
    requestTraningClasses();
    if (auto* navigation = navigationController()) navigation->popToViewController(this, true);
}

void WyxClassListContainerController::clearChildViewControllers() {
    // Walks a copy, because removeFromParentViewController changes the list of children.
    const auto children = childViewControllers();
    for (const auto& child : children) {
        // The order is that of view controller containment: announce the move, take the view out,
        // then cut the tie to the parent.
        child->willMoveToParentViewController(nullptr);
        child->view()->removeFromSuperview();
        child->removeFromParentViewController();
    }
}

void WyxClassListContainerController::addChild(
    const std::shared_ptr<platform::ViewController>& child, int index) {
    const auto size = scrollView_->bounds().size;
    addChildViewController(child);
    // The index sets the place: at a width of 375, index 0 starts at x 0 and index 1 at x 375.
    child->view()->setFrame({size.width * index, 0, size.width, size.height});
    scrollView_->addSubview(child->view());
    // Closes what addChildViewController began, once the child's view is in place.
    child->didMoveToParentViewController(this);
}

const std::shared_ptr<WyxClassListTrainController>& WyxClassListContainerController::trainPage() {
    // Made on first need and kept, so later loads give the same page a new class instead of
    // building another.
    if (!trainVC_) trainVC_ = platform::make<WyxClassListTrainController>();
    return trainVC_;
}

// Made once, with the card's class of that moment (none before any card was made).
const std::shared_ptr<platform::ViewController>& WyxClassListContainerController::signUpPage() {
    if (signUpVC_) return signUpVC_;
    const auto& klass = trainVC_ ? trainVC_->trainClass() : nullptr;
    KibPageLinks links;
    links.listener = platform::sharedFrom<platform::Object>(this);
    signUpVC_ = KibPageRegistry::shared().pageWithClassName(
        kSignUpClassName,
        {{"trainClass", klass ? KibClassArgument::of(*klass) : nlohmann::json(nullptr)}}, links);
    return signUpVC_;
}

void WyxClassListContainerController::configureUI() {
    // The child pages outlive a reload, so they are detached first and not added on top of
    // themselves.
    clearChildViewControllers();
    int count = 0;
    if (!courseArray_.empty()) {
        addChild(trainPage(), count++);
        // Has to come before signUpPage below, which on its first call reads the class from this
        // page.
        trainVC_->setTrainClass(courseArray_.front());
    }
    addChild(signUpPage(), count++);
    const auto size = scrollView_->bounds().size;
    // The count is both the next free place and the number of pages: with a class at width 375 the
    // content is 750 wide, without one 375.
    scrollView_->setContentSize({size.width * count, size.height});
}

void WyxClassListContainerController::toggle() {
    // With a single page there is nothing to switch to.
    if (childViewControllers().size() < 2) return;
    const double width = scrollView_->bounds().size.width;
    // Half the width is the dividing line: at width 375 an offset of 100 scrolls on to 375, and
    // one of 200 scrolls back to 0.
    const bool atStart = scrollView_->contentOffset().x < width / 2;
    scrollView_->setContentOffset({atStart ? width : 0, 0}, true);
}

void WyxClassListContainerController::mineBtnClicked() {
    auto mine = KibPageRegistry::shared().pageWithClassName(kMineClassName);
    // The cast gives null for a page of another type, which is then pushed without this back
    // button.
    if (auto* page = dynamic_cast<TemplateViewController*>(mine.get()))
        page->setLeftBarButtonBack();
    if (auto* navigation = navigationController()) navigation->pushViewController(mine, true);
}
