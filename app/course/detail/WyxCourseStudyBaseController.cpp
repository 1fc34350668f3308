/*
 * Carries the course page shared by its subclasses: title bar, player area and tabs, the saved
 * item index, and the end of a study session. After a short delay startLoading lets the subclass
 * fetch its items; the subclass stores them and calls requestCourseDetailProgress, which builds
 * the tabs when every item has its progress. The strip then asks for its first page, and filling
 * the chapter list reports the saved item to chooseItem, which opens a player. On the way out the
 * page asks the subclass for the player with a session and ends or covers it.
 */
#include "app/course/detail/WyxCourseStudyBaseController.h"

#include "app/course/detail/WyxCourseDetailDirectoryViewController.h"
#include "app/course/detail/WyxCourseDetailFuncView.h"
#include "app/course/detail/WyxCourseDetailIntroViewController.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/players/WyxCourseContentBaseViewController.h"
#include "app/course/sync/KibStudyRecordQueue.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/extensions/UIViewController_Extension.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

namespace {

constexpr double kTopBarHeight = 64;
// Height over width: a page 320 wide gets a player area 180 high, and the tabs start at 64 + 180 =
// 244.
constexpr double kPlayerAspect = 9.0 / 16.0;

}  // namespace

WyxCourseStudyBaseController::WyxCourseStudyBaseController() = default;
WyxCourseStudyBaseController::~WyxCourseStudyBaseController() = default;

void WyxCourseStudyBaseController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    // Records of an earlier visit that never reached the server go before this visit's.
    KibStudyRecordQueue::shared()->flush();
    view()->setBackgroundColor(platform::Color::blackColor());
    buildInterface();
    // Loading starts in a later turn of the run loop, after the caller has finished setting up the
    // page. A page destroyed before then requests nothing.
    platform::WeakRef<WyxCourseStudyBaseController> weakSelf(this);
    platform::RunLoop::main().postAfter(kFirstRequestDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->startLoading();
    });
}

void WyxCourseStudyBaseController::buildInterface() {
    const auto bounds = view()->bounds();
    titleContainerView_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, bounds.width(), kTopBarHeight});
    titleContainerView_->setBackgroundColor(platform::Color::whiteColor());
    backBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    backBtn_->setFrame({0, 20, 44, 44});
    backBtn_->setImage(platform::Image::imageNamed(kBackImage), platform::control_state::Normal);
    backBtn_->addTarget(this, &WyxCourseStudyBaseController::dismissBtnClicked,
                        platform::control_events::TouchUpInside);
    // Leaves 44 free on both sides, though only the left has a button, so the title stays centred
    // on the page.
    titleLabel_ =
        std::make_shared<platform::Label>(platform::Rect{44, 20, bounds.width() - 88, 44});
    titleLabel_->setFont(platform::Font::systemFontOfSize(17));
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleContainerView_->addSubview(backBtn_);
    titleContainerView_->addSubview(titleLabel_);
    const double playerHeight = bounds.width() * kPlayerAspect;
    contentView_ = std::make_shared<platform::View>(
        platform::Rect{0, kTopBarHeight, bounds.width(), playerHeight});
    contentView_->setBackgroundColor(platform::Color::blackColor());
    const double funcTop = kTopBarHeight + playerHeight;
    funcContainerView_ = std::make_shared<platform::View>(
        platform::Rect{0, funcTop, bounds.width(), std::max(0.0, bounds.height() - funcTop)});
    view()->addSubview(contentView_);
    view()->addSubview(funcContainerView_);
    // Added last, so the title bar lies above the player area and the tabs.
    view()->addSubview(titleContainerView_);
}

void WyxCourseStudyBaseController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    // The page draws its own title bar.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

// Sorts three cases. A page that is leaving ends its session; one under a newly pushed page leaves
// the session alone; one hidden in another way, such as by a page presented over it, tells the
// player it is covered. Leaving is tested first, because a popped page is no longer on top either
// and would pass for a pushed-over one.
void WyxCourseStudyBaseController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    const auto player = sessionPlayer();
    if (!player) return;
    if (isLeaving()) return player->shouldNoteEndTime();
    // A page pushed on top of it is a step inside the course: the session goes on.
    const auto* navigation = navigationController();
    if (navigation && navigation->topViewController() != this) return;
    player->coursePageCovered();
}

bool WyxCourseStudyBaseController::isLeaving() const {
    if (UIViewController_Extension::willBePopped(*this) || isBeingDismissed() ||
        isMovingFromParentViewController())
        return true;
    // When the whole navigation stack is dismissed, the mark is on the navigation controller and
    // not on this page.
    const auto* navigation = navigationController();
    return navigation && navigation->isBeingDismissed();
}

void WyxCourseStudyBaseController::showNoItems(const std::string& text) {
    showEmptyViewWithFrame(view()->bounds(), text);
    // The trainee can still leave.
    titleContainerView_->bringSubviewToFront(backBtn_.get());
}

// Asks for the progress of each item and builds the tabs on the last reply. With 3 items the first
// two replies only fill in their items, and the third brings the count to 3. A failed request
// never counts, so that pass cannot build the tabs and a new one is needed. The list must not be
// empty: with no requests, nothing would dismiss the status shown here. The plain counter relies
// on replies arriving on one thread.
void WyxCourseStudyBaseController::requestCourseDetailProgress() {
    platform::StatusOverlay::showWithStatus(kReadingProgress);
    // Each pass counts its own replies, so a reply of an earlier pass never completes this one.
    auto answered = std::make_shared<std::size_t>(0);
    // Fixed for this pass, so a list replaced meanwhile does not change the number of replies it
    // waits for.
    const std::size_t expected = detailCourses_.size();
    platform::WeakRef<WyxCourseStudyBaseController> weakSelf(this);
    for (const auto& item : detailCourses_) {
        // The callback holds the item itself, so the read-back has a valid target even if the list
        // has been replaced.
        pageRequests().keep(KibHTTPEngine::sharedEngine()->online_revise_getCourseProgressWithResId(
            platform::Json::text(item->resourceid()),
            [weakSelf, item, answered, expected](const KibPayload::Answer& reply) {
                auto self = weakSelf.lock();
                if (!self) return;
                WyxCourseContentBaseViewController::applyReadBack(*item, reply);
                if (++*answered != expected) return;
                platform::StatusOverlay::dismiss();
                self->buildTabs();
            },
            [weakSelf](const OrvRequestError&) {
                auto self = weakSelf.lock();
                if (!self) return;
                self->showNetworkErrorWithFrame(self->view()->bounds());
                platform::StatusOverlay::showInfoWithStatus(kProgressFailed);
            }));
    }
}

void WyxCourseStudyBaseController::buildTabs() {
    setAutomaticallyAdjustsScrollViewInsets(false);
    UIView_Extension::addBorderLine(*titleContainerView_, 2,
                                    platform::Color::colorWithRed(0.91, 0.91, 0.91));
    // A reload builds a fresh strip, and the old one would otherwise stay beneath it. The chapter
    // and description controllers are kept and reused, as the new strip asks for their views
    // again.
    if (funcView_) funcView_->removeFromSuperview();
    funcView_ =
        std::make_shared<WyxCourseDetailFuncView>(std::vector<std::string>{kChapters, kIntro});
    // The delegate and the frame are set in this same call, before the strip's delayed first
    // selection needs them.
    funcView_->setDelegate(platform::WeakRef<WyxCourseDetailFuncViewDelegate>(
        static_cast<WyxCourseDetailFuncViewDelegate*>(this)));
    funcView_->setFrame(funcContainerView_->bounds());
    funcView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                   platform::autoresizing::FlexibleHeight);
    funcContainerView_->addSubview(funcView_);
}

std::shared_ptr<platform::View>
WyxCourseStudyBaseController::courseDetailFuncView_viewForContentAtIndex(WyxCourseDetailFuncView&,
                                                                         std::uint64_t index) {
    // The order matters: the callback is set first and the items second, because setSelectIndex
    // reports only with a callback and an index inside the list. That report is what loads the
    // saved item into a player, with no tap needed.
    if (index == 0) {
        if (!dicVC_) {
            dicVC_ = platform::make<WyxCourseDetailDirectoryViewController>();
            addChildViewController(dicVC_);
            // This page owns the list and the list owns the block, so a strong reference here
            // would keep both alive for good.
            platform::WeakRef<WyxCourseStudyBaseController> weakSelf(this);
            dicVC_->setCourseSelectBlock(
                [weakSelf](std::uint64_t row, const std::shared_ptr<KibCourseDetail>& item) {
                    if (auto self = weakSelf.lock()) self->chooseItem(row, item);
                });
        }
        dicVC_->setDetailCourses(detailCourses_);
        dicVC_->setSelectIndex(savedPlayIndex());
        return dicVC_->view();
    }
    if (index == 1) {
        if (!introVC_) {
            introVC_ = platform::make<WyxCourseDetailIntroViewController>();
            addChildViewController(introVC_);
        }
        // Read each time the strip asks for the page, so a rebuilt strip shows the current
        // description.
        introVC_->setText(introText());
        return introVC_->view();
    }
    return std::make_shared<platform::View>();
}

// Gives an index that is valid for a non-empty list. A saved 5 with only 3 items left is
// overwritten with 0 and 0 is returned; a saved 2 is returned as it is.
std::uint64_t WyxCourseStudyBaseController::savedPlayIndex() {
    const auto key = playIndexKey();
    if (key.empty()) return 0;
    const auto saved = platform::UserDefaults::standard().integerForKey(key);
    if (saved >= 0 && static_cast<std::uint64_t>(saved) < detailCourses_.size()) {
        return static_cast<std::uint64_t>(saved);
    }
    // The course's items changed since the index was saved: start over at the first.
    if (saved != 0) savePlayIndex(0);
    return 0;
}

// Does nothing without a key, so a page that cannot name its course leaves no index behind.
void WyxCourseStudyBaseController::savePlayIndex(std::uint64_t index) {
    const auto key = playIndexKey();
    if (key.empty()) return;
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(static_cast<std::int64_t>(index), key);
    defaults.synchronize();
}

// Makes the player a child of this page and fits it to the player area. Its view is added last and
// so covers the players already there; after that, bringing a view to the front decides which one
// shows.
void WyxCourseStudyBaseController::addPlayer(
    const std::shared_ptr<platform::ViewController>& player) {
    addChildViewController(player);
    player->view()->setFrame(contentView_->bounds());
    player->view()->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                        platform::autoresizing::FlexibleHeight);
    contentView_->addSubview(player->view());
}

// Pops the page when it is in a navigation stack and dismisses it otherwise. It does not end the
// session itself; viewWillDisappear does that once isLeaving holds.
void WyxCourseStudyBaseController::leave() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    } else {
        dismissViewControllerAnimated(true, nullptr);
    }
}
