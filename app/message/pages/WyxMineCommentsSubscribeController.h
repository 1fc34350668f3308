#pragma once

#include <memory>
#include <vector>

#include "app/framework/base/WyxTemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class KibPage;
class WyxArticleMyComment;
class WyxTemplateTableView;

// The user's own comments on articles, twenty a page in the server's order, for the mine tab's
// comments: pull down to start again, pull up for the next page. A row opens its article,
// which tells this list nothing.
class WyxMineCommentsSubscribeController : public WyxTemplateViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxMineCommentsSubscribeController";
    static constexpr const char* kArticleType = "article";
    static constexpr long kPageSize = 20;
    static constexpr double kEstimatedRowHeight = 352;

    using Comments = std::vector<std::shared_ptr<WyxArticleMyComment>>;

    void initData() override;
    void initView() override;
    void viewDidLoad() override;
    void getSubscribeArticleComments();
    void loadDataAgain() override { getSubscribeArticleComments(); }

    const Comments& comments() const { return comments_; }
    const std::shared_ptr<KibPage>& page() const { return page_; }
    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    std::shared_ptr<KibPage> page_;
    Comments comments_;
    std::shared_ptr<WyxTemplateTableView> tableView_;
};
