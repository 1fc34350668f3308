/*
 * Shows the circle topics of one class, taken from the message store or first fetched from the
 * server. setMessage is the entry: it sets the title and either shows stored topics or calls
 * getTopicList, whose answer goes through cookTopics into store_ and from there to the table. A
 * failed fetch falls back to what the store holds. The row callbacks get their topic from topicAt
 * and choose cell, height and detail page by trainingType and the featured flag, so cell and
 * height choices must be changed together.
 */
#include "app/message/pages/KibZoneMsgViewController.h"

#include <algorithm>

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/cells/WyxCircleTopicCell.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/cells/ZoneGreatTopicCell.h"
#include "app/community/detail/ZoneCommonTopicDetailViewController.h"
#include "app/community/detail/ZoneGreatDetailViewController.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// The messageCode at which topicsFailed puts up the network error view; for other codes it hides
// that view.
constexpr long long kZoneMsgPageNetworkErrorCode = -123456;

std::string zoneMsgPageText(const nlohmann::json& value) {
    return KibMessageReading::textOf(value);
}

// A flag that Json::boolean can't read counts as not featured.
bool featured(const ZoneTopic& topic) {
    return platform::Json::boolean(topic.isGreat()).value_or(false);
}

// The height of a text in the system font of the size, wrapped in the width; 0 for none.
double measured(const nlohmann::json& value, double fontSize, double width) {
    const auto shown = zoneMsgPageText(value);
    if (shown.empty()) return 0;
    return platform::TextMeasurer::sizeOfText(shown, platform::Font::systemFontOfSize(fontSize),
                                              {width, 0})
        .height;
}

// An index path as a page argument: row 3 of section 0 becomes {"section": 0, "row": 3}.
nlohmann::json rowRecord(platform::IndexPath path) {
    return {{"section", path.section}, {"row", path.row}};
}

}  // namespace

// Adds up title, picture, content and a fixed 45. With cellType 1 (width 280), a title measuring
// 20, a photo and a content measuring 18: 20 + 45 = 65 on top, 280 * 9 / 16 + 20 = 177.5 for the
// picture, 18 + 10 = 28 for the body, then 45, in all 315.5. With no title, photo or content it is
// 35 + 10 + 0 + 45 = 90 in either width. The width must suit the type the cell was made with, or
// texts wrap differently from what is measured.
double KibZoneMsgViewController::heightForGreatTopic(const ZoneTopic& topic, bool showPhoto,
                                                     long cellType) {
    const double width = cellType == 1 ? 280 : 300;
    const double top = zoneMsgPageText(topic.topicTitle()).empty()
                           ? 35
                           : measured(topic.topicTitle(), 17, width) + 10 + 10 + 25;
    const double picture = showPhoto ? width * 9 / 16 + 20 : 10;
    double body = measured(topic.content(), 15, width);
    if (!zoneMsgPageText(topic.content()).empty()) body += 10;
    return top + picture + body + 45;
}

KibZoneMsgViewController::~KibZoneMsgViewController() {
    if (getTopicsRequest_) getTopicsRequest_->cancel();
}

void KibZoneMsgViewController::viewDidLoad() {
    ZoneTopicRowsViewController::viewDidLoad();
    topics_.clear();
    makeTable(view()->bounds(), PullingRefreshTableView::kTypeLoadAbove);
    // After makeTable, so that store_ is given the new table.
    store_.setTable(topicTable_);
    setLeftBarButtonBack();
}

// Also runs when a detail page is pushed on top, so a fetch still under way is cancelled then too.
// The status overlay is dismissed here because it does not belong to this page's view.
void KibZoneMsgViewController::viewWillDisappear(bool animated) {
    ZoneTopicRowsViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    if (getTopicsRequest_) getTopicsRequest_->cancel();
}

// Gives null JSON while no message is set, so trainId and trainingType can be asked for at any
// time.
nlohmann::json KibZoneMsgViewController::extendField(const char* key) const {
    return message_ ? KibMessageReading::extendField(*message_, key) : nlohmann::json();
}

std::string KibZoneMsgViewController::trainId() const {
    return zoneMsgPageText(extendField("trainId"));
}

std::string KibZoneMsgViewController::trainingType() const {
    return zoneMsgPageText(extendField("trainingType"));
}

std::optional<std::string> KibZoneMsgViewController::circleOf(const ZoneTopic& topic) const {
    return platform::Json::text(topic.trainingId());
}

void KibZoneMsgViewController::setMessage(std::shared_ptr<KibMessageCustom> message) {
    message_ = std::move(message);
    if (!message_) return;
    navigationItem().setTitle(zoneMsgPageText(message_->title()));
    // A class marked as fetched is shown from the store without a request. Deleting the class in
    // the message list clears the mark, so opening it afterwards takes the other branch.
    if (UserDefault::sharedUser()->doesTrainExist(trainId())) {
        store_.showFromTop(trainId());
    } else {
        getTopicList();
    }
}

// Lifts the end mark, so that older topics can be pulled again after the refresh. The refreshing
// state set here is ended by cookTopics or topicsFailed.
void KibZoneMsgViewController::updateClassList() {
    topicTable_->setReachedTheEnd(false);
    topicTable_->setIsRefreshing(true);
    getTopicList();
}

void KibZoneMsgViewController::getTopicList() {
    auto page = std::make_shared<ZonePage>();
    // Always page 1: the server is asked for the first kPushedPageSize topics, and pulls for older
    // ones go to store_ instead.
    page->setCurrent_page(1);
    page->setPage_size(kPushedPageSize);
    // A new request replaces the one before it, so that two answers are not both stored.
    if (getTopicsRequest_) getTopicsRequest_->cancel();
    // The callbacks hold the page weakly: an answer that comes after the page is gone finds no
    // self and does nothing.
    platform::WeakRef<KibZoneMsgViewController> weakSelf(this);
    getTopicsRequest_ = ZoneHTTPEngine::sharedEngine()->getPushTopicsWithCircleId(
        trainId(), std::nullopt, std::string(kSortType), page,
        [weakSelf](const std::shared_ptr<ZoneTopicList>& list) {
            auto self = weakSelf.lock();
            if (!self) return;
            platform::StatusOverlay::dismiss();
            std::vector<std::shared_ptr<ZoneTopic>> topics;
            // A missing list or missing items leave topics empty, and cookTopics still runs, which
            // ends the refreshing state and shows what is stored.
            if (list && list->items()) {
                for (const auto& item : *list->items())
                    if (auto topic = std::dynamic_pointer_cast<ZoneTopic>(item))
                        topics.push_back(topic);
            }
            self->cookTopics(topics);
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->topicsFailed(error);
        });
}

void KibZoneMsgViewController::topicsFailed(const OrvRequestError& error) {
    // Both states are ended before the stored rows are shown, so the table does not stay in its
    // loading look after a failure.
    topicTable_->setIsRefreshing(false);
    topicTable_->tableViewDidFinishedLoading();
    // The opener has marked the class's rows read already; a blank page would hide them.
    store_.showFromTop(trainId());
    if (error.messageCode() == kZoneMsgPageNetworkErrorCode) {
        showNetworkErrorWithFrame(topicTable_->frame());
    } else {
        hideNetworkErrorView();
    }
}

void KibZoneMsgViewController::cookTopics(const std::vector<std::shared_ptr<ZoneTopic>>& topics) {
    KibMessageDatabase::Messages made;
    for (const auto& topic : topics) {
        if (!topic) continue;
        // Inserting at the front reverses the server's order: t1, t2, t3 are stored as t3, t2, t1.
        // The class fields come from the page's own message, so all rows made here carry the same
        // trainId that the store is then read by.
        made.insert(made.begin(), KibMessageCustom::initWithTopic(
                                      *topic, extendField("trainId"), extendField("trainingType"),
                                      extendField("trainName"), extendField("trainIcon")));
    }
    topicTable_->setIsRefreshing(false);
    store_.storeThenShow(made, trainId());
}

void KibZoneMsgViewController::getMessageList() {
    store_.readPage(trainId());
}

bool KibZoneMsgViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation operation) const {
    // Just the start of loading is answered; the table is told not to ask this page for a refresh
    // date.
    return operation == PullingRefreshTableViewDelegate::Operation::DidStartLoading;
}

void KibZoneMsgViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    store_.loadOlder(trainId());
}

std::shared_ptr<platform::TableViewCell> KibZoneMsgViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto topic = topicAt(path);
    const bool real = trainingType() == "0";
    // Three outcomes: trainingType "0" and not featured gives the circle cell; "0" and featured
    // gives the great cell of type 0; another trainingType gives the great cell of type 1. A row
    // without a topic also falls through to a great cell, which is then returned unfilled.
    if (real && topic && !featured(*topic)) {
        auto cell = std::dynamic_pointer_cast<WyxCircleTopicCell>(
            table.dequeueReusableCellWithIdentifier(kRealTopicCell));
        if (!cell) {
            cell = platform::make<WyxCircleTopicCell>(platform::TableViewCellStyle::Subtitle,
                                                      kRealTopicCell);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        }
        // Set on each use and not just at creation, since a reused cell still carries the topic
        // and index path of its former row.
        cell->setDelegate(platform::WeakRef<ZoneTopicCellDelegate>(this));
        cell->setTopic(topic, path, true);
        cell->hideDeleteAndSkimTimesLabel();
        return cell;
    }
    // Separate identifiers, because the type is fixed when the cell is made: a type 1 cell must
    // not be reused where type 0 is wanted.
    const char* identifier = real ? kRealGreatCell : kUnrealGreatCell;
    auto cell = std::dynamic_pointer_cast<ZoneGreatTopicCell>(
        table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = platform::make<ZoneGreatTopicCell>(platform::TableViewCellStyle::Default, identifier,
                                                  real ? 0 : 1);
        cell->setIsRealTopic(real);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    if (topic) cell->setCellWithTopic(topic);
    return cell;
}

std::optional<double> KibZoneMsgViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    auto topic = topicAt(path);
    // A row whose topic is missing gets no height, so its unfilled cell does not show.
    if (!topic) return 0.0;
    // Follows the cell choice: type 1 is measured at width 280 and leaves room for a picture when
    // the topic is featured. The featured cell of type 0 is measured at 300 and leaves that room
    // when the topic has an icon.
    if (trainingType() != "0") return heightForGreatTopic(*topic, featured(*topic), 1);
    if (!featured(*topic)) return ZoneCellCooker::heightForTopic(*topic, true);
    return heightForGreatTopic(*topic, !zoneMsgPageText(topic->topicIcon()).empty(), 0);
}

void KibZoneMsgViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic) return;
    auto& registry = KibPageRegistry::shared();
    if (trainingType() == "1" || featured(*topic)) {
        // No listener: what changes there stays there.
        auto page = registry.pageWithClassName(
            kGreatDetailPage, {{"zoneTopic", topic->dictionary()}, {"indexPath", rowRecord(path)}});
        // The table returns a cell just for a visible row, so the picture is handed over only when
        // the card is still there; the detail page opens without it otherwise.
        auto card =
            std::dynamic_pointer_cast<ZoneGreatTopicCell>(table.cellForRowAtIndexPath(path));
        auto great = std::dynamic_pointer_cast<ZoneGreatDetailViewController>(page);
        if (great && card) great->setSharedImg(card->topicImageView()->image());
        pushPage(page);
        return;
    }
    // Here this page goes along as listener, and "index" tells it which row a later change belongs
    // to.
    KibPageLinks links;
    links.listener = platform::sharedFrom(this);
    pushPage(registry.pageWithClassName(
        kTopicDetailPage, {{"topic", topic->dictionary()}, {"index", rowRecord(path)}}, links));
}

void KibZoneMsgViewController::topicCellCreateReviewAtIndexPath(platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic) return;
    auto page = KibPageRegistry::shared().pageWithClassName(
        kTopicDetailPage, {{"topic", topic->dictionary()}, {"index", rowRecord(path)}});
    pushPage(page);
    // The review keyboard opens once the page is in the window.
    auto detail = std::dynamic_pointer_cast<ZoneCommonTopicDetailViewController>(page);
    // Skipped when the page is of another class or has no input view; the topic's page is open all
    // the same.
    if (detail && detail->inputView()) detail->inputView()->beginEdit();
}

// Featured topics and their comments report changes through callbacks of their own. Both are
// passed to the handler for ordinary topics, so a row is updated in one way whichever page the
// change came from.
void KibZoneMsgViewController::ZoneGreatDetailViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) {
    ZoneTopicDetailViewControllerUpdateSocialView(topic, path);
}

void KibZoneMsgViewController::ZoneGreatCommentViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) {
    ZoneTopicDetailViewControllerUpdateSocialView(topic, path);
}
