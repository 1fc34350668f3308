/*
 * Shows topics from one list as two kinds of row, chosen by the featured flag: cards for featured
 * topics, circle rows for the rest. Cell, height and tap handling each test that flag, so the
 * three must agree for a row. Results enter through topicsArrived, which updates the rows before
 * the table reloads; subclasses change how a row is filled through fillCard and fillRow.
 */
#include "app/community/pages/ZoneCircleTopicRowsViewController.h"

#include "app/community/ZoneMenuManager.h"
#include "app/community/cells/WyxCircleTopicCell.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/cells/ZoneGreatTopicCell.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "platform/foundation/Json.h"

namespace {

// A flag that is null or cannot be read as a boolean counts as not featured.
bool isGreat(const ZoneTopic& topic) {
    return platform::Json::boolean(topic.isGreat()).value_or(false);
}

std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

void ZoneCircleTopicRowsViewController::topicsArrived(const std::shared_ptr<ZoneTopicList>& list) {
    // Rows are taken in before the table is told that loading has finished, because whether they
    // replace or extend the old ones depends on the table still refreshing.
    takeTopics(paging_, list);
    // The whole list is tested, not the arriving page: an empty second page after twenty rows does
    // not bring up the empty view.
    showEmptyViewWhen(topics_.empty(), topicTable_->frame(),
                      ZoneTopicSocialActions::localized("NoSearchTopic"));
    topicTable_->reloadData();
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

void ZoneCircleTopicRowsViewController::fillCard(ZoneGreatTopicCell& card,
                                                 const std::shared_ptr<ZoneTopic>& topic) {
    card.setCellWithTopic(topic);
}

void ZoneCircleTopicRowsViewController::fillRow(WyxCircleTopicCell& cell,
                                                const std::shared_ptr<ZoneTopic>& topic,
                                                platform::IndexPath path) {
    cell.setTopic(topic, path, true);
}

std::shared_ptr<platform::TableViewCell>
ZoneCircleTopicRowsViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    auto topic = topicAt(path);
    if (topic && isGreat(*topic)) {
        // The cast gives null for an empty reuse queue as well as for a cell of another class, so
        // one check covers both.
        auto card = std::dynamic_pointer_cast<ZoneGreatTopicCell>(
            table.dequeueReusableCellWithIdentifier(ZoneGreatTopicCell::kReuseIdentifier));
        if (!card) {
            card = platform::make<ZoneGreatTopicCell>(platform::TableViewCellStyle::Default,
                                                      ZoneGreatTopicCell::kReuseIdentifier, 0);
            card->setIsRealTopic(true);
        }
        fillCard(*card, topic);
        return card;
    }
    // Circle rows are queued under ZoneTopicCell's identifier; they must be created with the same
    // one below, or none would be found for reuse.
    auto cell = std::dynamic_pointer_cast<WyxCircleTopicCell>(
        table.dequeueReusableCellWithIdentifier(ZoneTopicCell::kReuseIdentifier));
    if (!cell) {
        cell = platform::make<WyxCircleTopicCell>(platform::TableViewCellStyle::Subtitle,
                                                  ZoneTopicCell::kReuseIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    cell->setDelegate(platform::WeakRef<ZoneTopicCellDelegate>(this));
    if (topic) fillRow(*cell, topic, path);
    cell->hideDeleteAndSkimTimesLabel();
    // The page holds the table and its cells, so a strong reference in the cell's callback would
    // keep the page alive.
    platform::WeakRef<ZoneCircleTopicRowsViewController> weak(this);
    cell->setClassificationBtnClicked([weak](long row) {
        if (auto page = weak.lock()) page->openForum(platform::IndexPath::indexPathForRow(row, 0));
    });
    return cell;
}

void ZoneCircleTopicRowsViewController::openForum(platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic) return;
    auto menu = ZoneMenuManager::shared();
    const auto forumId = textOf(topic->forumId());
    // With category "12" open, forum "12" stops here and "15" goes on, under the menu's circle and
    // not the topic's own.
    if (forumId.empty() || forumId == menu->categoryId().value_or("")) return;
    gotoSubCircleWithCircleId(menu->circleId().value_or(""), textOf(topic->forumName()), forumId,
                              "");
}

std::optional<double> ZoneCircleTopicRowsViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    auto topic = topicAt(path);
    // A row without a topic takes no height.
    if (!topic) return 0;
    if (isGreat(*topic))
        return ZoneGreatTopicCell::heightForTopic(*topic, ZoneGreatTopicCell::HeightForm::Search);
    return ZoneCellCooker::heightForTopic(*topic, true);
}

void ZoneCircleTopicRowsViewController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic) return;
    if (!isGreat(*topic))
        return ZoneTopicRowsViewController::tableView_didSelectRowAtIndexPath(table, path);
    KibPageLinks links;
    // The topic travels twice: as the live object in the links and as its dictionary in the
    // arguments.
    links.model = topic;
    pushPage(KibPageRegistry::shared().pageWithClassName(
        kGreatDetailPage,
        {{"zoneTopic", topic->dictionary()},
         {"indexPath", {{"section", path.section}, {"row", path.row}}}},
        links));
}

std::optional<std::string> ZoneCircleTopicRowsViewController::circleOf(
    const ZoneTopic& topic) const {
    return platform::Json::text(topic.trainingId());
}
