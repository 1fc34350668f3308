/*
 * Loads the advice page by page and shows it in a table. A pull or the footer moves the page
 * cursor and calls getData; the answer comes back to feedbackArrived, which updates the list, then
 * the footer and the visible rows. The table reads its rows straight from feedbacks_, so the list
 * has to be up to date before the rows are shown. Callbacks hold the controller weakly and do
 * nothing once it is gone.
 */
#include "app/evaluation/results/EvaluationFeedbackViewController.h"

#include "app/evaluation/EvaluationLayout.h"
#include "app/evaluation/EvaluationPagedTable.h"
#include "app/evaluation/model/EvaluationFeedbackModel.h"
#include "app/evaluation/results/EvaluationFeedbackTableViewCell.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshAutoNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

void EvaluationFeedbackViewController::viewDidLoad() {
    EvaluationNotBaseViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    // The bottom view is made before the table, because the table is inserted below it, and stays
    // hidden at first.
    bottomView_ = showBottomView();
    bottomView_->setHidden(true);
    platform::WeakRef<EvaluationFeedbackViewController> weakSelf(this);
    tableView_ = EvaluationPagedTable::make(*view(), [weakSelf] {
        if (auto self = weakSelf.lock()) self->refreshData();
    });
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    view()->insertSubview_belowSubview(tableView_, bottomView_.get());
    // The first load goes through the header's refresh, just like a pull by the user, once
    // viewDidLoad has returned.
    platform::RunLoop::main().postAfter(kLoadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->tableView_->mj_header()->beginRefreshing();
    });
}

void EvaluationFeedbackViewController::refreshData() {
    // The cursor must be set before getData, which reads the page to ask for from it.
    cursor_.askFirst();
    // The footer may not exist yet, as on the first load; an existing one that had reached the
    // last page is made usable again.
    if (auto& footer = tableView_->mj_footer()) footer->resetNoMoreData();
    getData(true);
}

void EvaluationFeedbackViewController::getNextPage() {
    cursor_.askNext();
    getData(false);
}

// `replace` travels with the request, so its answer knows whether to start the list afresh or
// append to it.
void EvaluationFeedbackViewController::getData(bool replace) {
    platform::WeakRef<EvaluationFeedbackViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getEvaluatedFeedback(
        classId_, static_cast<int>(type_), static_cast<int>(cursor_.askedPage()),
        [weakSelf, replace](const KibHTTPEngine::Payload& answer) {
            if (auto self = weakSelf.lock())
                self->feedbackArrived(replace, answer.value_or(nullptr));
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A failure stops the spinners and shows the message, but leaves the list as it was
            // and doesn't call cursor_.answered().
            EvaluationPagedTable::endRefreshing(*self->tableView_);
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

void EvaluationFeedbackViewController::feedbackArrived(bool replace, const nlohmann::json& reply) {
    EvaluationPagedTable::endRefreshing(*tableView_);
    cursor_.answered();
    // The old rows are dropped only now that the answer is here, so they stay on screen during a
    // refresh and survive a failed one.
    if (replace) feedbacks_.clear();
    const auto* items = platform::Json::member(reply, "items");
    for (auto& advice :
         platform::JsonModelMapper::arrayOfModels<EvaluationFeedbackModel>(items ? *items : nullptr)
             .value) {
        // Null entries are left out, since the height method dereferences each element without a
        // check.
        if (advice) feedbacks_.push_back(advice);
    }
    platform::WeakRef<EvaluationFeedbackViewController> weakSelf(this);
    // Comes after cursor_.answered() and the list update, because it is given both the cursor and
    // whether there are rows.
    EvaluationPagedTable::settleFooter(*tableView_, cursor_, reply, !feedbacks_.empty(),
                                       [weakSelf] {
                                           if (auto self = weakSelf.lock()) self->getNextPage();
                                       });
    EvaluationPagedTable::showRows(*this, *tableView_, *bottomView_, !feedbacks_.empty(), kEmpty);
}

long EvaluationFeedbackViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(feedbacks_.size());
}

std::shared_ptr<platform::TableViewCell>
EvaluationFeedbackViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<EvaluationFeedbackTableViewCell>(
        table.dequeueReusableCellWithIdentifier(EvaluationFeedbackTableViewCell::kIdentifier));
    // A null result covers both an empty reuse queue and a cell of another class.
    if (!cell) cell = std::make_shared<EvaluationFeedbackTableViewCell>();
    cell->setModel(feedbacks_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> EvaluationFeedbackViewController::tableView_heightForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    // Measured anew on each call from the table's current width; at() throws if the row is beyond
    // the list.
    return EvaluationFeedbackTableViewCell::heightFor(
        *feedbacks_.at(static_cast<std::size_t>(path.row)), table.bounds().size.width);
}

std::optional<double> EvaluationFeedbackViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return EvaluationLayout::kMinimalHeight;
}

std::optional<double> EvaluationFeedbackViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return EvaluationLayout::kMinimalHeight;
}
