#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/community/pages/ZoneCircleTopicRowsViewController.h"
#include "platform/ui/SearchBar.h"

class ZoneTopicList;

// The search of the open circle's topics by a keyword, laid over a circle screen by its search
// button: a bar on top, the results below it with the keyword marked, and a dimming mask until
// the first search. Every press of the search key starts again from page 1; later pages ask
// with the keyword of that press. A tap on the mask ends the search and resets the drawer's
// search button.
class ZoneSearchTopicViewController : public ZoneCircleTopicRowsViewController,
                                      public platform::SearchBarDelegate {
  public:
    static constexpr const char* kKeywordPrompt = "请输入关键字";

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
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    using ZoneTopicRowsViewController::respondsTo;

  protected:
    void fillCard(ZoneGreatTopicCell& card, const std::shared_ptr<ZoneTopic>& topic) override;
    void fillRow(WyxCircleTopicCell& cell, const std::shared_ptr<ZoneTopic>& topic,
                 platform::IndexPath path) override;

  private:
    void searchTopic(const std::string& keyword);
    void topicsFailed(const OrvRequestError& error);
    void maskTapped();

    std::optional<std::string> circleId_;
    std::string searchText_;
    std::shared_ptr<platform::SearchBar> searchBar_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<OrvHTTPRequest> searchTopicRequest_;
};
