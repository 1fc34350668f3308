#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicRowsViewController.h"

class WyxCircleTopicCell;
class ZoneGreatTopicCell;
class ZoneTopicList;

// What the topic search and the filtered list share: featured topics as uncooked cards, other
// topics as circle rows without the delete label and the view count, whose forum tag opens the
// topic's forum as a circle screen (a forum that is the open category, or none, opens
// nothing); praise and collect name the topic's own circle; a featured row opens the featured
// detail page, which reports nothing back.
class ZoneCircleTopicRowsViewController : public ZoneTopicRowsViewController {
  public:
    static constexpr const char* kGreatDetailPage = "ZoneGreatDetailModifiedViewController";

    const ZoneListPaging& paging() const { return paging_; }

    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    // The forum tag of the row.
    void openForum(platform::IndexPath path);

  protected:
    std::optional<std::string> circleOf(const ZoneTopic& topic) const override;
    // An answer page: replaces the rows while the table refreshes, else adds to them; no rows
    // shows "NoSearchTopic".
    void topicsArrived(const std::shared_ptr<ZoneTopicList>& list);
    // How a row shows its topic: the search marks its keyword.
    virtual void fillCard(ZoneGreatTopicCell& card, const std::shared_ptr<ZoneTopic>& topic);
    virtual void fillRow(WyxCircleTopicCell& cell, const std::shared_ptr<ZoneTopic>& topic,
                         platform::IndexPath path);

    ZoneListPaging paging_;
};
