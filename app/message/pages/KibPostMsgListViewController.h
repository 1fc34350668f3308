#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/message/pages/KibStoreChangeReader.h"
#include "platform/ui/TableViewDataSource.h"

class KibMessageCustom;
class PullingRefreshTableView;

// "所有回复": replies to the user's posts in class topics and in circle topics, newest first,
// ten at a time. A row opens its topic's page and marks the topic's replies read; a swipe
// deletes that one reply. Read again from its first page on every change of the store.
class KibPostMsgListViewController : public TemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public PullingRefreshTableViewDelegate {
  public:
    static constexpr const char* kTitle = "所有回复";
    static constexpr const char* kEmptyText = "暂时没有回复";
    static constexpr const char* kCellIdentifier = "cellId";
    static constexpr double kRowHeight = 55;
    static constexpr long kPageSize = 10;

    // The page a reply opens: its class name and arguments.
    struct TopicPage {
        std::string className;
        nlohmann::json arguments;
    };
    static TopicPage topicPageFor(const KibMessageCustom& message);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refreshMessageList();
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
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

    bool respondsTo(Operation operation) const override {
        return operation == Operation::DidStartLoading ||
               operation == Operation::RefreshingFinishedDate;
    }
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

    const std::vector<std::shared_ptr<KibMessageCustom>>& messages() const { return messages_; }
    const std::shared_ptr<PullingRefreshTableView>& messageTable() const { return messageTable_; }
    long pageIndex() const { return pageIndex_; }

  private:
    std::vector<std::shared_ptr<KibMessageCustom>> messages_;
    long pageIndex_ = 0;
    std::shared_ptr<PullingRefreshTableView> messageTable_;
    std::optional<std::string> swipedMessageId_;
    // Declared last, so that it stops listening before the rest goes.
    KibStoreChangeReader storeChanges_;
};
