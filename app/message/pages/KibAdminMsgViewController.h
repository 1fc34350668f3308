/*
 * Serves one table in three roles, as data source, table delegate and pull delegate, so row
 * counts, cells, heights, scrolling and loading all come back to this one object. The message
 * handed to setMessage is held in message_, the rows in messages_ with pageIndex_ beside them as
 * the paging position, starting at 0. Outside code can look at the message, the rows and the table
 * but changes them only through the methods.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"

class KibMessageCustom;
class PullingRefreshTableView;

// One administrator's messages as speech bubbles, newest at the top, ten at a time. Opening it
// acknowledges the sender's unread messages to the server and marks them read in the store.
// There is no reply.
class KibAdminMsgViewController : public TemplateViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public PullingRefreshTableViewDelegate {
  public:
    static constexpr long kPageSize = 10;

    void viewDidLoad() override;
    void setMessage(std::shared_ptr<KibMessageCustom> message);
    void initNavigationBar();
    void getMessageList();
    double heightForAdminMessageAtIndex(platform::IndexPath path) const;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

    // Names the optional pull callbacks this page implements, and matches the two pulling
    // overrides below. An override for a further operation needs its case here too, or this still
    // answers false for it.
    bool respondsTo(Operation operation) const override {
        return operation == Operation::DidStartLoading ||
               operation == Operation::RefreshingFinishedDate;
    }
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

    const std::shared_ptr<KibMessageCustom>& message() const { return message_; }
    // Refers to the live vector, so iterators taken from it do not survive a change of the rows.
    const std::vector<std::shared_ptr<KibMessageCustom>>& messages() const { return messages_; }
    const std::shared_ptr<PullingRefreshTableView>& messageTable() const { return messageTable_; }

  private:
    std::shared_ptr<KibMessageCustom> message_;
    std::vector<std::shared_ptr<KibMessageCustom>> messages_;
    long pageIndex_ = 0;
    std::shared_ptr<PullingRefreshTableView> messageTable_;
};
