/*
 * Declares the list of subscribed accounts, which also receives the result of the scanner that its
 * bar button opens. One vector backs the row count, the cells and the selection, and it changes
 * only when an answer arrives, followed by a table reload. The scan decision is a static function
 * of the text alone, apart from the code that acts on it. The running request is held weakly, just
 * so that it can be cancelled when the page disappears.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/WyxTemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class OrvRequestError;
class WyxSubscription;
class WyxTemplateTableView;

// "订阅号": the accounts the user subscribed to, as the server lists them with their unread
// counts, fetched again on every change of the message store. The scan button subscribes to a
// new account by its QR code.
class WyxSubscribeListViewController : public WyxTemplateViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxSubscribeListViewController";
    static constexpr const char* kTitle = "订阅号";
    static constexpr const char* kCommunityCodeText = "圈子\\社区请回首页扫码";
    static constexpr const char* kBadCodeText = "订阅号二维码错误";
    // The same for every row, whatever the cell shows.
    static constexpr double kRowHeight = 57;

    // What a scanned text leads to.
    enum class ScanOutcome { CommunityCode, InformationPage, BadCode };
    // The outcome decides whether the id means anything: it is filled for InformationPage and
    // empty for CommunityCode and BadCode.
    struct ScanResult {
        ScanOutcome outcome;
        std::string subscribeId;  // the information page's account
    };
    static ScanResult outcomeOfScan(const std::string& text);

    void initNav() override;
    void initView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    // Goes back to the server; to redraw the rows already held, reload tableView_ instead.
    void reloadData() override { requestSubcriptions(); }

    void requestSubcriptions();
    void getUnreadNums();
    void updateUnreadSubscriptionToReaded(const WyxSubscription& subscription);
    void didsignupButtonClicked(const std::shared_ptr<platform::Object>& sender) override;
    void signupScanVC(SignupScanViewController& scanVC, const std::string& result) override;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

    const std::vector<std::shared_ptr<WyxSubscription>>& subscriptions() const {
        return subscriptions_;
    }
    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }
    // Null before the first fetch and once the request has been released.
    OrvHTTPEngine::Request request() const { return request_.lock(); }

  private:
    // Adapts the bar button's callback, which takes no argument, to the handler that expects a
    // sender.
    void scanButtonTapped() { didsignupButtonClicked(nullptr); }
    void subscriptionsArrived(const std::vector<std::shared_ptr<WyxSubscription>>& list);
    void endRefreshing();

    // Null until initView has run.
    std::shared_ptr<WyxTemplateTableView> tableView_;
    // Holds no null pointers, since subscriptionsArrived filters them out; keep that when filling
    // it elsewhere.
    std::vector<std::shared_ptr<WyxSubscription>> subscriptions_;
    std::weak_ptr<OrvHTTPRequest> request_;
};
