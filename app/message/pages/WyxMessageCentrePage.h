#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/WyxTemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class WyxTemplateTableView;

namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

// What both forms of the message centre share: the title, the table with its fixed row
// "我的私信", and the cycle run every time the page comes on screen and on every remote
// notification: poll the timeline through the application delegate, reconcile read states
// with the server (skipped when nothing is unread), then continueGetMsgList. A failed poll or
// check goes on just the same, from what the store holds.
class WyxMessageCentrePage : public WyxTemplateViewController,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "消息中心";
    static constexpr const char* kOwnRowTitle = "我的私信";
    static constexpr const char* kOwnRowImage = "subscribe_message";
    static constexpr const char* kReceiveRemoteNotification = "receiveRemoteNotification";
    static constexpr double kRowHeight = 57;

    void initView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void requestMessageHistory();
    void getMsgList();
    virtual void continueGetMsgList() = 0;

    long numberOfSectionsInTableView(platform::TableView& table) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;
    void tableView_willDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                   platform::IndexPath path) override;

    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }
    unsigned long unreadCountExceptSubscription() const { return unreadCountExceptSubscription_; }

  protected:
    // The rows of section 1.
    virtual long secondSectionRows() const = 0;
    std::shared_ptr<platform::TableViewCell> ownRowCell(platform::TableView& table);
    void openOwnMessages();
    void readUnreadCountExceptSubscription();

    std::shared_ptr<WyxTemplateTableView> tableView_;
    unsigned long unreadCountExceptSubscription_ = 0;
};
