#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/WyxTemplateViewController.h"
#include "app/message/pages/WyxListPaging.h"
#include "platform/ui/TableViewDataSource.h"

class KibPage;
class OrvRequestError;
class WyxTemplateTableView;

// What the user's comment lists share: one table of self-sizing rows, twenty a page in the
// server's order, pull down to start again, pull up for the next page, and the first page asked
// for as the page is made. A list names its row's layout, asks the server in `requestComments`
// for the page `page()` names, and hands each reply to `showReply` and each failure to
// `failureHandler()`.
class WyxMineCommentsListController : public WyxTemplateViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
  public:
    static constexpr long kPageSize = 20;

    ~WyxMineCommentsListController() override;

    void initData() override;
    void initView() override;
    void viewDidLoad() override;
    void loadDataAgain() override { requestComments(); }

    const std::shared_ptr<KibPage>& page() const { return page_; }
    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }

    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;

  protected:
    WyxMineCommentsListController(std::string cellName, double estimatedRowHeight);

    // Asks the server for the page `page()` names.
    virtual void requestComments() = 0;
    // Whether a request may go: the page record and the table are there.
    bool canRequest() const { return page_ && tableView_; }
    // One reply's rows taken as the paged lists take them.
    template <class Row>
    void showReply(std::vector<std::shared_ptr<Row>>& rows,
                   const std::vector<std::shared_ptr<Row>>& received,
                   const std::shared_ptr<KibPage>& replyPage) {
        WyxListPaging::showReply(*this, table(), rows, received, *page_, replyPage);
    }
    // A failed request, while the page lives: both refresh controls end, the error's message
    // and the network-error view show.
    std::function<void(const OrvRequestError&)> failureHandler();

  private:
    platform::TableView& table() const;

    std::string cellName_;
    double estimatedRowHeight_;
    std::shared_ptr<KibPage> page_;
    std::shared_ptr<WyxTemplateTableView> tableView_;
};
