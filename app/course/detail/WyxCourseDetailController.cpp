#include "app/course/detail/WyxCourseDetailController.h"

#include "app/course/detail/WyxCourseDetailDirectoryViewController.h"
#include "app/course/detail/WyxCourseDetailFuncView.h"
#include "app/course/detail/WyxCourseDetailIntroViewController.h"
#include "app/course/model/KibCourse.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/players/WyxCourseContentDocController.h"
#include "app/course/players/WyxCourseContentVideoController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

namespace {

constexpr double kTopBarHeight = 64;
constexpr double kPlayerAspect = 9.0 / 16.0;

}  // namespace

WyxCourseDetailController::WyxCourseDetailController() = default;
WyxCourseDetailController::~WyxCourseDetailController() = default;

void WyxCourseDetailController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::blackColor());
    buildInterface();
    // The course list hands the course over and pushes the page before this runs.
    platform::WeakRef<WyxCourseDetailController> weakSelf(this);
    platform::RunLoop::main().postAfter(kFirstRequestDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->requestCourseDetail();
    });
}

void WyxCourseDetailController::buildInterface() {
    const auto bounds = view()->bounds();
    titleContainerView_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, bounds.width(), kTopBarHeight});
    titleContainerView_->setBackgroundColor(platform::Color::whiteColor());
    backBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    backBtn_->setFrame({0, 20, 44, 44});
    backBtn_->setImage(platform::Image::imageNamed(kBackImage), platform::control_state::Normal);
    backBtn_->addTarget(this, &WyxCourseDetailController::dismissBtnClicked,
                        platform::control_events::TouchUpInside);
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
    view()->addSubview(titleContainerView_);
}

void WyxCourseDetailController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void WyxCourseDetailController::viewDidDisappear(bool animated) {
    TemplateViewController::viewDidDisappear(animated);
    if (getCourseDetailRequest_) getCourseDetailRequest_->cancel();
}

void WyxCourseDetailController::setCourse(std::shared_ptr<KibCourse> course) {
    course_ = std::move(course);
    titleLabel_->setText(course_ ? platform::Json::text(course_->title()).value_or("") : "");
}

void WyxCourseDetailController::loadDataAgain() {
    requestCourseDetail();
}

void WyxCourseDetailController::requestCourseDetail() {
    platform::WeakRef<WyxCourseDetailController> weakSelf(this);
    const auto courseId = course_ ? platform::Json::text(course_->courseId()) : std::nullopt;
    getCourseDetailRequest_ = KibHTTPEngine::sharedEngine()->getCourseDetailWithCourseId(
        courseId,
        [weakSelf](const std::vector<std::shared_ptr<KibCourseDetail>>& items) {
            if (auto self = weakSelf.lock()) self->didReceiveItems(items);
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock())
                self->showNetworkErrorWithFrame(self->view()->bounds());
        });
}

void WyxCourseDetailController::didReceiveItems(
    const std::vector<std::shared_ptr<KibCourseDetail>>& items) {
    detailCourses_.clear();
    for (const auto& item : items) {
        if (!item) continue;
        const auto type = item->type();
        if (type == KibCourseDetail::kVideoType || type == KibCourseDetail::kDocumentType) {
            detailCourses_.push_back(item);
        }
    }
    hideNetworkErrorView();
    if (!detailCourses_.empty()) return readProgress();
    showEmptyViewWithFrame(view()->frame(), kNoItems);
    // The trainee can still leave.
    view()->bringSubviewToFront(titleContainerView_.get());
    titleContainerView_->bringSubviewToFront(backBtn_.get());
}

void WyxCourseDetailController::readProgress() {
    platform::StatusOverlay::showWithStatus(kReadingProgress);
    // Each pass counts its own replies, so a reply of an earlier pass never completes this one.
    auto answered = std::make_shared<std::size_t>(0);
    const std::size_t expected = detailCourses_.size();
    platform::WeakRef<WyxCourseDetailController> weakSelf(this);
    for (const auto& item : detailCourses_) {
        KibHTTPEngine::sharedEngine()->online_revise_getCourseProgressWithResId(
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
            });
    }
}

void WyxCourseDetailController::buildTabs() {
    UIView_Extension::addBorderLine(*titleContainerView_, 2,
                                    platform::Color::colorWithRed(0.91, 0.91, 0.91));
    if (funcView_) funcView_->removeFromSuperview();
    funcView_ =
        std::make_shared<WyxCourseDetailFuncView>(std::vector<std::string>{kChapters, kIntro});
    funcView_->setDelegate(platform::WeakRef<WyxCourseDetailFuncViewDelegate>(
        static_cast<WyxCourseDetailFuncViewDelegate*>(this)));
    funcView_->setFrame(funcContainerView_->bounds());
    funcView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                   platform::autoresizing::FlexibleHeight);
    funcContainerView_->addSubview(funcView_);
}

std::shared_ptr<platform::View>
WyxCourseDetailController::courseDetailFuncView_viewForContentAtIndex(WyxCourseDetailFuncView&,
                                                                      std::uint64_t index) {
    if (index == 0) {
        if (!dicVC_) {
            dicVC_ = platform::make<WyxCourseDetailDirectoryViewController>();
            addChildViewController(dicVC_);
            platform::WeakRef<WyxCourseDetailController> weakSelf(this);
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
        introVC_->setText(course_ ? platform::Json::text(course_->courseDescription()).value_or("")
                                  : "");
        return introVC_->view();
    }
    return std::make_shared<platform::View>();
}

std::string WyxCourseDetailController::playIndexKey() const {
    return course_ ? platform::Json::text(course_->courseId()).value_or("") : std::string();
}

std::uint64_t WyxCourseDetailController::savedPlayIndex() {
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

void WyxCourseDetailController::savePlayIndex(std::uint64_t index) {
    const auto key = playIndexKey();
    if (key.empty()) return;
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(static_cast<std::int64_t>(index), key);
    defaults.synchronize();
}

template <class Player>
std::shared_ptr<Player> WyxCourseDetailController::makePlayer() {
    auto player = platform::make<Player>();
    player->setCourse(course_);
    addChildViewController(player);
    player->view()->setFrame(contentView_->bounds());
    player->view()->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                        platform::autoresizing::FlexibleHeight);
    contentView_->addSubview(player->view());
    return player;
}

void WyxCourseDetailController::chooseItem(std::uint64_t index,
                                           const std::shared_ptr<KibCourseDetail>& item) {
    savePlayIndex(index);
    if (item->type() == KibCourseDetail::kVideoType) {
        auto video = rightVideoVC_.lock();
        if (!video) rightVideoVC_ = video = makePlayer<WyxCourseContentVideoController>();
        video->shouldNoteEndTime();
        video->setCourseDetail(item);
        contentView_->bringSubviewToFront(video->view().get());
    } else if (item->type() == KibCourseDetail::kDocumentType) {
        auto document = rightDocVC_.lock();
        if (!document) rightDocVC_ = document = makePlayer<WyxCourseContentDocController>();
        document->setCourseDetail(item);
        if (auto video = rightVideoVC_.lock()) video->shouldNoteEndTime();
        contentView_->bringSubviewToFront(document->view().get());
    }
    platform::AnalyticsClient::shared().event(kEvent,
                                              platform::Json::text(item->name()).value_or(""));
}

void WyxCourseDetailController::dismissBtnClicked() {
    if (auto video = rightVideoVC_.lock()) video->shouldNoteEndTime();
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    } else {
        dismissViewControllerAnimated(true, nullptr);
    }
}
