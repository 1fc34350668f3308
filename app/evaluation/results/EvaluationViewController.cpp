/*
 * Fetches one class's evaluation summary and lays it out as a grouped table whose rows open
 * further pages or carry publish switches. Appearing, pulling the refresh header and a successful
 * publish all lead to getData, which replaces model_ and calls showData; the table is built there
 * on the first answer and only reloaded afterwards. The table callbacks read model_ at each call,
 * so a new model has to be followed by a reload. classId_, type_ and host_ must be set before the
 * page appears, because they choose the request, the title and the sections.
 */
#include "app/evaluation/results/EvaluationViewController.h"

#include "app/evaluation/EvaluationLayout.h"
#include "app/evaluation/model/EvaluationDetailModel.h"
#include "app/evaluation/model/EvaluationModel.h"
#include "app/evaluation/results/EvaluationCourseTableViewCell.h"
#include "app/evaluation/results/EvaluationHeaderView.h"
#include "app/evaluation/results/EvaluationItemDetailViewController.h"
#include "app/evaluation/results/EvaluationMoreViewController.h"
#include "app/evaluation/results/EvaluationNotListViewController.h"
#include "app/evaluation/results/EvaluationSponsorTableViewCell.h"
#include "app/evaluation/student/WyxRevEvaluateListController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

namespace {

// Section numbers in display order. kMine is last, so leaving it out moves no other section; the
// sponsor section instead keeps its place on the sponsor form and reports no rows there.
constexpr long kSummary = 0;
constexpr long kCourses = 1;
constexpr long kQuestions = 2;
constexpr long kSponsor = 3;
constexpr long kMine = 4;
constexpr long long kHeadTeacherTrainee = 6;

}  // namespace

void EvaluationViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
}

void EvaluationViewController::viewDidAppear(bool animated) {
    TemplateViewController::viewDidAppear(animated);
    platform::WeakRef<EvaluationViewController> weakSelf(this);
    // The weak reference covers a page that is closed before the delay runs out; the load is then
    // skipped.
    platform::RunLoop::main().postAfter(kLoadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->getData();
    });
}

// A successful answer replaces the model and redraws the table. A failed one leaves the earlier
// model and rows in place and only logs its message. Both end the pull animation, and both test
// tableView_ first, because the first load runs before showData has built the table.
void EvaluationViewController::getData() {
    navigationItem().setTitle(host_ ? kSponsorTitle : kClassTitle);
    platform::WeakRef<EvaluationViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getAdminEvaluation(
        static_cast<int>(type_), classId_,
        [weakSelf](const KibHTTPEngine::Payload& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (self->tableView_) self->tableView_->mj_header()->endRefreshing();
            // An answer that does not map reads as an unpublished summary without rows.
            self->model_ =
                platform::JsonModelMapper::map<EvaluationModel>(answer.value_or(nlohmann::json()))
                    .value;
            // From the first successful answer on, model_ is never null again; the null checks
            // elsewhere cover the time before it.
            if (!self->model_) self->model_ = std::make_shared<EvaluationModel>();
            self->showData();
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (self->tableView_) self->tableView_->mj_header()->endRefreshing();
            KIB_LOG_INFO(error.message().value_or(""));
        }));
}

void EvaluationViewController::showData() {
    // The table is created once and then kept, so later answers reach only the reload at the end.
    // Until the first successful answer there is no table on the page, and so no header to pull.
    if (!tableView_) {
        tableView_ = std::make_shared<platform::TableView>(view()->bounds(),
                                                           platform::TableViewStyle::Grouped);
        tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                        platform::autoresizing::FlexibleHeight);
        tableView_->setEstimatedRowHeight(44);
        tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        tableView_->setTableFooterView(std::make_shared<platform::View>(
            platform::Rect{0, 0, view()->bounds().size.width, 50}));
        tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
        tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
        // A pull calls getData directly. Its two callbacks have to end the refreshing, or the
        // header would go on spinning after the answer.
        auto header = platform::RefreshNormalHeader::headerWithRefreshingTarget(
            this, &EvaluationViewController::getData);
        header->lastUpdatedTimeLabel()->setHidden(true);
        tableView_->setMj_header(header);
        view()->addSubview(tableView_);
    }
    tableView_->reloadData();
}

// Decides whether the kMine section exists. It is false on the sponsor form, and also while
// setMainClass has not supplied a class, whatever the user's role.
bool EvaluationViewController::showsMyEvaluation() const {
    return !host_ && mainClass_ && mainClass_->userRoleCode() == kHeadTeacherTrainee;
}

long EvaluationViewController::numberOfSectionsInTableView(platform::TableView&) {
    return showsMyEvaluation() ? 5 : 4;
}

// The list counts come from the same model lists that listCell indexes, which keeps the row
// numbers valid as long as a reload follows each change of model_. On the class form, three
// courses and two questionnaires give 1, 3, 2 and 1 rows, plus 1 when kMine is present.
long EvaluationViewController::tableView_numberOfRowsInSection(platform::TableView&, long section) {
    switch (section) {
        case kSummary:
            return 1;
        case kCourses:
            return model_ ? static_cast<long>(model_->courseList().size()) : 0;
        case kQuestions:
            return model_ ? static_cast<long>(model_->questionList().size()) : 0;
        case kSponsor:
            return host_ ? 0 : 1;
        default:
            return 1;
    }
}

// A reused card is configured in full again, the same as a new one. Its two blocks lead to
// showView and showMore, which test the publish status themselves, so the card does not have to.
// They hold the page weakly because the page owns the table and the table its cells.
std::shared_ptr<platform::TableViewCell> EvaluationViewController::summaryCell(
    platform::TableView& table) {
    auto card = std::dynamic_pointer_cast<EvaluationHeaderView>(
        table.dequeueReusableCellWithIdentifier(EvaluationHeaderView::kIdentifier));
    if (!card) card = std::make_shared<EvaluationHeaderView>();
    card->setHost(host_);
    platform::WeakRef<EvaluationViewController> weakSelf(this);
    card->setViewBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->showView();
    });
    card->setMoreBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->showMore();
    });
    card->setModel(model_);
    return card;
}

// Courses and questionnaires share one cell class under two reuse identifiers, so a cell wired for
// one kind is not handed back for the other. model_ is used without a null check because these
// sections have no rows while it is null.
std::shared_ptr<platform::TableViewCell> EvaluationViewController::listCell(
    platform::TableView& table, platform::IndexPath path) {
    const bool course = path.section == kCourses;
    const char* identifier = course ? EvaluationCourseTableViewCell::kIdentifier
                                    : EvaluationCourseTableViewCell::kQuestionIdentifier;
    auto cell = std::dynamic_pointer_cast<EvaluationCourseTableViewCell>(
        table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = std::make_shared<EvaluationCourseTableViewCell>(identifier);
    platform::WeakRef<EvaluationViewController> weakSelf(this);
    const auto row = static_cast<std::size_t>(path.row);
    if (course) {
        cell->setModel(model_->courseList().at(row));
        // The button travels with the id because its selected state decides which way the publish
        // request goes. A questionnaire row passes two ids, as its request needs the class as well
        // as the project.
        cell->setPublishBlock([weakSelf](const std::string& id, platform::Button& button) {
            if (auto self = weakSelf.lock()) self->publishCourse(id, button);
        });
    } else {
        cell->setQuestionModel(model_->questionList().at(row));
        cell->setQuestionPublishBlock([weakSelf](const std::string& classId,
                                                 const std::string& projId,
                                                 platform::Button& button) {
            if (auto self = weakSelf.lock()) self->publishQuestionStatus(classId, projId, button);
        });
    }
    return cell;
}

std::shared_ptr<platform::TableViewCell> EvaluationViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    switch (path.section) {
        case kSummary:
            return summaryCell(table);
        case kCourses:
        case kQuestions:
            return listCell(table, path);
        case kSponsor: {
            auto cell = std::dynamic_pointer_cast<EvaluationSponsorTableViewCell>(
                table.dequeueReusableCellWithIdentifier(
                    EvaluationSponsorTableViewCell::kIdentifier));
            if (!cell) cell = std::make_shared<EvaluationSponsorTableViewCell>();
            cell->setModel(model_);
            return cell;
        }
        // Only kMine arrives here. Its text is fixed and there is at most one such row, so a plain
        // cell is made each time without going through the reuse queue.
        default: {
            auto cell = std::make_shared<platform::TableViewCell>();
            cell->textLabel()->setText(kMyEvaluation);
            cell->textLabel()->setFont(platform::Font::systemFontOfSize(14));
            cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
            return cell;
        }
    }
}

std::optional<double> EvaluationViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    switch (path.section) {
        case kSummary:
            return EvaluationHeaderView::kHeight;
        case kCourses:
        case kQuestions:
            return EvaluationCourseTableViewCell::kHeight;
        case kSponsor:
            return EvaluationSponsorTableViewCell::kHeight;
        default:
            return 44;
    }
}

// The gap above the questionnaires is 10 only when there are some; without them it falls to the
// minimum, so the empty section adds no visible band. The sponsor and kMine sections have 10 in
// every case.
std::optional<double> EvaluationViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long section) {
    if (section == kSummary || section == kCourses) return EvaluationLayout::kMinimalHeight;
    if (section == kQuestions) {
        return model_ && !model_->questionList().empty() ? 10 : EvaluationLayout::kMinimalHeight;
    }
    return 10;
}

std::optional<double> EvaluationViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return EvaluationLayout::kMinimalHeight;
}

// Does nothing when the page is not inside a navigation controller.
void EvaluationViewController::push(std::shared_ptr<platform::ViewController> page) {
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

// Deselecting comes first because the branches below may return early. Nothing opens before model_
// is set, not even the rows that do not read it. A tap on the summary row matches no branch; that
// row acts through the card's blocks.
void EvaluationViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (!model_) return;
    const auto row = static_cast<std::size_t>(path.row);
    if (path.section == kCourses) return showItemDetail(path.row);
    if (path.section == kQuestions) {
        const auto& question = model_->questionList().at(row);
        // A tap on an unpublished questionnaire is ignored without a message, while showView and
        // showMore report an unpublished summary.
        if (!question || !question->isPublished()) return;
        auto page = platform::make<EvaluationNotListViewController>();
        page->setCourseOrQuestion(false);
        page->setClassId(classId_);
        // A learning-level questionnaire is listed under type 3 whichever form this page shows;
        // another one keeps the page's type, so on the class form the list receives 3 or 0.
        page->setType(question->isLearningLevel() ? 3 : type_);
        page->setAssessId(question->id());
        return push(page);
    }
    if (path.section == kSponsor) {
        // Opens this same page class as the sponsor form of the same class. With host set, its own
        // sponsor section has no rows, so the nesting stops after one level. It needs no main
        // class, since host already rules out kMine.
        auto page = platform::make<EvaluationViewController>();
        page->setClassId(classId_);
        page->setType(1);
        page->setHost(true);
        return push(page);
    }
    if (path.section == kMine && mainClass_) {
        auto page = platform::make<WyxRevEvaluateListController>();
        // The id is taken from mainClass_, not from classId_, and becomes an empty string when it
        // has no text form.
        page->setClassId(platform::Json::text(mainClass_->class_id()).value_or(""));
        push(page);
    }
}

// The row is checked here because the method is public and may be called without a tap. With three
// courses, rows 0 to 2 pass, while -1 and 3 open nothing, and neither does a null or unpublished
// course. The detail page gets a model built from the course, besides the ids it is opened with.
void EvaluationViewController::showItemDetail(long row) {
    if (!model_ || row < 0 || row >= static_cast<long>(model_->courseList().size())) return;
    const auto& course = model_->courseList()[static_cast<std::size_t>(row)];
    if (!course || !course->publishStatus()) return;
    auto page = platform::make<EvaluationItemDetailViewController>();
    page->setClassId(classId_);
    page->setType(type_);
    page->setAssessId(course->id());
    page->setModel(EvaluationDetailModel::fromCourse(*course));
    push(page);
}

// A summary that has not loaded and one that is unpublished give the same message. The list opens
// with the summary's own assessId, where the table rows pass the id of their course or
// questionnaire.
void EvaluationViewController::showView() {
    if (!model_ || !model_->publishStatus()) {
        platform::StatusOverlay::showErrorWithStatus(kUnpublished);
        return;
    }
    auto page = platform::make<EvaluationNotListViewController>();
    page->setClassId(classId_);
    page->setType(type_);
    page->setAssessId(model_->assessId());
    push(page);
}

// Applies the same publish test as showView before opening its page.
void EvaluationViewController::showMore() {
    if (!model_ || !model_->publishStatus()) {
        platform::StatusOverlay::showErrorWithStatus(kUnpublished);
        return;
    }
    auto page = platform::make<EvaluationMoreViewController>();
    page->setClassId(classId_);
    page->setType(type_);
    page->setAssessId(model_->assessId());
    push(page);
}

// Both publish requests end here. The key is released first, on success and on failure, because a
// key left in publishing_ would go on holding back its switch. After a success the button is not
// changed here; getData fetches the summary and the reload shows the new state. After a failure
// the rows stay as they were.
void EvaluationViewController::publishDone(const std::string& key, bool ok,
                                           const std::string& message) {
    publishing_.end(key);
    if (!ok) {
        platform::StatusOverlay::showErrorWithStatus(message);
        return;
    }
    platform::StatusOverlay::dismiss();
    getData();
}

// The tap is dropped when begin refuses the key, before anything is sent. The prefix keeps the two
// kinds apart in the shared publishing_: an id of 12 gives "course 12" here and "questionnaire 12"
// below, so neither holds back the other.
void EvaluationViewController::publishCourse(const std::string& courseId,
                                             platform::Button& button) {
    const std::string key = "course " + courseId;
    if (!publishing_.begin(key, &button)) return;
    platform::StatusOverlay::show();
    platform::WeakRef<EvaluationViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->updateEvaluationStatus(
        button.isSelected() ? 0 : 1, courseId,
        [weakSelf, key](const KibHTTPEngine::Payload&) {
            if (auto self = weakSelf.lock()) self->publishDone(key, true, "");
        },
        [weakSelf, key](const OrvRequestError& error) {
            if (auto self = weakSelf.lock())
                self->publishDone(key, false, error.message().value_or(""));
        }));
}

// Works like publishCourse, with a key built from projId alone, so requests for one project share
// a mark whatever their classId.
void EvaluationViewController::publishQuestionStatus(const std::string& classId,
                                                     const std::string& projId,
                                                     platform::Button& button) {
    const std::string key = "questionnaire " + projId;
    if (!publishing_.begin(key, &button)) return;
    platform::StatusOverlay::show();
    platform::WeakRef<EvaluationViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->updateQuestionStatus(
        button.isSelected() ? 0 : 1, classId, projId,
        [weakSelf, key](const KibHTTPEngine::Payload&) {
            if (auto self = weakSelf.lock()) self->publishDone(key, true, "");
        },
        [weakSelf, key](const OrvRequestError& error) {
            if (auto self = weakSelf.lock())
                self->publishDone(key, false, error.message().value_or(""));
        }));
}
