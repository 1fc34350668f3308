#pragma once

#include <memory>
#include <vector>

#include "app/message/pages/WyxMineCommentsListController.h"

class WyxArticleMyComment;

// The user's own comments on articles, twenty a page in the server's order, for the mine tab's
// comments: pull down to start again, pull up for the next page. A row opens its article,
// which tells this list nothing.
class WyxMineCommentsSubscribeController : public WyxMineCommentsListController {
  public:
    static constexpr const char* kClassName = "WyxMineCommentsSubscribeController";
    static constexpr const char* kArticleType = "article";
    static constexpr double kEstimatedRowHeight = 352;

    using Comments = std::vector<std::shared_ptr<WyxArticleMyComment>>;

    WyxMineCommentsSubscribeController();

    void initData() override;
    void getSubscribeArticleComments();

    const Comments& comments() const { return comments_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  protected:
    void requestComments() override { getSubscribeArticleComments(); }

  private:
    Comments comments_;
};
