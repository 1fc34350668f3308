/*
 * Lists a class's questionnaires for the trainee and opens the chosen one as a web page.
 * setClassId(), a pull on the table's header and the callback from an opened page all lead to
 * requestStuQuestionnaire(). Its answer goes to listArrived(), which rebuilds the records that the
 * table methods read by row. Each answer, good or bad, has to end the header's refreshing state.
 * Callbacks hold the page weakly and do nothing once it is gone.
 */
#include "app/evaluation/questionnaire/WyxStuQuestionnaireListController.h"

#include "app/evaluation/EvaluationWebPage.h"
#include "app/evaluation/model/KibQuestionnaire.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"

void WyxStuQuestionnaireListController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Plain, this);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    // The pull header calls the same request as the first load, so a refresh needs no method of
    // its own.
    tableView_->setMj_header(platform::RefreshNormalHeader::headerWithRefreshingTarget(
        this, &WyxStuQuestionnaireListController::requestStuQuestionnaire));
    view()->addSubview(tableView_);
}

void WyxStuQuestionnaireListController::viewWillDisappear(bool animated) {
    WyxTemplateViewController::viewWillDisappear(animated);
    // The request is held weakly; if it has already gone there is nothing to cancel. Opening a
    // questionnaire also leaves this page and so passes through here.
    if (auto running = request_.lock()) running->cancel();
}

void WyxStuQuestionnaireListController::setClassId(std::string classId) {
    classId_ = std::move(classId);
    // Loading starts at once, but the answer handlers use the table and its header, so initView()
    // must have run by the time they are called.
    requestStuQuestionnaire();
}

void WyxStuQuestionnaireListController::requestStuQuestionnaire() {
    platform::WeakRef<WyxStuQuestionnaireListController> weakSelf(this);
    request_ = KibHTTPEngine::sharedEngine()->getStuQuestionnairesWith(
        classId_,
        [weakSelf](const KibHTTPEngine::Payload& answer) {
            if (auto self = weakSelf.lock()) self->listArrived(answer);
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A failed request does not reach listArrived(), so the header has to be stopped here
            // too. Rows already shown stay in place.
            self->tableView_->mj_header()->endRefreshing();
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

// The three outcomes are branches instead of early returns, so that each of them reaches
// endRefreshing() at the end.
void WyxStuQuestionnaireListController::listArrived(const KibHTTPEngine::Payload& answer) {
    if (!answer || !answer->is_array()) {
        platform::StatusOverlay::showErrorWithStatus(kWrongShape);
        showNetworkErrorView();
    } else if (answer->empty()) {
        showEmptyViewWithTitle(kEmpty);
    } else {
        questionnaires_.clear();
        for (const auto& element : *answer) {
            // Elements that give no model are left out, so the row count can be lower than the
            // length of the answer.
            if (auto record = makeModel<KibQuestionnaire>(element))
                questionnaires_.push_back(record);
        }
        removeEmptyView();
        tableView_->reloadData();
    }
    tableView_->mj_header()->endRefreshing();
}

long WyxStuQuestionnaireListController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                        long) {
    return static_cast<long>(questionnaires_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxStuQuestionnaireListController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier("cellId");
    if (!cell) {
        // Style, arrow, font and icon are equal for all rows and are set only on a new cell. The
        // title is set on each call, because a reused cell still shows that of another row.
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         "cellId");
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        cell->textLabel()->setFont(platform::Font::systemFontOfSize(14));
        cell->imageView()->setImage(platform::Image::imageNamed(kIcon));
    }
    const auto& record = questionnaires_.at(static_cast<std::size_t>(path.row));
    cell->textLabel()->setText(platform::Json::text(record->title()).value_or(""));
    return cell;
}

std::optional<double> WyxStuQuestionnaireListController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void WyxStuQuestionnaireListController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto* navigation = navigationController();
    // Navigation is tested before the push because push() takes a reference. The row is checked in
    // its signed type, before the cast could turn a negative value into a huge index.
    if (!navigation || path.row < 0 || path.row >= static_cast<long>(questionnaires_.size())) {
        return;
    }
    const auto& record = questionnaires_[static_cast<std::size_t>(path.row)];
    platform::WeakRef<WyxStuQuestionnaireListController> weakSelf(this);
    EvaluationWebPage::push(*navigation, platform::Json::text(record->url()).value_or(""),
                            [weakSelf] {
                                // Starting the header's refresh, instead of calling the request
                                // directly, shows the spinner and runs the header's target, which
                                // asks for the list again. The weak reference covers a list that
                                // is gone when the callback comes.
                                if (auto self = weakSelf.lock())
                                    self->tableView_->mj_header()->beginRefreshing();
                            });
}
