/*
 * Shows a class's conversation from the local store and fills that store from the server when the
 * class is not yet known on the device. setMessage picks the path: a known class is read straight
 * from the store, any other goes through getTopicList and cookTopics, which writes the topics and
 * then reads them back. Paging and scroll position are left to store_, which changes messages_
 * through callbacks, while the table methods here only read that vector. viewDidLoad has to come
 * before setMessage, because it builds the table and the button bar that the later steps use.
 */
#include "app/message/pages/KibAnnounceMsgViewController.h"

#include <algorithm>

#include "app/community/model/KibTopic.h"
#include "app/community/model/KibTopicList.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/KibAnnounceTopicCell.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/session/UserDefault.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/StatusOverlay.h"

using platform::Rect;

namespace {

// The one message code that brings up the network error view; any other failure takes that view
// away.
constexpr long long kNetworkErrorCode = -123456;

std::string text(const nlohmann::json& value) {
    return KibMessageReading::textOf(value);
}

// Gives null when the image is not found, so the views are then set up without a picture.
std::shared_ptr<const platform::Image> capped(const char* name) {
    auto image = platform::Image::imageNamed(name);
    return image ? image->stretchableImageWithLeftCapWidth(10, 10) : nullptr;
}

}  // namespace

// Compares exact text, so an empty or unlisted status falls through to the general pick-up title
// at the end.
std::string KibAnnounceMsgViewController::pickText(const std::string& pickStatus) {
    if (pickStatus == "2") return "您的接送站信息已受理";
    if (pickStatus == "4") return "学员行程变更提醒";
    if (pickStatus == "5") return "开放接送站通知";
    return "接送站消息";
}

// Text that is not a number parses as 0, so a missing notice opens the pick-up side: "" gives 0
// and true, "2" gives false, "1" gives true.
bool KibAnnounceMsgViewController::showsPick(const nlohmann::json& pickNotice) {
    const auto notice = text(pickNotice);
    return std::atoll(notice.c_str()) != 2;
}

// Kind "1" joins name and role in full-width brackets, so name A with role B reads A（B）, and an
// empty role leaves just A. Kind "7" takes its line from the pick status. A message without an
// extension has the kind "", and so gets an empty line.
std::string KibAnnounceMsgViewController::nameLine(const KibMessageCustom& message) {
    const auto kind = text(KibMessageReading::extendField(message, "msgType"));
    const auto extend = message.extend();
    if (kind == "1") {
        const std::string name = extend ? text(extend->userName()) : "";
        const std::string role = extend ? text(extend->userRoleName()) : "";
        return role.empty() ? name : name + "（" + role + "）";
    }
    if (kind == "7") return pickText(extend ? text(extend->pickStatus()) : "");
    return "";
}

// Stops a board fetch still under way; its callbacks hold only weak references, so one that
// arrives later finds no page and does nothing.
KibAnnounceMsgViewController::~KibAnnounceMsgViewController() {
    if (getTopicListRequest_) getTopicListRequest_->cancel();
}

// initView has to run before setTable, since it creates the table that store_ reloads and scrolls.
// The title set here is a default that setMessage replaces with the message's own, so calling the
// two in the other order would leave the default showing.
void KibAnnounceMsgViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    messages_.clear();
    initView();
    store_.setTable(topicTable_);
    navigationItem().setTitle("公告");
    setLeftBarButtonBack();
}

void KibAnnounceMsgViewController::initView() {
    // The list ends where the bar begins, however tall the page is once it is on screen.
    const auto bounds = view()->bounds();
    // A page 568 high gives a list of 520 with the bar starting at 520. The lower bound keeps the
    // height from going negative on a view shorter than the bar.
    const double listHeight = std::max(0.0, bounds.height() - kButtonBarHeight);
    topicTable_ = std::make_shared<PullingRefreshTableView>(
        Rect(0, 0, bounds.width(), listHeight), platform::TableViewStyle::Plain,
        PullingRefreshTableView::kTypeLoadAbove,
        platform::WeakRef<PullingRefreshTableViewDelegate>(
            static_cast<PullingRefreshTableViewDelegate*>(this)));
    // The page owns the table, so the table gets weak references back; strong ones would keep both
    // alive in a cycle. Each cast picks the base class that the reference is meant for.
    topicTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    topicTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    topicTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    auto insets = topicTable_->contentInset();
    insets.bottom = 10;
    topicTable_->setContentInset(insets);
    topicTable_->registerClass<KibAnnounceTopicCell>(KibAnnounceTopicCell::kIdentifier);
    topicTable_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                     platform::autoresizing::FlexibleHeight);
    view()->addSubview(topicTable_);

    auto bar = std::make_shared<platform::ImageView>(
        Rect(0, listHeight, bounds.width(), kButtonBarHeight));
    bar->setImage(capped("list_bg"));
    // The button sits inside this image view, which has to accept touches for the button to
    // receive any.
    bar->setUserInteractionEnabled(true);
    // With a flexible top margin and no flexible height, the bar stays at the bottom edge and
    // keeps its height when the page is resized.
    bar->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                             platform::autoresizing::FlexibleTopMargin);
    // On a page 320 wide the button is 200 wide and starts at x = 60; in the bar of 48 its height
    // of 30 puts it at y = 9.
    const double width = bounds.width() * 0.625;
    auto button = std::make_shared<platform::Button>(
        Rect((bounds.width() - width) / 2, (kButtonBarHeight - 30) / 2, width, 30));
    button->setTitle(kClassButtonTitle, platform::control_state::Normal);
    button->setTitleColor(platform::Color::colorWithWhite(0.196), platform::control_state::Normal);
    button->setBackgroundImage(capped("input_holdon_normal"), platform::control_state::Normal);
    button->setBackgroundImage(capped("input_holdon_press"), platform::control_state::Highlighted);
    button->addTarget(
        this, [this](platform::Control&) { goToClass(); }, platform::control_events::TouchUpInside);
    bar->addSubview(button);
    buttonView_ = bar;
    view()->addSubview(buttonView_);
}

// Also runs when another page is pushed on top, so a fetch can be cancelled here while this page
// lives on.
void KibAnnounceMsgViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    if (getTopicListRequest_) getTopicListRequest_->cancel();
}

nlohmann::json KibAnnounceMsgViewController::extendField(const char* key) const {
    return message_ ? KibMessageReading::extendField(*message_, key) : nlohmann::json();
}

std::string KibAnnounceMsgViewController::trainId() const {
    return text(extendField("trainId"));
}

// A null message is stored but changes neither the title nor the rows. Whether the class is known
// depends on a flag kept per class id, which storeThenShow sets after a successful write; until
// then each call fetches the board again.
void KibAnnounceMsgViewController::setMessage(std::shared_ptr<KibMessageCustom> message) {
    message_ = std::move(message);
    if (!message_) return;
    navigationItem().setTitle(text(message_->title()));
    if (UserDefault::sharedUser()->doesTrainExist(trainId())) {
        store_.showFromTop(trainId());
    } else {
        getTopicList();
    }
}

// Asks for the first page of the board, up to 20 topics, and serves as the retry behind
// loadDataAgain as well.
void KibAnnounceMsgViewController::getTopicList() {
    auto page = std::make_shared<KibPage>();
    page->setCurrent_page(1);
    page->setPage_size(kBoardPageSize);
    platform::WeakRef<KibAnnounceMsgViewController> weakSelf(this);
    // The handle is about to be replaced, and an older request still running could then no longer
    // be cancelled by this page.
    if (getTopicListRequest_) getTopicListRequest_->cancel();
    getTopicListRequest_ = KibHTTPEngine::sharedEngine()->getTopicListWithClassId(
        trainId(), std::string(kBoard), page,
        [weakSelf](const std::shared_ptr<KibTopicList>& list) {
            auto self = weakSelf.lock();
            if (!self) return;
            platform::StatusOverlay::dismiss();
            // A response without a list or without items counts as an empty board, which still
            // leads to showing what the store holds.
            std::vector<std::shared_ptr<KibTopic>> topics;
            if (list && list->items()) topics = *list->items();
            self->cookTopics(topics);
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->topicListFailed(error);
        });
}

// Leaves the class unmarked, so the next setMessage for it tries the server again.
void KibAnnounceMsgViewController::topicListFailed(const OrvRequestError& error) {
    buttonView_->setHidden(true);
    // The opener has marked these rows read already; a blank page would hide them for good.
    store_.showFromTop(trainId());
    topicTable_->tableViewDidFinishedLoading();
    if (error.messageCode() == kNetworkErrorCode) {
        showNetworkErrorWithFrame(topicTable_->frame());
    } else {
        hideNetworkErrorView();
    }
}

// Inserting at the front reverses the order: topics A, B, C become C, B, A. Null topics are
// dropped, and each message made gets the class id and name of the message this page was opened
// with.
void KibAnnounceMsgViewController::cookTopics(
    const std::vector<std::shared_ptr<KibTopic>>& topics) {
    KibMessageDatabase::Messages made;
    for (const auto& topic : topics) {
        if (!topic) continue;
        made.insert(made.begin(), KibMessageCustom::initWithAnnounceTopic(
                                      *topic, extendField("trainId"), extendField("trainName")));
    }
    // The new messages do not go into messages_ directly. They reach the list when the store is
    // read after the write, together with the rows already stored for the class.
    store_.storeThenShow(made, trainId());
}

// Adds the current page on top without clearing the rows, moving the page number or reloading the
// table, so a second call in a row would insert the same rows twice.
void KibAnnounceMsgViewController::getMessageList() {
    store_.readPage(trainId());
}

void KibAnnounceMsgViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    store_.loadOlder(trainId());
}

long KibAnnounceMsgViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(messages_.size());
}

std::shared_ptr<platform::TableViewCell>
KibAnnounceMsgViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibAnnounceTopicCell>(
        table.dequeueReusableCellWithIdentifier(KibAnnounceTopicCell::kIdentifier));
    const auto row = static_cast<std::size_t>(path.row);
    // A negative row becomes a huge unsigned number in the cast, so this one comparison covers
    // both ends of the range. The cell is then returned unfilled.
    if (!cell || row >= messages_.size()) return cell;
    const auto& message = *messages_[row];
    const auto kind = text(KibMessageReading::extendField(message, "msgType"));
    // Only announcements and pick-up notices carry a time; other kinds, and messages whose time is
    // not a number, get an empty one.
    const bool timed = kind == "1" || kind == "7";
    const std::string time = timed && platform::Json::number(message.time())
                                 ? Utility::sharedInstence()->dateStringWithNumber(message.time())
                                 : "";
    // A message with no read state is drawn as unread.
    cell->setTopicName(nameLine(message), text(message.content()), time,
                       message.isReaded().value_or(false));
    return cell;
}

std::optional<double> KibAnnounceMsgViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= messages_.size()) return 0.0;
    // Measured from the same content text that the cell is given, so the two have to change
    // together.
    return KibAnnounceTopicCell::heightForContent(text(messages_[row]->content()));
}

void KibAnnounceMsgViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    // Comes before the checks below, so the highlight goes away even when no page is opened.
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    auto* navigation = navigationController();
    if (row >= messages_.size() || !navigation) return;
    const auto& message = *messages_[row];
    auto& registry = KibPageRegistry::shared();
    std::shared_ptr<platform::ViewController> page;
    // A pick-up notice opens the pick-up page for its class, and every other kind is turned back
    // into a topic and opens the topic page.
    if (text(KibMessageReading::extendField(message, "msgType")) == "7") {
        page = registry.pageWithClassName(
            "KibPickSendViewController",
            {{"classId", text(KibMessageReading::extendField(message, "trainId"))},
             {"showPick", showsPick(KibMessageReading::extendField(message, "pickNotice"))}});
        page->setTitle("接送站");
    } else {
        const auto topic = KibTopic::initWithMessageCustom(message);
        nlohmann::json wire = {{"topicId", topic->topicId()}};
        // The topic id is passed even when null, whereas content and creation time are left out
        // when missing.
        if (!topic->content().is_null()) wire["content"] = topic->content();
        if (!topic->createdTime().is_null()) wire["createdTime"] = topic->createdTime();
        page = registry.pageWithClassName("KibTopicDetailViewController", {{"topic", wire}});
    }
    navigation->pushViewController(page, true);
}

void KibAnnounceMsgViewController::goToClass() {
    auto* navigation = navigationController();
    if (!navigation) return;
    const auto roleField = extendField("userRoleCode");
    // Takes the role as an integer where the field yields one and otherwise parses its text, so
    // "12" gives 12 and a missing field gives 0.
    const auto role =
        platform::Json::integer(roleField).value_or(std::atoll(text(roleField).c_str()));
    const nlohmann::json klass = {{"class_id", extendField("trainId")},
                                  {"class_name", extendField("trainName")},
                                  {"userRoleCode", role}};
    auto page = KibPageRegistry::shared().pageWithClassName("WyxClassMainViewController",
                                                            {{"mainClass", klass}});
    // The swipe-back recognizer exists from iOS 7 on, hence the version test. It belongs to the
    // navigation controller, not to the page, so it stays off until something turns it on again.
    if (platform::Device::currentDevice().systemVersionNumber() >= 7) {
        navigation->interactivePopGestureRecognizer()->setEnabled(false);
    }
    // Has to be set before the push, which is when the navigation controller looks at it.
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

// As the table's delegate this page receives the scroll events, and has to pass them on for the
// table to follow a pull on its header.
void KibAnnounceMsgViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    topicTable_->tableViewDidScroll(scrollView);
}

void KibAnnounceMsgViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                            bool) {
    topicTable_->tableViewDidEndDragging(scrollView);
}
