/*
 * Turns a class's evaluation answer into a sectioned table and acts on taps in it. loadData
 * fetches and showModel rebuilds totalArray_ and reloads the table; from then on a section number
 * is an index into totalArray_, which headers, cells and taps rely on. spreadIndex_ names the
 * section that has a row, and a change to it reaches the screen only when the sections concerned
 * are reloaded. The web pages, the overall form and a sent course all report back through
 * beginRefreshing, which runs refresh and so fetches again.
 */
#include "app/evaluation/student/WyxRevEvaluateListController.h"

#include "app/evaluation/EvaluationLayout.h"
#include "app/evaluation/EvaluationWebPage.h"
#include "app/evaluation/model/EvaluationStudentModel.h"
#include "app/evaluation/student/EvaluationStudentViewController.h"
#include "app/evaluation/student/WyxRevEvaluateCourseCell.h"
#include "app/evaluation/student/WyxRevEvaluateListView.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TapGestureRecognizer.h"

using M = EvaluationStudentCourseModel;

void WyxRevEvaluateListController::initNav() {
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
}

void WyxRevEvaluateListController::initData() {
    // The sentinel is the largest 64-bit value, which no section reaches; 0 would not do, as it is
    // the first section.
    spreadIndex_ = kNoSpread;
}

void WyxRevEvaluateListController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Grouped, this);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setMj_header(platform::RefreshNormalHeader::headerWithRefreshingTarget(
        this, &WyxRevEvaluateListController::refresh));
    view()->addSubview(tableView_);
    view()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &WyxRevEvaluateListController::closeSpread));
}

void WyxRevEvaluateListController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    platform::WeakRef<WyxRevEvaluateListController> weakSelf(this);
    // The page may be closed during the delay, so the task holds it weakly and then does nothing.
    platform::RunLoop::main().postAfter(kFirstLoadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->loadData();
    });
}

void WyxRevEvaluateListController::viewWillDisappear(bool animated) {
    WyxTemplateViewController::viewWillDisappear(animated);
    // req_ is weak, so a request that has finished and been released is simply skipped. This also
    // runs when another page is pushed on top, not only when the list is left for good.
    if (auto running = req_.lock()) running->cancel();
}

void WyxRevEvaluateListController::beginRefreshing() {
    tableView_->mj_header()->beginRefreshing();
}

void WyxRevEvaluateListController::refresh() {
    spreadIndex_ = kNoSpread;
    loadData();
}

void WyxRevEvaluateListController::loadData() {
    // The callbacks hold the page strongly, keeping it alive for as long as the request keeps
    // them.
    auto self = platform::sharedFrom(this);
    req_ = KibHTTPEngine::sharedEngine()->getStudentEvaluation(
        classId_,
        [self](const KibHTTPEngine::Payload& answer) {
            // An answer without a payload is mapped from a null JSON value instead of being
            // skipped, so the pull header is still released by showModel.
            self->showModel(platform::JsonModelMapper::map<EvaluationStudentModel>(
                                answer.value_or(nlohmann::json()))
                                .value);
        },
        [self](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
            // showModel does not run on failure, so the header has to be stopped here; the entries
            // already listed stay.
            self->tableView_->mj_header()->endRefreshing();
        });
}

// Rebuilds the sections in a fixed order: overall entry, courses, web entries, each group in the
// order of the answer. With template items, courses A and B and a web entry W listed as A, W, B,
// the result is overall, A, B, W as sections 0 to 3; without template items A becomes section 0.
// Entries of other kinds are dropped.
void WyxRevEvaluateListController::showModel(std::shared_ptr<EvaluationStudentModel> model) {
    model_ = std::move(model);
    tempList_ = model_ ? model_->tempList() : decltype(tempList_){};
    courseArray_.clear();
    thirdArray_.clear();
    if (model_) {
        for (const auto& entry : model_->assessList()) {
            // Later code dereferences entries without checking, so nulls must not get into the
            // arrays.
            if (!entry) continue;
            const auto kind = entry->kind();
            if (kind == M::kCourseKind) courseArray_.push_back(entry);
            if (kind == M::kPersonalKind || kind == M::kLearningKind) thirdArray_.push_back(entry);
        }
    }
    totalArray_.clear();
    if (!tempList_.empty()) {
        // This entry is made here, not taken from assessList, and carries nothing but its kind;
        // its header takes the title from the training name.
        auto overall = std::make_shared<M>();
        overall->setAssessType(std::to_string(M::kOverallKind));
        totalArray_.push_back(overall);
    }
    totalArray_.insert(totalArray_.end(), courseArray_.begin(), courseArray_.end());
    totalArray_.insert(totalArray_.end(), thirdArray_.begin(), thirdArray_.end());
    tableView_->reloadData();
    tableView_->mj_header()->endRefreshing();
    // The status only chooses the text for an empty list; a class with entries shows them whatever
    // its status.
    const bool ended = model_ && model_->trainStatus() == 2;
    showEmptyViewWhen(totalArray_.empty(), view()->bounds(), ended ? kEnded : kNothing);
}

void WyxRevEvaluateListController::tapHeader(long section) {
    // The number was stored in the header when it was built, so it is checked against the list as
    // it is now.
    if (section < 0 || section >= static_cast<long>(totalArray_.size())) return;
    const auto& entry = totalArray_[static_cast<std::size_t>(section)];
    switch (entry->kind()) {
        case M::kCourseKind: {
            std::vector<long> sections = {section};
            if (spreadIndex_ == section) {
                spreadIndex_ = kNoSpread;
            } else {
                // Two sections change when the open row moves: with 2 open, a tap on 4 reloads 4
                // and 2 and leaves 4 open; a second tap on 4 reloads only 4 and leaves none open.
                // spreadIndex_ is set before the reload because the row counts are read from it.
                if (spreadIndex_ != kNoSpread) sections.push_back(static_cast<long>(spreadIndex_));
                spreadIndex_ = section;
            }
            tableView_->reloadSections(sections, platform::TableViewRowAnimation::Automatic);
            return;
        }
        case M::kPersonalKind:
        case M::kLearningKind:
            return openWebEvaluation(entry);
        case M::kOverallKind:
            return openOverallForm();
        default:
            return;
    }
}

void WyxRevEvaluateListController::openWebEvaluation(
    const std::shared_ptr<EvaluationStudentCourseModel>& entry) {
    auto* navigation = navigationController();
    if (!navigation) return;
    platform::WeakRef<WyxRevEvaluateListController> weakSelf(this);
    const std::string title = entry->assessTitle().value_or("");
    // The title is copied into the block, so the event can be sent even if the list is gone by
    // then; only the refresh needs the page.
    EvaluationWebPage::push(*navigation, entry->assessUrl().value_or(""), [weakSelf, title] {
        platform::AnalyticsClient::shared().event(kEvaluateEvent, title);
        if (auto self = weakSelf.lock()) self->beginRefreshing();
    });
}

void WyxRevEvaluateListController::openOverallForm() {
    auto* navigation = navigationController();
    if (!navigation) return;
    auto form = platform::make<EvaluationStudentViewController>();
    form->setClassId(classId_);
    platform::WeakRef<WyxRevEvaluateListController> weakSelf(this);
    form->setSubmitSuc([weakSelf] {
        if (auto self = weakSelf.lock()) self->beginRefreshing();
    });
    // The form gets the whole model, since the overall entry in the list has no content of its
    // own.
    form->setModel(model_);
    navigation->pushViewController(form, true);
}

void WyxRevEvaluateListController::submitCourse(
    const std::shared_ptr<EvaluationStudentCourseModel>& course) {
    if (!course) return;
    // A score of 0 means no stars were given; one star is the least that can be sent.
    if (course->assessScore() < 1) {
        platform::StatusOverlay::showInfoWithStatus(kNoScore);
        return;
    }
    // The content is an array even for a single course: id X with four stars gives [{"assessId":
    // X, "assessScore": 4}]. A missing id goes out as null.
    const nlohmann::json content = nlohmann::json::array(
        {{{"assessId", course->id() ? nlohmann::json(*course->id()) : nlohmann::json()},
          {"assessScore", course->assessScore()}}});
    const auto feedback = model_ ? model_->feedback() : std::nullopt;
    // Copied before sending, because model_ may be replaced by another fetch before the answer
    // arrives.
    const std::string name = model_ ? model_->trainingName().value_or("") : "";
    auto self = platform::sharedFrom(this);
    // Held apart from req_, so neither a new list fetch nor the cancel in this class's
    // viewWillDisappear touches the submission. On failure the list is not fetched again and the
    // chosen score stays in the course.
    pageRequests().keep(KibHTTPEngine::sharedEngine()->submitEvaluationStudent(
        classId_, content, feedback,
        [self, name](const KibHTTPEngine::Payload&) {
            platform::AnalyticsClient::shared().event(kEvaluateEvent, name);
            platform::StatusOverlay::showSuccessWithStatus(kSubmitted);
            self->beginRefreshing();
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

void WyxRevEvaluateListController::closeSpread() {
    if (spreadIndex_ == kNoSpread) return;
    const long open = static_cast<long>(spreadIndex_);
    // Must come before the reload, which asks for the row count again and would otherwise get 1.
    // The old number is kept in a local and checked against the table's section count, so a
    // section that no longer exists is not reloaded.
    spreadIndex_ = kNoSpread;
    if (open < tableView_->numberOfSections()) {
        tableView_->reloadSections({open}, platform::TableViewRowAnimation::Automatic);
    }
}

void WyxRevEvaluateListController::scrollViewWillBeginDragging(platform::ScrollView&) {
    closeSpread();
}

long WyxRevEvaluateListController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(totalArray_.size());
}

long WyxRevEvaluateListController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                   long section) {
    // Only tapHeader's course branch opens a section, so rows exist for courses alone; kNoSpread
    // equals no section and gives 0 everywhere.
    return spreadIndex_ == section ? 1 : 0;
}

std::shared_ptr<platform::TableViewCell>
WyxRevEvaluateListController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxRevEvaluateCourseCell>(
        table.dequeueReusableCellWithIdentifier(WyxRevEvaluateCourseCell::kIdentifier));
    if (!cell) cell = std::make_shared<WyxRevEvaluateCourseCell>();
    cell->setCourseModel(totalArray_.at(static_cast<std::size_t>(path.section)));
    platform::WeakRef<WyxRevEvaluateListController> weakSelf(this);
    // Set again on each use, as a reused cell still has its earlier block. The page owns the table
    // and the table its cells, so a strong reference here would form a cycle.
    cell->setSubmit([weakSelf](const std::shared_ptr<EvaluationStudentCourseModel>& course) {
        if (auto self = weakSelf.lock()) self->submitCourse(course);
    });
    return cell;
}

std::optional<double> WyxRevEvaluateListController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return WyxRevEvaluateCourseCell::kHeight;
}

std::optional<double> WyxRevEvaluateListController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return WyxRevEvaluateListView::kHeight;
}

std::optional<double> WyxRevEvaluateListController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return EvaluationLayout::kMinimalHeight;
}

std::shared_ptr<platform::View> WyxRevEvaluateListController::tableView_viewForHeaderInSection(
    platform::TableView&, long section) {
    auto header = WyxRevEvaluateListView::viewFromXIB();
    if (!header) return nullptr;
    // The name has to be set before the model, because setModel copies it into the title for the
    // overall entry.
    header->setClassName(model_ ? model_->trainingName().value_or("") : "");
    header->setIndex(section);
    header->setModel(totalArray_.at(static_cast<std::size_t>(section)));
    platform::WeakRef<WyxRevEvaluateListController> weakSelf(this);
    header->setTap([weakSelf](long index) {
        if (auto self = weakSelf.lock()) self->tapHeader(index);
    });
    return header;
}

void WyxRevEvaluateListController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
}
