#include "app/message/pages/WyxMessageCentrePage.h"

#include <limits>

#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/WyxSubscribeListCell.h"
#include "app/message/cells/WyxSubscribeMsgCell.h"
#include "app/message/pages/KibMessageViewController.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace {
// The smallest positive height: no visible header or footer.
constexpr double kMessageCentrePageNoHeight = std::numeric_limits<double>::min();
}  // namespace

void WyxMessageCentrePage::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Grouped, this);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    UITableView_Category::registerNib(*tableView_, WyxSubscribeMsgCell::kClassName);
    UITableView_Category::registerNib(*tableView_, WyxSubscribeListCell::kClassName);
    view()->addSubview(tableView_);
}

void WyxMessageCentrePage::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kReceiveRemoteNotification, nullptr,
        [this](const platform::Notification&) { requestMessageHistory(); });
}

void WyxMessageCentrePage::viewDidAppear(bool animated) {
    WyxTemplateViewController::viewDidAppear(animated);
    platform::Logger::shared().log(
        platform::kLogFlagInfo, __FILE__, __func__, __LINE__,
        navigationController() ? "message centre on its stack" : "message centre without a stack");
    requestMessageHistory();
}

void WyxMessageCentrePage::requestMessageHistory() {
    auto delegate = std::dynamic_pointer_cast<KibAppDelegate>(
        platform::Application::sharedApplication().delegate());
    if (!delegate) {
        getMsgList();
        return;
    }
    platform::WeakRef<WyxMessageCentrePage> weakSelf(this);
    auto rebuild = [weakSelf] {
        if (auto self = weakSelf.lock()) self->getMsgList();
    };
    delegate->getMessageHistoryWithCompletionBlock(rebuild, rebuild);
}

void WyxMessageCentrePage::getMsgList() {
    const auto ids = KibMessageDatabase::sharedDatabase()->subscribe_getAllUnreadMessageIds();
    if (!ids || ids->empty()) {
        continueGetMsgList();
        return;
    }
    platform::WeakRef<WyxMessageCentrePage> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_checkMessageIsReadWithMsgIds(
        *ids,
        [weakSelf](const nlohmann::json& readIds) {
            auto self = weakSelf.lock();
            if (!self) return;
            std::vector<std::string> read;
            if (readIds.is_array()) {
                for (const auto& id : readIds) {
                    if (id.is_string()) read.push_back(id.get<std::string>());
                }
            }
            if (!read.empty()) {
                KibMessageDatabase::sharedDatabase()->subscribe_updateReadedWithMessageIds(read);
            }
            self->continueGetMsgList();
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->continueGetMsgList();
        }));
}

void WyxMessageCentrePage::readUnreadCountExceptSubscription() {
    const long long count =
        KibMessageDatabase::sharedDatabase()->subscribe_getUnreadCountExceptSubscription();
    unreadCountExceptSubscription_ = count > 0 ? static_cast<unsigned long>(count) : 0;
}

long WyxMessageCentrePage::numberOfSectionsInTableView(platform::TableView&) {
    return secondSectionRows() > 0 ? 2 : 1;
}

std::optional<double> WyxMessageCentrePage::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                              platform::IndexPath) {
    return kRowHeight;
}

std::optional<double> WyxMessageCentrePage::tableView_heightForHeaderInSection(platform::TableView&,
                                                                               long) {
    return kMessageCentrePageNoHeight;
}

std::optional<double> WyxMessageCentrePage::tableView_heightForFooterInSection(platform::TableView&,
                                                                               long) {
    return kMessageCentrePageNoHeight;
}

void WyxMessageCentrePage::tableView_willDisplayCell(platform::TableView& table,
                                                     platform::TableViewCell& cell,
                                                     platform::IndexPath) {
    table.setSeparatorInset({});
    table.setLayoutMargins({});
    cell.setLayoutMargins({});
}

std::shared_ptr<platform::TableViewCell> WyxMessageCentrePage::ownRowCell(
    platform::TableView& table) {
    auto cell = std::dynamic_pointer_cast<WyxSubscribeMsgCell>(
        table.dequeueReusableCellWithIdentifier(WyxSubscribeMsgCell::kClassName));
    if (cell) cell->setTitle(kOwnRowTitle, kOwnRowImage, unreadCountExceptSubscription_);
    return cell;
}

void WyxMessageCentrePage::openOwnMessages() {
    auto page = platform::make<KibMessageViewController>();
    page->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
