#include "app/evaluation/results/EvaluationMoreViewController.h"

#include "app/evaluation/EvaluationLayout.h"
#include "app/evaluation/model/EvaluationDetailModel.h"
#include "app/evaluation/model/EvaluationFeedbackModel.h"
#include "app/evaluation/results/EvaluationDetailAdviceTableViewCell.h"
#include "app/evaluation/results/EvaluationDetailAllTableViewCell.h"
#include "app/evaluation/results/EvaluationFeedbackViewController.h"
#include "app/evaluation/results/EvaluationItemDetailViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

namespace {

void showError(const OrvRequestError& error) {
    platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
}

}  // namespace

void EvaluationMoreViewController::viewDidLoad() {
    EvaluationNotBaseViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    platform::WeakRef<EvaluationMoreViewController> weakSelf(this);
    platform::RunLoop::main().postAfter(kLoadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->getData();
    });
}

void EvaluationMoreViewController::getData() {
    platform::StatusOverlay::show();
    platform::WeakRef<EvaluationMoreViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getEvaluatedDetail(
        classId_, static_cast<int>(type_),
        [weakSelf](const KibHTTPEngine::Payload& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->items_.clear();
            for (auto& item : platform::JsonModelMapper::arrayOfModels<EvaluationDetailModel>(
                                  answer.value_or(nullptr))
                                  .value) {
                if (item) self->items_.push_back(item);
            }
            self->getFeedback();
        },
        showError));
}

void EvaluationMoreViewController::getFeedback() {
    platform::WeakRef<EvaluationMoreViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getEvaluatedFeedback(
        classId_, static_cast<int>(type_), 1,
        [weakSelf](const KibHTTPEngine::Payload& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            platform::StatusOverlay::dismiss();
            const nlohmann::json reply = answer.value_or(nullptr);
            const auto* items = platform::Json::member(reply, "items");
            const auto advices = platform::JsonModelMapper::arrayOfModels<EvaluationFeedbackModel>(
                                     items ? *items : nullptr)
                                     .value;
            const auto first = advices.empty() || !advices.front()
                                   ? std::nullopt
                                   : advices.front()->adviceContent();
            self->advice_ = first.value_or(kNoAdvice);
            self->showData();
        },
        showError));
}

void EvaluationMoreViewController::showData() {
    if (!tableView_) {
        auto bar = showBottomView();
        const auto bounds = view()->bounds();
        tableView_ = std::make_shared<platform::TableView>(
            platform::Rect{0, 0, bounds.size.width,
                           bounds.size.height - EvaluationLayout::kBottomBarHeight},
            platform::TableViewStyle::Grouped);
        tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                        platform::autoresizing::FlexibleHeight);
        tableView_->setEstimatedRowHeight(44);
        tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
        tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
        view()->insertSubview_belowSubview(tableView_, bar.get());
    }
    tableView_->reloadData();
}

long EvaluationMoreViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                   long section) {
    if (section == 0) return items_.empty() ? 0 : 2;
    return items_.empty() ? 0 : static_cast<long>(items_.size()) - 1;
}

std::shared_ptr<platform::TableViewCell>
EvaluationMoreViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    if (path.section == 0 && path.row == 1) {
        auto cell = std::dynamic_pointer_cast<EvaluationDetailAdviceTableViewCell>(
            table.dequeueReusableCellWithIdentifier(
                EvaluationDetailAdviceTableViewCell::kIdentifier));
        if (!cell) cell = std::make_shared<EvaluationDetailAdviceTableViewCell>();
        cell->setAdvice(advice_);
        return cell;
    }
    if (path.section == 0) {
        auto cell = std::dynamic_pointer_cast<EvaluationDetailAllTableViewCell>(
            table.dequeueReusableCellWithIdentifier(EvaluationDetailAllTableViewCell::kIdentifier));
        if (!cell) cell = std::make_shared<EvaluationDetailAllTableViewCell>();
        cell->setModel(items_.front());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<EvaluationDetailItemTableViewCell>(
        table.dequeueReusableCellWithIdentifier(EvaluationDetailItemTableViewCell::kIdentifier));
    if (!cell) cell = std::make_shared<EvaluationDetailItemTableViewCell>();
    cell->setModel(items_.at(static_cast<std::size_t>(path.row + 1)));
    cell->setIcon(path.row);
    return cell;
}

std::optional<double> EvaluationMoreViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    if (path.section == 0) {
        return path.row == 0 ? EvaluationDetailAllTableViewCell::kHeight
                             : EvaluationDetailAdviceTableViewCell::kHeight;
    }
    return EvaluationDetailBaseTableViewCell::kHeight;
}

std::optional<double> EvaluationMoreViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return EvaluationLayout::kMinimalHeight;
}

std::optional<double> EvaluationMoreViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return 10;
}

void EvaluationMoreViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.section == 0 && path.row == 1) return showFeedback();
    showItemDetail(path.section == 0 ? 0 : path.row + 1);
}

void EvaluationMoreViewController::showItemDetail(long index) {
    if (index < 0 || index >= static_cast<long>(items_.size())) return;
    auto page = platform::make<EvaluationItemDetailViewController>();
    page->setClassId(classId_);
    page->setType(type_);
    page->setAssessId(assessId_);
    page->setModel(items_[static_cast<std::size_t>(index)]);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void EvaluationMoreViewController::showFeedback() {
    auto page = platform::make<EvaluationFeedbackViewController>();
    page->setClassId(classId_);
    page->setType(type_);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
