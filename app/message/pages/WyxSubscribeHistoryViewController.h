#pragma once

#include <memory>

#include "app/message/article/WyxArticleSocialActions.h"
#include "app/message/pages/WyxSubscribeContentViewController.h"

// Every article an account published, from the server, ten a page in its order, with pull-down
// refresh and pull-up paging. Each row carries the praise, comment and collect bar; praise and
// collect change the article they started on. Nothing is stored.
class WyxSubscribeHistoryViewController : public WyxSubscribeContentViewController {
  public:
    static constexpr const char* kClassName = "WyxSubscribeHistoryViewController";
    static constexpr long kHistoryPageSize = 10;

    void viewDidLoad() override;
    void getArticles() override;
    void loadDataAgain() override { getArticles(); }
    void handlePraiseWithIndexPath(platform::IndexPath path);
    void handleCollectWithIndexPath(platform::IndexPath path);
    void openComments(platform::IndexPath path);

    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;

    const std::shared_ptr<KibPage>& historyPage() const { return historyPage_; }
    void setHistoryPage(std::shared_ptr<KibPage> page) { historyPage_ = std::move(page); }

  protected:
    bool asksForMenu() const override { return false; }
    void clearRows() override;
    void openArticle(const std::string& articleId, platform::IndexPath path) override;
    // Takes one reply's articles, as the history and the lists deriving from it do.
    void showReply(const Subscriptions& articles, const std::shared_ptr<KibPage>& replyPage,
                   KibPage& next);
    void requestFailed();
    // Reloads the row that shows the article now, wherever it moved meanwhile.
    void reloadArticle(const std::shared_ptr<WyxSubscription>& article);
    void toggle(WyxArticleSocialActions::Kind kind, platform::IndexPath path);

  private:
    std::shared_ptr<KibPage> historyPage_;
    WyxArticleSocialActions actions_{false};
};
