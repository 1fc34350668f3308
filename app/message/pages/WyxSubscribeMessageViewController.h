#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/message/pages/WyxMessageCentrePage.h"

class KibMessageCustom;

// The message tab's root, "消息中心": the fixed row, then one row per subscription with
// articles in the store (its newest article and unread count). A subscription row opens the
// account's content page and marks its articles read; it can be swiped away, which marks them
// read and removed until a new article of the account arrives.
class WyxSubscribeMessageViewController : public WyxMessageCentrePage {
  public:
    static constexpr const char* kClassName = "WyxSubscribeMessageViewController";

    void continueGetMsgList() override;
    void updateUnreadMsgToReaded(const KibMessageCustom& message);
    void updateUnreadMsgForCommitDeleteEditing(const KibMessageCustom& message);

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    bool tableView_canEditRowAtIndexPath(platform::TableView& table,
                                         platform::IndexPath path) override;
    std::optional<std::string> tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_willBeginEditingRowAtIndexPath(platform::TableView& table,
                                                  platform::IndexPath path) override;
    void tableView_commitEditingStyle(platform::TableView& table,
                                      platform::TableViewCellEditingStyle style,
                                      platform::IndexPath path) override;

    const std::vector<std::shared_ptr<KibMessageCustom>>& subscribeMessages() const {
        return subscribeMessages_;
    }
    const std::vector<long long>& subscribeUnreadCounts() const { return subscribeUnreadCounts_; }

  protected:
    long secondSectionRows() const override { return static_cast<long>(subscribeMessages_.size()); }

  private:
    std::vector<std::shared_ptr<KibMessageCustom>> subscribeMessages_;
    std::vector<long long> subscribeUnreadCounts_;
    // The account of the row the user swiped, so that the confirmed delete acts on it even
    // when the rows were rebuilt in between.
    std::optional<std::string> swipedSubscribeId_;
};
