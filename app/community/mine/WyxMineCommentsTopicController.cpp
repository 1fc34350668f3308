/*
 * Fills the inherited comment list with topics and opens or removes them. A request's reply is
 * reduced to topics and a page record, which the base class's showReply receives along with the
 * stored rows. Deletion takes another path: the social actions object works on the same rows
 * through callbacks given to it in the constructor. Both paths change one vector that the table
 * reads by row, so the vector and the table's rows have to change together.
 */
#include "app/community/mine/WyxMineCommentsTopicController.h"

#include <variant>

#include "app/community/mine/WyxTopicMyCommentCell.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationController.h"

namespace {

nlohmann::json mineCommentsTopicControllerIndexOf(platform::IndexPath path) {
    return {{"section", path.section}, {"row", path.row}};
}

// Takes the topics out of a reply that can hold other kinds of result. Another kind, or a null
// list, gives no topics and leaves the page argument untouched, which is null at the call below.
// Entries that are not topics are dropped, so 20 items with one stranger among them give 19 rows,
// while the page record still comes from the server's list.
WyxMineCommentsTopicController::Comments topicsOf(const KibHTTPEngine::MyCommented& reply,
                                                  std::shared_ptr<KibPage>& page) {
    WyxMineCommentsTopicController::Comments topics;
    const auto* got = std::get_if<std::shared_ptr<ZoneTopicList>>(&reply);
    if (!got || !*got) return topics;
    page = (*got)->page();
    for (const auto& item : (*got)->items().value_or(std::vector<std::shared_ptr<KibTopic>>{})) {
        if (auto topic = std::dynamic_pointer_cast<ZoneTopic>(item)) topics.push_back(topic);
    }
    return topics;
}

}  // namespace

WyxMineCommentsTopicController::WyxMineCommentsTopicController()
    : WyxMineCommentsListController(WyxTopicMyCommentCell::kClassName, kEstimatedRowHeight) {
    // The actions object holds no rows of its own: it reads them through the first callback,
    // redraws one through the second and removes one through the third.
    actions_ = std::make_unique<ZoneTopicSocialActions>(ZoneTopicSocialActions::Host{
        [this]() -> Comments& { return comments_; },
        [this](std::size_t row) {
            tableView()->reloadRowsAtIndexPaths(
                {platform::IndexPath::indexPathForRow(static_cast<long>(row), 0)},
                platform::TableViewRowAnimation::None);
        },
        [this](std::size_t row) {
            // The entry goes before the table row, because the table compares its row count with
            // the data when it deletes: 5 rows less one must find 4 entries.
            comments_.erase(comments_.begin() + static_cast<long>(row));
            tableView()->deleteRowsAtIndexPaths(
                {platform::IndexPath::indexPathForRow(static_cast<long>(row), 0)},
                platform::TableViewRowAnimation::Fade);
        }});
}

// Defined here because the header only declares ZoneTopicSocialActions, and the unique_ptr needs
// the full type to destroy it.
WyxMineCommentsTopicController::~WyxMineCommentsTopicController() = default;

void WyxMineCommentsTopicController::initData() {
    // The base class resets its own state first, then the rows go; the table is not redrawn here.
    WyxMineCommentsListController::initData();
    comments_.clear();
}

void WyxMineCommentsTopicController::getTopicComments() {
    if (!canRequest()) return;
    platform::WeakRef<WyxMineCommentsTopicController> weakSelf(this);
    // One call serves topics and articles, and the type passed selects topics. The handle goes to
    // the base class's request store.
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_getMyCommentTopicOrArticleWithType(
        std::string(kTopicType), page(),
        [weakSelf](const KibHTTPEngine::MyCommented& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            std::shared_ptr<KibPage> replyPage;
            const auto received = topicsOf(reply, replyPage);
            self->showReply(self->comments_, received, replyPage);
        },
        failureHandler()));
}

// Nothing leaves the list here; the row goes when the actions object calls the removing callback.
void WyxMineCommentsTopicController::deleteTopic(const std::shared_ptr<ZoneTopic>& topic) {
    actions_->deleteTopic(topic);
}

long WyxMineCommentsTopicController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(comments_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxMineCommentsTopicController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxTopicMyCommentCell>(
        table.dequeueReusableCellWithIdentifier(WyxTopicMyCommentCell::kClassName));
    // A negative row turns into a huge unsigned number, so the one comparison with the size
    // rejects both ends.
    const auto row = static_cast<std::size_t>(path.row);
    if (cell && row < comments_.size()) cell->setTopic(comments_[row]);
    return cell;
}

void WyxMineCommentsTopicController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                       platform::IndexPath path) {
    // Deselected before any return, so the highlight also clears when no page opens.
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    auto* navigation = navigationController();
    if (row >= comments_.size() || !navigation) return;
    const auto& topic = comments_[row];
    std::shared_ptr<platform::ViewController> page;
    // A great topic is handed over whole, as model and dictionary, and without a listener; an
    // ordinary one goes by id and reports back here.
    if (platform::Json::boolean(topic->isGreat()).value_or(false)) {
        KibPageLinks links;
        links.model = topic;
        page = KibPageRegistry::shared().pageWithClassName(
            kGreatDetailPage,
            {{"zoneTopic", topic->dictionary()},
             {"indexPath", mineCommentsTopicControllerIndexOf(path)}},
            links);
    } else {
        // The detail loads the topic itself, by its id.
        KibPageLinks links;
        links.listener = platform::sharedFrom(this);
        page = KibPageRegistry::shared().pageWithClassName(
            kDetailPage,
            {{"topicId", topic->topicId()},
             {"index", mineCommentsTopicControllerIndexOf(path)},
             {"disableGoToForum", true}},
            links);
    }
    if (page) navigation->pushViewController(page, true);
}

void WyxMineCommentsTopicController::ZoneTopicDetailViewControllerDeleteTopic(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath) {
    // The opened row may have moved since; the topic's id finds it again.
    deleteTopic(topic);
}
