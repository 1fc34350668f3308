/*
 * Shows an online class with its tasks and lets the user enrol or cancel after a confirmation.
 * initView has to build the views before setClassDetail receives a class, since configureView
 * fills them without null checks. The user's profile is fetched on each appearance and decides in
 * signUp whether the request is sent or the profile page opens instead. Both requests end in
 * didChange, which announces a confirmed change and leaves the page.
 */
#include "app/enrolment/WyxOnlineEnrolInfoController.h"

#include "app/framework/KibPageRegistry.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/UserDefault.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/online/WyxCRevCourseHeaderCell.h"
#include "app/training/online/WyxClassDetailTopView.h"
#include "app/training/online/WyxRevCourseCell.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

namespace {

platform::Color moduleBlue() {
    return platform::Color::fromRGB255(3, 169, 244);
}

// Anything but a JSON string counts as not filled, null and numbers included, and so does an empty
// string.
bool isFilled(const nlohmann::json& value) {
    const auto text = value.is_string() ? platform::Json::text(value) : std::nullopt;
    return text && !text->empty();
}

// A missing class gives no id rather than a null dereference; the request is then made with
// nullopt.
std::optional<std::string> classIdOf(const WyxRevClassDetail* detail) {
    return detail ? platform::Json::text(detail->classId()) : std::nullopt;
}

}  // namespace

// A null user is incomplete. Gender only has to be something other than null, so a value of 0
// passes, while the other fields need non-empty strings.
bool WyxOnlineEnrolInfoController::judgeUserInfo(const KibUser* user) {
    return user && isFilled(user->companyName()) && isFilled(user->organizationName()) &&
           isFilled(user->postName()) && !user->gender().is_null() && isFilled(user->familyName());
}

// The order of the tests matters: the reply is dereferenced only once it is known to exist, and
// "result" is looked up only in an object. A missing "result" compares unequal to kSucceeded and
// so counts as failure.
bool WyxOnlineEnrolInfoController::isSuccessReply(const std::optional<nlohmann::json>& reply) {
    return reply && reply->is_object() && platform::Json::text(*reply, "result") == kSucceeded;
}

// Pushed on its own by its openers, which give it no back item.
void WyxOnlineEnrolInfoController::initNav() {
    setLeftBarButtonBack();
}

// Stacks header, table and button without overlap. In a view 600 high the header takes 0 to 150,
// the table 150 to 556 and the button 556 to 600. When the height changes, the table takes up the
// difference and the button stays at the bottom edge.
void WyxOnlineEnrolInfoController::initView() {
    const auto bounds = view()->bounds();
    topView_ = std::make_shared<WyxClassDetailTopView>(
        platform::Rect{0, 0, bounds.width(), kHeaderHeight});
    topView_->setBackgroundColor(moduleBlue());
    topView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    view()->addSubview(topView_);
    tableView_ = std::make_shared<platform::TableView>(platform::Rect{
        0, kHeaderHeight, bounds.width(), bounds.height() - kHeaderHeight - kButtonHeight});
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(platform::Color::colorWithRed(0.925, 0.925, 0.945));
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    // Both cell classes have to be registered under these identifiers, because
    // tableView_cellForRowAtIndexPath uses the dequeued cell without a null check.
    tableView_->registerClass<WyxCRevCourseHeaderCell>(WyxCRevCourseHeaderCell::kIdentifier);
    tableView_->registerClass<WyxRevCourseCell>(WyxRevCourseCell::kIdentifier);
    tableView_->setSeparatorInset({});
    // The table gets weak references, so it does not keep the page that owns it alive.
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    view()->addSubview(tableView_);
    signupBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    signupBtn_->setFrame({0, bounds.height() - kButtonHeight, bounds.width(), kButtonHeight});
    signupBtn_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleTopMargin);
    signupBtn_->setBackgroundColor(moduleBlue());
    signupBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(12));
    signupBtn_->addTarget(this, &WyxOnlineEnrolInfoController::signupBtnClicked,
                          platform::control_events::TouchUpInside);
    view()->addSubview(signupBtn_);
}

// Fetching on every appearance also picks up what the user filled in on the profile page that
// signUp opens.
void WyxOnlineEnrolInfoController::viewWillAppear(bool animated) {
    WyxTemplateViewController::viewWillAppear(animated);
    getUserInfo();
}

void WyxOnlineEnrolInfoController::setClassDetail(std::shared_ptr<WyxRevClassDetail> detail) {
    classDetail_ = std::move(detail);
    configureView();
}

// With a null class the views keep what they showed before. Otherwise the title, header, rows and
// button are all refreshed from the same object; a class without a name gets an empty title.
void WyxOnlineEnrolInfoController::configureView() {
    if (!classDetail_) return;
    navigationItem().setTitle(platform::Json::text(classDetail_->name()).value_or(""));
    topView_->setClassDetail(classDetail_);
    topView_->switchToSignUpStyle();
    tableView_->reloadData();
    signupBtn_->setTitle(classDetail_->hasSignUp() ? kCancel : kSignUp,
                         platform::control_state::Normal);
}

// The answer may come after the page is gone, hence the weak reference. A failed request is
// ignored and leaves user_ as it was, which is null if no profile has arrived yet.
void WyxOnlineEnrolInfoController::getUserInfo() {
    platform::WeakRef<WyxOnlineEnrolInfoController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getMineUserDetailWithUserId(
        UserDefault::sharedUser()->userId(), std::nullopt,
        [weakSelf](const std::shared_ptr<KibUser>& user) {
            if (auto self = weakSelf.lock()) self->user_ = user;
        },
        [](const OrvRequestError&) {}));
}

// Zero rows for a missing class or task list is what allows the cell and height methods to
// dereference both without checks.
long WyxOnlineEnrolInfoController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return classDetail_ && classDetail_->tasks() ? static_cast<long>(classDetail_->tasks()->size())
                                                 : 0;
}

std::shared_ptr<platform::TableViewCell>
WyxOnlineEnrolInfoController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    const auto& task = (*classDetail_->tasks())[static_cast<std::size_t>(path.row)];
    // Type 1 rows get the header cell; other types, and a null task, fall through to the course
    // cell.
    if (task && task->type() == 1) {
        auto cell = std::static_pointer_cast<WyxCRevCourseHeaderCell>(
            table.dequeueReusableCellWithIdentifier(WyxCRevCourseHeaderCell::kIdentifier));
        cell->setModel(task);
        cell->switchToSignUpStyle();
        return cell;
    }
    auto cell = std::static_pointer_cast<WyxRevCourseCell>(
        table.dequeueReusableCellWithIdentifier(WyxRevCourseCell::kIdentifier));
    cell->setModel(task);
    cell->switchToSignUpStyle();
    return cell;
}

std::optional<double> WyxOnlineEnrolInfoController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto& task = (*classDetail_->tasks())[static_cast<std::size_t>(path.row)];
    // Has to use the same test as the cell method, or a cell would get the other kind's height: 50
    // for type 1, 66 for the rest.
    return task && task->type() == 1 ? kHeaderRowHeight : kTaskRowHeight;
}

// Rows lead nowhere; the selection is only cleared again.
void WyxOnlineEnrolInfoController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
}

void WyxOnlineEnrolInfoController::signupBtnClicked() {
    // Read once and captured by the action, so that what happens on confirmation matches the
    // question asked, even if the class detail is replaced while the alert is open.
    const bool enrolled = classDetail_ && classDetail_->hasSignUp();
    auto alert = platform::AlertController::alertControllerWithTitle(
        enrolled ? kCancelAsk : kSignUpAsk, "", platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::actionWithTitle(
        "取消", platform::AlertActionStyle::Cancel, [](platform::AlertAction&) {}));
    // The action holds the page weakly; if the page is gone by the time of the tap, nothing is
    // sent.
    platform::WeakRef<WyxOnlineEnrolInfoController> weakSelf(this);
    alert->addAction(platform::AlertAction::actionWithTitle(
        "确定", platform::AlertActionStyle::Default, [weakSelf, enrolled](platform::AlertAction&) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (enrolled) return self->cancelSignUp();
            self->signUp();
        }));
    presentViewController(alert, true, nullptr);
}

void WyxOnlineEnrolInfoController::signUp() {
    // A profile that has not arrived yet is null and fails too, so a quick tap also lands on the
    // profile page. The enrolment is not resumed from there: the user has to tap the button again.
    if (!judgeUserInfo(user_.get())) {
        platform::StatusOverlay::showErrorWithStatus(kIncomplete);
        auto page = KibPageRegistry::shared().pageWithClassName(
            "WyxUserInfoViewController", {{"user", user_ ? user_->dictionary() : nullptr}});
        page->setHidesBottomBarWhenPushed(true);
        if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
        return;
    }
    // The overlay stays up during the request; didChange or the error callback then dismisses it
    // or shows a message.
    platform::StatusOverlay::show();
    // A strong reference, unlike in getUserInfo: the page lives at least as long as the callback,
    // so didChange can run on it.
    auto self = platform::sharedFrom(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->online_revise_SignUpClassWithCode(
        std::nullopt, classIdOf(classDetail_.get()),
        [self](const KibPayload::Answer& reply) { self->didChange(reply, kSignedUp); },
        [](const OrvRequestError& error) {
            KIB_LOG_ERROR(error.message().value_or(""));
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

// Needs no complete profile. Otherwise it takes the same path as signUp, with its own success
// text.
void WyxOnlineEnrolInfoController::cancelSignUp() {
    platform::StatusOverlay::show();
    auto self = platform::sharedFrom(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->online_revise_cancelSignUpClassWithCode(
        std::nullopt, classIdOf(classDetail_.get()),
        [self](const KibPayload::Answer& reply) { self->didChange(reply, kCancelled); },
        [](const OrvRequestError& error) {
            KIB_LOG_ERROR(error.message().value_or(""));
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

void WyxOnlineEnrolInfoController::didChange(const std::optional<nlohmann::json>& reply,
                                             const char* done) {
    // A cancellation counts only when it says so, as an enrolment does; any other reply ends
    // quietly with the page as it was.
    if (!isSuccessReply(reply)) {
        platform::StatusOverlay::dismiss();
        return;
    }
    // The announcement goes out before the page is left. The button's title is not updated here,
    // as a successful change normally closes the page.
    platform::StatusOverlay::showSuccessWithStatus(done);
    platform::NotificationCenter::defaultCenter().post(kChangedNotification);
    returnAfterSuccess();
}

// Goes back to the origin page while that still exists. The reference is weak, so an origin that
// was never set or has been destroyed leads to the root page instead, with the navigation bar
// shown first. Without a navigation controller the page stays.
void WyxOnlineEnrolInfoController::returnAfterSuccess() {
    auto* navigation = navigationController();
    if (!navigation) return;
    if (auto origin = originController()) {
        navigation->popToViewController(origin.get(), true);
        return;
    }
    navigation->setNavigationBarHidden(false, true);
    navigation->popToRootViewControllerAnimated(true);
}
