#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/WyxTemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class KibPage;
class WyxSubscribeMenuView;
class WyxSubscription;
class WyxSubscriptionMenu;
class WyxTemplateTableView;
class WyxTopLoadMoreHeader;

// One account the way a chat shows a conversation: the articles that reached the user from
// the message store, oldest at the top, three older ones per pull of the top header, a welcome
// row above the oldest, and the account's menu bar at the bottom. It asks the server for its
// menu only (and reports the menu's taps).
class WyxSubscribeContentViewController : public WyxTemplateViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate {
  public:
    using Subscriptions = std::vector<std::shared_ptr<WyxSubscription>>;
    using Menus = std::vector<std::shared_ptr<WyxSubscriptionMenu>>;
    static constexpr const char* kClassName = "WyxSubscribeContentViewController";
    static constexpr long kPageSize = 3;
    static constexpr double kMenuHeight = 50;
    static constexpr double kEstimatedRowHeight = 360;
    // Failed menu requests repeated in one run of the app, over every content page.
    static constexpr int kMostMenuRetries = 4;

    // What a tapped menu item opens.
    enum class MenuAction { None, Article, AppLink, WebPage };
    static MenuAction actionFor(const WyxSubscriptionMenu& menu);
    // Menu retries left for the run: a new run starts with every retry.
    static int menuRetriesUsed();
    static void resetMenuRetries();

    void initNav() override;
    void initData() override;
    void initView() override;
    void viewWillDisappear(bool animated) override;

    virtual void setSubscription(std::shared_ptr<WyxSubscription> subscription);
    virtual void getArticles();
    void requestSubscriptionMenu();
    void configureView();
    void rightButtonClicked();
    void menuClicked(const std::shared_ptr<WyxSubscriptionMenu>& menu);

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

    const std::shared_ptr<WyxSubscription>& subscription() const { return subscription_; }
    const Subscriptions& subscriptions() const { return subscriptions_; }
    const std::shared_ptr<KibPage>& page() const { return page_; }
    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }
    const Menus& menus() const { return menus_; }
    const std::shared_ptr<WyxSubscribeMenuView>& menuView() const { return menuView_; }

  protected:
    // Only the content page itself and the circle's content page ask for the menu.
    virtual bool asksForMenu() const { return true; }
    // Opens the article page for the row; pages deriving from this one add their callbacks.
    virtual void openArticle(const std::string& articleId, platform::IndexPath path);
    void pushHidingBar(const std::shared_ptr<platform::ViewController>& page);
    // Forgets the rows and paging of an account shown before.
    virtual void clearRows();

    std::shared_ptr<WyxSubscription> subscription_;
    std::shared_ptr<KibPage> page_;
    Subscriptions subscriptions_;
    std::shared_ptr<WyxTemplateTableView> tableView_;
    Menus menus_;
    std::shared_ptr<WyxSubscribeMenuView> menuView_;

  private:
    std::shared_ptr<WyxTopLoadMoreHeader> topHeader() const;
    void showPage(const Subscriptions& older, bool oldestReached);
};
