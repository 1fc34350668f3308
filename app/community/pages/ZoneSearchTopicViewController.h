#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicRowsViewController.h"
#include "platform/ui/SearchBar.h"

class ZoneTopicList;

// The search of the open circle's topics by a keyword, laid over a circle screen by its search
// button: a bar on top, the results below it with the keyword marked, and a dimming mask until
// the first search. Every press of the search key starts again from page 1; later pages ask
// with the keyword of that press. A tap on the mask ends the search and resets the drawer's
// search button.
class ZoneSearchTopicViewController : public ZoneTopicRowsViewController,
                                      public platform::SearchBarDelegate {
  public:
    static constexpr const char* kKeywordPrompt = "请输入关键字";
    static constexpr const char* kGreatDetailPage = "ZoneGreatDetailModifiedViewController";

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;

    const std::optional<std::string>& circleId() const { return circleId_; }
    void setCircleId(std::optional<std::string> circleId) { circleId_ = std::move(circleId); }
    void beginSearch();
    void cancelSearch();
    void updateClassList();

    const std::string& searchText() const { return searchText_; }
    const std::shared_ptr<platform::SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<OrvHTTPRequest>& searchTopicRequest() const {
        return searchTopicRequest_;
    }

    void searchBarSearchButtonClicked(platform::SearchBar& bar) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    using ZoneTopicRowsViewController::respondsTo;

  protected:
    std::optional<std::string> circleOf(const ZoneTopic& topic) const override;

  private:
    void searchTopic(const std::string& keyword);
    void topicsArrived(const std::shared_ptr<ZoneTopicList>& list);
    void topicsFailed(const OrvRequestError& error);
    void maskTapped();
    void openForum(platform::IndexPath path);

    std::optional<std::string> circleId_;
    std::string searchText_;
    ZoneListPaging paging_;
    std::shared_ptr<platform::SearchBar> searchBar_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<OrvHTTPRequest> searchTopicRequest_;
};
