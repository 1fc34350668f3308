/*
 * Fetches a class's detail, shows it in a paged header and a table, and sends the user's praise,
 * mark and enrolment request. An answer to requestClassDetail replaces classDetail_, and
 * configureView passes it on to the header, the table and the bar buttons. Praise and mark answers
 * then change that same object in place, so a bar rebuilt later shows the new count. The views
 * come from initView, which must have run before an answer arrives, because the answer handlers
 * use topView_ and tableView_ without a check.
 */
#include "app/training/online/WyxClassDetailHomeController.h"

#include "app/framework/router/ZoneRoutedPages.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/exam/KibJumpAppHelper.h"
#include "app/training/KibClassArgument.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/online/WyxCRevCourseHeaderCell.h"
#include "app/training/online/WyxClassDetailMarkView.h"
#include "app/training/online/WyxClassDetailTopView.h"
#include "app/training/online/WyxOLHomeworkViewController.h"
#include "app/training/online/WyxRevCourseCell.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TextReading.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double kHeaderHeight = 115;
constexpr double kSignupHeight = 44;

platform::Color moduleBlue() {
    return platform::Color::fromRGB255(3, 169, 244);
}

// Template rendering drops the picture's own colours and draws it in the tint of its button, white
// for the praise icons. A missing picture gives null.
std::shared_ptr<const platform::Image> templateImage(const char* name) {
    auto image = platform::Image::imageNamed(name);
    return image ? image->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysTemplate)
                 : nullptr;
}

// What a page opened by name learns of the task.
// The task in its wire form, as the page given it builds its model.
nlohmann::json taskArgument(const WyxRevTask& task) {
    return {{"id", task.taskId()},        {"name", task.name()},       {"type", task.type()},
            {"resId", task.resId()},      {"restype", task.resType()}, {"resName", task.resName()},
            {"progress", task.progress()}};
}

nlohmann::json classDetailArgument(const WyxRevClassDetail& detail) {
    return {{"id", detail.classId()}, {"name", detail.name()}, {"courseInfo", detail.courseInfo()}};
}

}  // namespace

WyxClassDetailHomeController::WyxClassDetailHomeController() = default;
WyxClassDetailHomeController::~WyxClassDetailHomeController() = default;

// Only type 2 rows lead anywhere; a type 1 heading gives None. For resType 5 the progress decides:
// 99 opens the homework page, 100 goes to the exam app.
WyxClassDetailHomeController::TaskRoute WyxClassDetailHomeController::routeFor(
    const WyxRevTask& task) {
    if (task.type() != 2) return TaskRoute::None;
    switch (task.resType()) {
        case 3:
        case 4:
            return TaskRoute::Questionnaire;
        case 5:
            return task.progress() >= 100 ? TaskRoute::Exam : TaskRoute::Homework;
        case 6:
        case 7:
            return TaskRoute::Exam;
        default:
            return TaskRoute::Course;
    }
}

std::string WyxClassDetailHomeController::praiseTitle(long long count, bool answered) {
    return " " + std::to_string(count) + (answered ? "  " : "");
}

void WyxClassDetailHomeController::initNav() {
    // Blank images take the place of the bar's background and its shadow line. Without a
    // navigation controller there is no bar to change.
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setBackgroundImage(
            std::make_shared<const platform::Image>(platform::Image::Description{}),
            platform::BarMetrics::Default);
        navigation->navigationBar().setShadowImage(
            std::make_shared<const platform::Image>(platform::Image::Description{}));
    }
}

void WyxClassDetailHomeController::initView() {
    const auto bounds = view()->bounds();
    topView_ = std::make_shared<WyxClassDetailTopView>(
        platform::Rect{0, 0, bounds.width(), kHeaderHeight});
    topView_->setBackgroundColor(moduleBlue());
    topView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    // The header and the table belong to this page and keep the callbacks given to them, so a
    // strong reference in those callbacks would form a cycle and the page would never be freed.
    platform::WeakRef<WyxClassDetailHomeController> weakSelf(this);
    topView_->setTopViewScroll([weakSelf](long page) {
        if (auto self = weakSelf.lock())
            self->navigationItem().setTitle(page == 1 ? kSecondPageTitle : "");
    });
    view()->addSubview(topView_);
    // The empty frame is provisional; layoutTable sets the real one at the end of this method.
    tableView_ = std::make_shared<platform::TableView>(platform::Rect{});
    tableView_->setBackgroundColor(platform::Color::colorWithRed(0.925, 0.925, 0.945));
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    // Both cell classes must be registered before the table first asks for a row, since the cells
    // are dequeued by these identifiers.
    tableView_->registerClass<WyxCRevCourseHeaderCell>(WyxCRevCourseHeaderCell::kIdentifier);
    tableView_->registerClass<WyxRevCourseCell>(WyxRevCourseCell::kIdentifier);
    tableView_->setSeparatorInset({});
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    tableView_->setMj_header(platform::RefreshNormalHeader::headerWithRefreshingBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->requestClassDetail();
    }));
    view()->addSubview(tableView_);
    layoutTable();
}

// Fits the table between the header and the enrol button, if there is one. In a view 667 high it
// gets 667 - 115 = 552, or 508 once the 44 high button exists. The clamp to 0 keeps a very short
// view from giving a negative height.
void WyxClassDetailHomeController::layoutTable() {
    const auto bounds = view()->bounds();
    const double bottom = signupBtn_ ? kSignupHeight : 0;
    tableView_->setFrame({0, kHeaderHeight, bounds.width(),
                          std::max(0.0, bounds.height() - kHeaderHeight - bottom)});
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
}

void WyxClassDetailHomeController::viewDidAppear(bool animated) {
    WyxClassDetailBaseController::viewDidAppear(animated);
    // The rows of the previous answer stay on screen until the new one arrives.
    requestClassDetail();
}

void WyxClassDetailHomeController::setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass) {
    WyxClassDetailBaseController::setOnlineClass(std::move(onlineClass));
}

// Gives an empty text when there is no class or its id cannot be read as text; callers pass that
// on unchanged.
std::string WyxClassDetailHomeController::classIdText() const {
    return onlineClass() ? platform::Json::text(onlineClass()->class_id()).value_or("") : "";
}

void WyxClassDetailHomeController::requestClassDetail() {
    // Without a class there is nothing to ask for, and the page stays as it is.
    if (!onlineClass()) return;
    const auto periodId = platform::Json::text(onlineClass()->period_id()).value_or("");
    platform::WeakRef<WyxClassDetailHomeController> weakSelf(this);
    // The callbacks hold the page itself, so it is still there when the answer comes, even if it
    // has left the screen.
    auto self = platform::sharedFrom(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->online_revise_requestClassDetailWithClassId(
        classIdText(), periodId, true,
        [self](const std::shared_ptr<WyxRevClassDetail>& detail) {
            // The detail must be stored before configureView, which reads it from the field. The
            // old object is dropped whole, so pointers to its tasks taken earlier no longer belong
            // to the page.
            self->classDetail_ = detail;
            self->configureView();
            if (const auto& header = self->tableView_->mj_header()) header->endRefreshing();
            self->removeNetworkErrorView();
        },
        [self](const OrvRequestError& error) {
            self->handleRequestError(error, self->tableView_);
        }));
}

// reloadData makes the table ask for its rows again from classDetail_. configureRightBtn then
// builds a new praise button and asks the server for the praise state, so one detail answer leads
// to a second request.
void WyxClassDetailHomeController::configureView() {
    topView_->setClassDetail(classDetail_);
    tableView_->reloadData();
    configureRightBtn();
}

// --- Rows

long WyxClassDetailHomeController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    // Zero rows without a detail or a task list. The row methods below rely on this: they read
    // classDetail_->tasks() without testing it again.
    if (!classDetail_ || !classDetail_->tasks()) return 0;
    return static_cast<long>(classDetail_->tasks()->size());
}

// Tells whether the heading at this row has no task under it: either it is the last row or another
// heading follows. With types 1, 2, 1, row 0 gives false because row 1 is a task, and row 2 gives
// true because 3 is past the end. A null entry after the heading counts as content.
bool WyxClassDetailHomeController::isEmptyState(long row) const {
    if (!classDetail_ || !classDetail_->tasks()) return true;
    const auto& tasks = *classDetail_->tasks();
    const auto next = static_cast<std::size_t>(row + 1);
    return next >= tasks.size() || (tasks[next] && tasks[next]->type() == 1);
}

std::shared_ptr<platform::TableViewCell>
WyxClassDetailHomeController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    // Headings and tasks share one flat list, so the row number is the index into it.
    const auto& task = classDetail_->tasks()->at(static_cast<std::size_t>(path.row));
    if (task && task->type() == 2) {
        auto cell = std::dynamic_pointer_cast<WyxRevCourseCell>(
            table.dequeueReusableCellWithIdentifier(WyxRevCourseCell::kIdentifier, path));
        if (cell) cell->setModel(task);
        return cell;
    }
    if (task && task->type() == 1) {
        auto cell = std::dynamic_pointer_cast<WyxCRevCourseHeaderCell>(
            table.dequeueReusableCellWithIdentifier(WyxCRevCourseHeaderCell::kIdentifier, path));
        if (cell) {
            cell->setModel(task);
            // Cells are reused, so this is set on each pass in both directions; otherwise a
            // heading could keep the state of the row that used the cell before.
            cell->shouldHideRightPart(isEmptyState(path.row));
        }
        return cell;
    }
    // A row of a kind the class does not know stays empty.
    return std::make_shared<platform::TableViewCell>();
}

std::optional<double> WyxClassDetailHomeController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto& task = classDetail_->tasks()->at(static_cast<std::size_t>(path.row));
    // Whatever is not a heading, null entries included, takes the task height.
    return task && task->type() == 1 ? kHeaderRowHeight : kTaskRowHeight;
}

void WyxClassDetailHomeController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    // Clears the highlight first, so the row is not still marked when the user comes back from the
    // opened page.
    table.deselectRowAtIndexPath(path, true);
    const auto& task = classDetail_->tasks()->at(static_cast<std::size_t>(path.row));
    if (task) openTask(task);
}

// Pages opened by name get the class and task as JSON and build their own models, while the
// homework page gets the live objects and shares them with this page. The Course branch reads
// classDetail_ unchecked, which holds because a tap needs a row and a row needs a detail.
void WyxClassDetailHomeController::openTask(const std::shared_ptr<WyxRevTask>& task) {
    const auto klass = onlineClass() ? KibClassArgument::ofOnline(*onlineClass()) : nullptr;
    switch (routeFor(*task)) {
        case TaskRoute::None:
            return;
        case TaskRoute::Exam:
            return gotoExam();
        case TaskRoute::Questionnaire:
            return pushViewController(
                ZoneRoutedPages::page("WyxQuestionnaireViewController",
                                      {{"revClass", klass}, {"task", taskArgument(*task)}}),
                true);
        case TaskRoute::Homework: {
            auto page = platform::make<WyxOLHomeworkViewController>();
            page->setRevClass(onlineClass());
            page->setTask(task);
            return pushViewController(page, true);
        }
        case TaskRoute::Course:
            return pushViewController(
                ZoneRoutedPages::page("WyxRevCourseViewController",
                                      {{"revClass", klass},
                                       {"classDetail", classDetailArgument(*classDetail_)},
                                       {"task", taskArgument(*task)}}),
                true);
    }
}

void WyxClassDetailHomeController::gotoExam() {
    // No task is handed over: whichever exam row was tapped, the jump is the same.
    KibJumpAppHelper::jumpToExam();
}

// --- Praise

void WyxClassDetailHomeController::setIsPraised(bool praised) {
    // The flag is kept even when there is no button yet; the button only mirrors it.
    isPraised_ = praised;
    if (barPraiseBtn_) barPraiseBtn_->setSelected(praised);
}

// Runs after each detail answer and after a successful mark, and replaces the bar items each time.
// The new button starts unselected; the request at the end brings its selected state.
void WyxClassDetailHomeController::configureRightBtn() {
    if (!classDetail_) return;
    barPraiseBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    barPraiseBtn_->setTintColor(platform::Color::whiteColor());
    barPraiseBtn_->setImage(templateImage("Fabulous3"), platform::control_state::Normal);
    barPraiseBtn_->setImage(templateImage("Fabulous4"), platform::control_state::Selected);
    barPraiseBtn_->setTitle(praiseTitle(classDetail_->praiseNum(), false),
                            platform::control_state::Normal);
    barPraiseBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(11));
    // The size depends on the image, title and font, so this has to come after all three are set.
    barPraiseBtn_->sizeToFit();
    // Its title is only a count; a person names it by this.
    barPraiseBtn_->setAccessibilityIdentifier("barPraiseBtn");
    barPraiseBtn_->addTarget(this, &WyxClassDetailHomeController::praiseClass,
                             platform::control_events::TouchUpInside);
    // The marking popup has no other way in: its item stands beside the praise button.
    navigationItem().setRightBarButtonItems(
        {platform::BarButtonItem::withCustomView(barPraiseBtn_),
         platform::BarButtonItem::withTitle(kMarkItem, platform::BarButtonItemStyle::Plain, this,
                                            &WyxClassDetailHomeController::rightBtnClicked)});
    requestClassIsPraised();
}

// A refusal, an empty answer or a page already gone leaves the state as it was. An answer that is
// not a boolean counts as not praised.
void WyxClassDetailHomeController::requestClassIsPraised() {
    platform::WeakRef<WyxClassDetailHomeController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->online_revise_isPraisedCommentOrClassWithId(
        classDetail_->classId(), kClassPraiseType,
        [weakSelf](const KibPayload::Answer& answer) {
            auto self = weakSelf.lock();
            if (self && answer)
                self->setIsPraised(platform::Json::boolean(*answer).value_or(false));
        },
        [](const OrvRequestError&) {}));
}

void WyxClassDetailHomeController::praiseClass() {
    // Asks for the opposite of the last known state: a praised class is unpraised and the other
    // way round.
    requestPraise(!isPraised_);
}

void WyxClassDetailHomeController::requestPraise(bool praise) {
    if (!classDetail_) return;
    const auto recordId = platform::Json::text(classDetail_->classId()).value_or("");
    // A second tap while the answer is awaited would count twice.
    if (!praising_.begin(recordId)) return;
    // Nothing on screen changes until the server answers. The id is copied into the callbacks
    // because classDetail_ may be replaced while the request is under way.
    auto self = platform::sharedFrom(this);
    auto* engine = KibHTTPEngine::sharedEngine().get();
    auto done = [self, recordId, praise](const KibPayload::Answer&) {
        self->didPraise(recordId, praise);
    };
    auto failed = [self, recordId](const OrvRequestError& error) {
        // Both outcomes must end the id; if this one did not, a failed request would block later
        // taps for the same class.
        self->praising_.end(recordId);
        platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
    };
    pageRequests().keep(praise ? engine->online_revise_praiseCommentOrClassWithId(
                                     classDetail_->classId(), kClassPraiseType, done, failed)
                               : engine->online_revise_depraiseCommentOrClassWithId(
                                     classDetail_->classId(), kClassPraiseType, done, failed));
}

void WyxClassDetailHomeController::didPraise(const std::string& recordId, bool praise) {
    // Ended before the check below, so an answer for a class no longer shown still frees its id.
    praising_.end(recordId);
    // A reload meanwhile may have brought another class's detail; the answer is for this one.
    if (!classDetail_ || platform::Json::text(classDetail_->classId()).value_or("") != recordId)
        return;
    const auto state = WyxRevPraiseUpdate::after({isPraised_, classDetail_->praiseNum()}, praise);
    // Written back to the model because configureRightBtn takes the count from there when it
    // rebuilds the button.
    classDetail_->setPraiseNum(state.count);
    setIsPraised(state.praised);
    if (barPraiseBtn_) {
        barPraiseBtn_->setTitle(praiseTitle(state.count, true), platform::control_state::Normal);
        // The new title can be wider, as when \" 9\" becomes \" 10  \", so the button is measured
        // again.
        barPraiseBtn_->sizeToFit();
    }
}

// --- Marking

void WyxClassDetailHomeController::rightBtnClicked() {
    auto mark = platform::make<WyxClassDetailMarkView>();
    // Kept weakly: once shown, the popup is owned by the window, and removing it from there lets
    // it go. If there was no window to show it in, it is freed when this method returns.
    markView_ = mark;
    platform::WeakRef<WyxClassDetailHomeController> weakSelf(this);
    mark->setMarkResult([weakSelf](double value) {
        auto self = weakSelf.lock();
        if (!self) return;
        // 0 is the value before a star is touched. The popup stays open so the user can still
        // choose one.
        if (value == 0) return platform::StatusOverlay::showInfoWithStatus(kNoMark);
        self->markRequestWithMark(value);
    });
    mark->show();
}

// The busy overlay shown first is replaced by the success or the error text. The popup is hidden
// on success alone, so after an error the chosen stars are still there for another try.
void WyxClassDetailHomeController::markRequestWithMark(double mark) {
    platform::StatusOverlay::show();
    auto self = platform::sharedFrom(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->online_revise_markClassWithClassId(
        classIdText(), mark,
        [self, mark](const KibPayload::Answer&) {
            platform::StatusOverlay::showSuccessWithStatus(kMarked);
            if (self->classDetail_) self->classDetail_->setScore(mark);
            if (auto popup = self->markView_.lock()) popup->hide();
            self->configureRightBtn();
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

// --- Enrolling again

void WyxClassDetailHomeController::showSignupBtn() {
    (void)view();
    // The view is asked for first so that the table exists by the time layoutTable runs. A second
    // call stops here and leaves the one button in place.
    if (signupBtn_) return;
    const auto bounds = view()->bounds();
    signupBtn_ = platform::Button::buttonWithType(platform::ButtonType::System);
    signupBtn_->setBackgroundColor(moduleBlue());
    signupBtn_->setTitle(kSignup, platform::control_state::Normal);
    signupBtn_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    signupBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
    // In a view 667 high the button starts at 623, exactly where the shortened table ends (115 +
    // 508). The flexible top margin keeps it at the bottom when the view changes height.
    signupBtn_->setFrame({0, bounds.height() - kSignupHeight, bounds.width(), kSignupHeight});
    signupBtn_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleTopMargin);
    signupBtn_->addTarget(this, &WyxClassDetailHomeController::signupBtnClicked,
                          platform::control_events::TouchUpInside);
    view()->addSubview(signupBtn_);
    // Has to follow the assignment of signupBtn_, which layoutTable tests to decide whether to
    // leave room.
    layoutTable();
}

void WyxClassDetailHomeController::signupBtnClicked() {
    submitOnline(classIdText());
}

// Looks the class up by its id alone and opens the enrolment page with the answer. A failed
// request and an answer without a usable class id end alike, with the retry text in place of the
// busy one.
void WyxClassDetailHomeController::submitOnline(const std::string& classId) {
    platform::StatusOverlay::showWithStatus(kSignupBusy);
    auto self = platform::sharedFrom(this);
    pageRequests().keep(
        KibHTTPEngine::sharedEngine()->online_revise_GetClassDetailForsSignUpWithCode(
            std::nullopt, classId,
            [self](const KibPayload::Answer& reply) {
                // The model serves just to check the id; the next page receives the raw reply, so
                // fields this model does not read are passed on too.
                auto detail = makeModel<WyxRevClassDetail>(reply.value_or(nullptr));
                if (!detail || platform::Json::text(detail->classId()).value_or("").empty())
                    return platform::StatusOverlay::showInfoWithStatus(kRetry);
                platform::StatusOverlay::dismiss();
                self->pushViewController(
                    ZoneRoutedPages::page("WyxOnlineEnrolInfoController",
                                          {{"classDetail", reply.value_or(nullptr)}}),
                    true);
            },
            [](const OrvRequestError&) { platform::StatusOverlay::showInfoWithStatus(kRetry); }));
}
