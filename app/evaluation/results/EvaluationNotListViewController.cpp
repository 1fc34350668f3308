#include "app/evaluation/results/EvaluationNotListViewController.h"

#include <algorithm>

#include "app/evaluation/EvaluationBottomBar.h"
#include "app/evaluation/EvaluationLayout.h"
#include "app/evaluation/EvaluationPagedTable.h"
#include "app/evaluation/model/EvaluationNotModel.h"
#include "app/evaluation/results/EvaluationNotTableViewCell.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshAutoNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

void EvaluationNotListViewController::didCreate() {
    TemplateViewController::didCreate();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    buildView();
    platform::WeakRef<EvaluationNotListViewController> weakSelf(this);
    platform::RunLoop::main().postAfter(kLoadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->tableView_->mj_header()->beginRefreshing();
    });
}

void EvaluationNotListViewController::buildView() {
    bottomView_ = EvaluationBottomBar::make(*view());
    bottomView_->setHidden(true);
    const auto bar = bottomView_->bounds();
    allButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    allButton_->setFrame({0, 0, 100, bar.size.height});
    allButton_->setTitle(kAll, platform::control_state::Normal);
    allButton_->setTitleColor(platform::Color::grayColor(), platform::control_state::Normal);
    allButton_->titleLabel()->setFont(platform::Font::systemFontOfSize(15));
    allButton_->setImage(platform::Image::imageNamed(EvaluationNotTableViewCell::kUnmarkedImage),
                         platform::control_state::Normal);
    allButton_->setImage(platform::Image::imageNamed(EvaluationNotTableViewCell::kMarkedImage),
                         platform::control_state::Selected);
    allButton_->addTarget(this, &EvaluationNotListViewController::selectAllItem,
                          platform::control_events::TouchUpInside);
    sendButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    auto& send = sendButton_;
    send->setFrame({bar.size.width - 90, 0, 90, bar.size.height});
    send->setBackgroundColor(platform::Color::colorWithRed(0.01, 0.66, 0.96));
    send->setTitle(kSend, platform::control_state::Normal);
    send->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    send->addTarget(this, &EvaluationNotListViewController::sendTips,
                    platform::control_events::TouchUpInside);
    bottomView_->addSubview(allButton_);
    bottomView_->addSubview(send);

    platform::WeakRef<EvaluationNotListViewController> weakSelf(this);
    tableView_ = EvaluationPagedTable::make(*view(), [weakSelf] {
        if (auto self = weakSelf.lock()) self->refreshData();
    });
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    view()->addSubview(tableView_);
}

void EvaluationNotListViewController::refreshData() {
    cursor_.askFirst();
    if (auto& footer = tableView_->mj_footer()) footer->resetNoMoreData();
    getData(true);
}

void EvaluationNotListViewController::getNextPage() {
    cursor_.askNext();
    getData(false);
}

void EvaluationNotListViewController::requestList(long page, Completion completion,
                                                  KibHTTPEngine::ErrorBlock error) {
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getNoEvaluatedList(
        classId_, static_cast<int>(type_), assessId_, static_cast<int>(page), courseOrQuestion_,
        std::move(completion), std::move(error)));
}

void EvaluationNotListViewController::requestReminder(const std::string& ids, Completion completion,
                                                      KibHTTPEngine::ErrorBlock error) {
    pageRequests().keep(KibHTTPEngine::sharedEngine()->sendNoEvaluatedTips(
        classId_, ids, std::move(completion), std::move(error)));
}

void EvaluationNotListViewController::getData(bool replace) {
    platform::WeakRef<EvaluationNotListViewController> weakSelf(this);
    requestList(
        cursor_.askedPage(),
        [weakSelf, replace](const KibHTTPEngine::Payload& answer) {
            if (auto self = weakSelf.lock()) self->listArrived(replace, answer.value_or(nullptr));
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            EvaluationPagedTable::endRefreshing(*self->tableView_);
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void EvaluationNotListViewController::listArrived(bool replace, const nlohmann::json& reply) {
    EvaluationPagedTable::endRefreshing(*tableView_);
    cursor_.answered();
    if (replace) dataArray_.clear();
    const auto* items = platform::Json::member(reply, "items");
    for (auto& record :
         platform::JsonModelMapper::arrayOfModels<EvaluationNotModel>(items ? *items : nullptr)
             .value) {
        if (record) dataArray_.push_back(record);
    }
    if (allButton_->isSelected()) {
        for (const auto& record : dataArray_) record->setSelected(true);
    }
    platform::WeakRef<EvaluationNotListViewController> weakSelf(this);
    EvaluationPagedTable::settleFooter(*tableView_, cursor_, reply, !dataArray_.empty(),
                                       [weakSelf] {
                                           if (auto self = weakSelf.lock()) self->getNextPage();
                                       });
    EvaluationPagedTable::showRows(*this, *tableView_, *bottomView_, !dataArray_.empty(),
                                   emptyText());
}

void EvaluationNotListViewController::selectAllItem() {
    allButton_->setSelected(!allButton_->isSelected());
    for (const auto& record : dataArray_) record->setSelected(allButton_->isSelected());
    tableView_->reloadData();
}

void EvaluationNotListViewController::sendTips() {
    std::vector<std::string> marked;
    for (const auto& record : dataArray_) {
        if (record->selected()) marked.push_back(record->userId().value_or(""));
    }
    if (marked.empty()) return;
    std::string ids;
    for (std::size_t i = 0; i < marked.size(); ++i) ids += (i ? "," : "") + marked[i];
    platform::WeakRef<EvaluationNotListViewController> weakSelf(this);
    sendButton_->setEnabled(false);
    requestReminder(
        ids,
        [weakSelf](const KibHTTPEngine::Payload&) {
            platform::StatusOverlay::showSuccessWithStatus(kSent);
            platform::RunLoop::main().postAfter(kCloseDelay, [weakSelf] {
                if (auto self = weakSelf.lock()) self->goBack();
            });
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->sendButton_->setEnabled(true);
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void EvaluationNotListViewController::goBack() {
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

long EvaluationNotListViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(dataArray_.size());
}

std::shared_ptr<platform::TableViewCell>
EvaluationNotListViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<EvaluationNotTableViewCell>(
        table.dequeueReusableCellWithIdentifier(EvaluationNotTableViewCell::kIdentifier));
    if (!cell) cell = std::make_shared<EvaluationNotTableViewCell>();
    cell->setModel(dataArray_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> EvaluationNotListViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return EvaluationNotTableViewCell::kHeight;
}

void EvaluationNotListViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<long>(dataArray_.size())) return;
    auto& record = dataArray_[static_cast<std::size_t>(path.row)];
    record->setSelected(!record->selected());
    table.reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
    allButton_->setSelected(std::all_of(dataArray_.begin(), dataArray_.end(),
                                        [](const auto& one) { return one->selected(); }));
}
