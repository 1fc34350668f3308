/*
 * Loads a class's questionnaires, lists them and lets the administrator publish or withdraw each
 * one. setClassId() starts the request, listArrived() turns the answer into records and reloads
 * the table, and the table methods read those records by row. A tap on a cell's button comes back
 * through its block to updateQuestionnaire(), which changes button and record only after the
 * server has agreed. The callbacks hold the page weakly, so a late answer does not keep it alive.
 */
#include "app/evaluation/questionnaire/WyxAdminQuestionnaireListController.h"

#include "app/evaluation/model/KibQuestionnaire.h"
#include "app/evaluation/questionnaire/WyxAdminQuestionnaireListCell.h"
#include "app/evaluation/results/WyxQuestionnaireNotListViewController.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

void WyxAdminQuestionnaireListController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Plain, this);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    view()->addSubview(tableView_);
}

void WyxAdminQuestionnaireListController::viewWillDisappear(bool animated) {
    WyxTemplateViewController::viewWillDisappear(animated);
    // Only the list request is cancelled here; status changes are handed to pageRequests()
    // instead. The lock fails, and nothing is cancelled, once the request object is gone.
    if (auto running = request_.lock()) running->cancel();
}

void WyxAdminQuestionnaireListController::setClassId(std::string classId) {
    classId_ = std::move(classId);
    requestQuestionnaires();
}

void WyxAdminQuestionnaireListController::requestQuestionnaires() {
    // Clears the error left by an earlier failure, since loadDataAgain() comes through here for a
    // retry.
    removeNetworkErrorView();
    platform::WeakRef<WyxAdminQuestionnaireListController> weakSelf(this);
    request_ = KibHTTPEngine::sharedEngine()->getAdminQuestionnairesWith(
        classId_,
        [weakSelf](const KibHTTPEngine::Payload& answer) {
            if (auto self = weakSelf.lock()) self->listArrived(answer);
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->showNetworkErrorView();
        });
}

void WyxAdminQuestionnaireListController::listArrived(const KibHTTPEngine::Payload& answer) {
    // A missing answer is tested first because the array check dereferences it. A wrong shape is
    // treated like a failed request, with a message in addition.
    if (!answer || !answer->is_array()) {
        platform::StatusOverlay::showErrorWithStatus(kWrongShape);
        showNetworkErrorView();
        return;
    }
    if (answer->empty()) {
        showEmptyViewWithTitle(kEmpty);
        return;
    }
    questionnaires_.clear();
    for (const auto& element : *answer) {
        // An element that gives no model is skipped, so rows count records, not answer elements:
        // three elements of which one fails give rows 0 and 1.
        if (auto record = makeModel<KibQuestionnaire>(element)) questionnaires_.push_back(record);
    }
    removeEmptyView();
    tableView_->reloadData();
}

// Asks the server for the opposite of what the button shows. An unselected button sends publish =
// true and, on success, becomes selected with status 1; the next tap sends false and ends at 0. On
// failure button and record stay as they were.
void WyxAdminQuestionnaireListController::updateQuestionnaire(unsigned long index,
                                                              platform::Button& button) {
    // The index was stored when the cell was filled, and the list may have become shorter since.
    // It is unsigned, so the upper bound is enough.
    if (index >= questionnaires_.size()) return;
    const auto record = questionnaires_[index];
    const bool publish = !button.isSelected();
    const std::string key = platform::Json::text(record->proj_id()).value_or("");
    // Nothing is sent when begin() refuses the key. Once it has accepted, both callbacks must call
    // end() with the same key, or the mark would stay.
    if (!publishing_.begin(key, &button)) return;
    // Holds the button until the callbacks are released; record is held in the same way, so both
    // can be updated even if the list was replaced or the page is gone.
    auto shown = platform::sharedFrom(&button);
    platform::WeakRef<WyxAdminQuestionnaireListController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->adminUpdateClassQuestionnaireStatus(
        publish, classId_, platform::Json::text(record->proj_id()),
        [weakSelf, key, record, shown, publish](const KibHTTPEngine::Payload&) {
            shown->setSelected(publish);
            // The record must follow the button, because a cell filled later takes its state from
            // the record.
            record->setStatus(publish ? 1 : 0);
            if (auto self = weakSelf.lock()) self->publishing_.end(key);
        },
        [weakSelf, key](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->publishing_.end(key);
            platform::StatusOverlay::showErrorWithStatus(kFailed);
        }));
}

long WyxAdminQuestionnaireListController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                          long) {
    return static_cast<long>(questionnaires_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxAdminQuestionnaireListController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxAdminQuestionnaireListCell>(
        table.dequeueReusableCellWithIdentifier(WyxAdminQuestionnaireListCell::kClassName));
    // Reached when no cell can be reused or the reused one has another type. If the layout gives
    // none either, a plain cell is returned, so the table does not get null.
    if (!cell) {
        cell = UIView_Extension::viewFromXIB<WyxAdminQuestionnaireListCell>(
            WyxAdminQuestionnaireListCell::kClassName);
    }
    if (!cell) return std::make_shared<platform::TableViewCell>();
    const auto row = static_cast<unsigned long>(path.row);
    cell->setIndex(row);
    cell->setQuestionnaire(questionnaires_.at(row));
    platform::WeakRef<WyxAdminQuestionnaireListController> weakSelf(this);
    // The table holds the cell and this page holds the table, so a strong capture would close an
    // ownership cycle.
    cell->setDistributeBlock([weakSelf](unsigned long index, platform::Button& button) {
        if (auto self = weakSelf.lock()) self->updateQuestionnaire(index, button);
    });
    return cell;
}

std::optional<double> WyxAdminQuestionnaireListController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void WyxAdminQuestionnaireListController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    // Comes before the checks so that the highlight also fades on rows that open nothing.
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || path.row >= static_cast<long>(questionnaires_.size())) return;
    const auto& record = questionnaires_[static_cast<std::size_t>(path.row)];
    if (record->status() != 1) return;
    auto page = platform::make<WyxQuestionnaireNotListViewController>();
    // The page gets its class and questionnaire before it is pushed, so both are known when it
    // appears.
    page->setClassId(classId_);
    page->setProj_id(platform::Json::text(record->proj_id()).value_or(""));
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
