#pragma once

#include <memory>
#include <vector>

#include "app/community/pages/ZoneTopicDetailViewControllerDelegate.h"
#include "app/message/pages/WyxMineCommentsListController.h"

class ZoneTopic;
class ZoneTopicSocialActions;

// The user's own comments on community topics, twenty a page in the server's order: pull down
// to start again, pull up for the next page. A row opens its topic; a topic deleted there
// leaves this list by its id, wherever its row stands by the time the server answers (a
// refresh may have moved it meanwhile). The first page is asked for as the page is made.
class WyxMineCommentsTopicController : public WyxMineCommentsListController,
                                       public ZoneTopicDetailViewControllerDelegate {
  public:
    static constexpr const char* kClassName = "WyxMineCommentsTopicController";
    static constexpr const char* kTopicType = "topic";
    static constexpr const char* kDetailPage = "ZoneCommonTopicDetailModifiedViewController";
    static constexpr const char* kGreatDetailPage = "ZoneGreatDetailModifiedViewController";
    static constexpr double kEstimatedRowHeight = 350;

    using Comments = std::vector<std::shared_ptr<ZoneTopic>>;

    WyxMineCommentsTopicController();
    ~WyxMineCommentsTopicController() override;

    void initData() override;
    void getTopicComments();
    void deleteTopic(const std::shared_ptr<ZoneTopic>& topic);

    const Comments& comments() const { return comments_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    // The list keeps its entries as they are.
    void ZoneTopicDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>&,
                                                       platform::IndexPath) override {}
    void ZoneTopicDetailViewControllerDeleteTopic(const std::shared_ptr<ZoneTopic>& topic,
                                                  platform::IndexPath path) override;

  protected:
    void requestComments() override { getTopicComments(); }

  private:
    Comments comments_;
    std::unique_ptr<ZoneTopicSocialActions> actions_;
};
