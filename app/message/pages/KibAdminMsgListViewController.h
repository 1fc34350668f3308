#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/message/pages/KibStoreChangeReader.h"
#include "platform/ui/TableViewDataSource.h"

class KibMessageCustom;

namespace platform {
class TableView;
}

// "所有私信": one row per administrator who wrote to the user, with the newest message and
// the unread count; a row opens the sender's messages, a swipe deletes all of them. Read only
// from the store, again on every change of it.
class KibAdminMsgListViewController : public TemplateViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "所有私信";
    static constexpr const char* kEmptyText = "暂时没有私信";
    static constexpr const char* kCellIdentifier = "cellId";
    static constexpr double kRowHeight = 55;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getMessageList();

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    bool tableView_canEditRowAtIndexPath(platform::TableView& table,
                                         platform::IndexPath path) override {
        return true;
    }
    std::optional<std::string> tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override {
        return "删除";
    }
    void tableView_willBeginEditingRowAtIndexPath(platform::TableView& table,
                                                  platform::IndexPath path) override;
    void tableView_commitEditingStyle(platform::TableView& table,
                                      platform::TableViewCellEditingStyle style,
                                      platform::IndexPath path) override;

    const std::vector<std::shared_ptr<KibMessageCustom>>& messages() const { return messages_; }
    const std::vector<long long>& messageCounts() const { return messageCounts_; }
    const std::shared_ptr<platform::TableView>& messageTable() const { return messageTable_; }

  private:
    std::vector<std::shared_ptr<KibMessageCustom>> messages_;
    std::vector<long long> messageCounts_;
    std::shared_ptr<platform::TableView> messageTable_;
    // The sender of the swiped row, found again when the delete is confirmed.
    std::optional<std::string> swipedUserId_;
    // Declared last, so that it stops listening before the rest goes.
    KibStoreChangeReader storeChanges_;
};
