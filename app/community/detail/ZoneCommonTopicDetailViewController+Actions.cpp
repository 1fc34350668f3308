// What the person does on a topic's detail page: its bar buttons, praise and collect, the
// attachments and cards of the rows, deleting the topic or a review, and sharing.
#include "app/community/cells/WyxCircleTopicCell.h"
#include "app/community/detail/ZoneCommonTopicDetailViewController.h"
#include "app/community/detail/ZoneTopicAddresses.h"
#include "app/community/detail/ZoneTopicReplies.h"
#include "app/community/model/ZoneReview.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf16.h"
#include "platform/services/MessengerClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageRepresentation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace {

constexpr const char* kMessengerName = "珂文";
constexpr const char* kInstallMessage = "是否前往APP Store下载";
constexpr const char* kTitleFormatStart = "【普通话题】";
constexpr const char* kAttachmentMark = "【附件】";
// Lengths are in UTF-16 units. Content of 30 or more is cut to its first 28, while content of 29
// stays whole.
constexpr std::size_t kLongContent = 30;
constexpr std::size_t kCutContent = 28;
// These are the positions on the share sheet. The first of a pair is taken off to get the client's
// own scene, so the two of a pair must stay next to each other.
constexpr long long kCorvinFriends = 0;
constexpr long long kCorvinTimeline = 1;
constexpr long long kWeChatFriends = 2;
constexpr long long kWeChatTimeline = 3;

// A missing or unreadable value becomes an empty string, so callers needn't check for it.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

bool flag(const nlohmann::json& value) {
    return platform::Json::boolean(value).value_or(false);
}

std::shared_ptr<platform::Button> barButton() {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame(platform::Rect(0, 0, 39, 39));
    return button;
}

bool system7() {
    return platform::Device::currentDevice().systemVersionNumber() >= 7;
}

}  // namespace

// Runs when the view loads and again from setIsPresent, so both branches set the left and the
// right side of the bar: a pushed page gets back and share, a presented one gets only its done
// button.
void ZoneCommonTopicDetailViewController::initNavgationBar() {
    navigationItem().setTitle(kTitle);
    if (!isPresent_) {
        setLeftBarButtonBack();
        auto share = barButton();
        share->setImage(platform::Image::imageNamed(kShareImage), platform::control_state::Normal);
        // Equal and opposite side insets move the image 15 points to the right without changing
        // its size.
        if (system7()) share->setImageEdgeInsets(platform::EdgeInsets(0, 15, 0, -15));
        share->addTarget(this, &ZoneCommonTopicDetailViewController::didShareButtonClicked,
                         platform::control_events::TouchUpInside);
        navigationItem().setRightBarButtonItems({platform::BarButtonItem::withCustomView(share)});
        return;
    }
    auto done = barButton();
    done->setTitle(std::string(kDoneTitle), platform::control_state::Normal);
    if (system7()) done->setTitleEdgeInsets(platform::EdgeInsets(0, -5, 0, 5));
    done->addTarget(this, &ZoneCommonTopicDetailViewController::didDoneButtonClicked,
                    platform::control_events::TouchUpInside);
    navigationItem().setLeftBarButtonItems({platform::BarButtonItem::withCustomView(done)});
    // The bar may already have been built for a pushed page, so its share button has to be taken
    // off.
    navigationItem().setRightBarButtonItems({});
}

bool ZoneCommonTopicDetailViewController::respondsTo(ZoneTopicCellDelegate::Operation) const {
    return true;
}

// The path is ignored here and in the other topic callbacks, since the page has a single topic
// row.
void ZoneCommonTopicDetailViewController::topicCellPraiseTopicAtIndexPath(platform::IndexPath) {
    actions_->togglePraise(topic(), platform::Json::text(topic()->trainingId()));
}

void ZoneCommonTopicDetailViewController::topicCellCollectTopicAtIndexPah(platform::IndexPath) {
    actions_->toggleCollect(topic(), platform::Json::text(topic()->trainingId()));
}

void ZoneCommonTopicDetailViewController::topicCellCreateReviewAtIndexPath(platform::IndexPath) {
    if (inputView_) inputView_->beginEdit();
}

void ZoneCommonTopicDetailViewController::topicCellClickedAttachmentAtIndex(long long index,
                                                                            platform::IndexPath) {
    const auto& attachments = topic()->attachments();
    // The topic may have no attachment list, and the index comes from the cell, so both are
    // checked before the list is used.
    if (!attachments || index < 0 || static_cast<std::size_t>(index) >= attachments->size()) return;
    showAttachments(*attachments, static_cast<std::size_t>(index));
}

void ZoneCommonTopicDetailViewController::topicCellHeadIconClickedAtIndexPath(platform::IndexPath) {
    if (const auto& creator = topic()->creator())
        showCardWithUser(textOf(creator->userId()), navigationController());
}

void ZoneCommonTopicDetailViewController::topicCellDeleteButtonClickedAtIndexPath(
    platform::IndexPath) {
    // This asks and deletes nothing. The alert is kept because alertView_clickedButtonAtIndex
    // tells the page's alerts apart by comparing pointers.
    delTopicAlertView_ = std::make_shared<platform::AlertView>(
        kDeleteTopicQuestion, "", platform::WeakRef<platform::AlertViewDelegate>(this), "取消",
        std::vector<std::string>{"删除"});
    delTopicAlertView_->show();
}

void ZoneCommonTopicDetailViewController::reviewCellClickedAttachmentAtIndex(
    long long index, platform::IndexPath path) {
    auto review = reviewAt(path);
    if (!review || !review->attachment()) return;
    if (index < 0) return;
    // A review has a single attachment, so it is wrapped in a list of one for the viewer the
    // topic's attachments use.
    showAttachments({review->attachment()}, static_cast<std::size_t>(index));
}

void ZoneCommonTopicDetailViewController::reviewCellHeadIconClickedAtIndexPath(
    platform::IndexPath path) {
    auto review = reviewAt(path);
    if (review && review->creator())
        showCardWithUser(textOf(review->creator()->userId()), navigationController());
}

void ZoneCommonTopicDetailViewController::reviewCellDeleteButtonClickedAtIndexPath(
    platform::IndexPath path) {
    // The review itself is kept, not its row, because the list can change while the question is
    // open.
    deletingReview_ = reviewAt(path);
    if (!deletingReview_) return;
    delReviewAlertView_ = std::make_shared<platform::AlertView>(
        ZoneTopicReplies::kDeleteQuestion, "", platform::WeakRef<platform::AlertViewDelegate>(this),
        "取消", std::vector<std::string>{"删除"});
    delReviewAlertView_->show();
}

// Answers for the three alerts of this page. The matching pointer is cleared first, so a later
// alert starts fresh. Index 1 is the button that acts, "删除" or "前往"; another index just ends the
// question.
void ZoneCommonTopicDetailViewController::alertView_clickedButtonAtIndex(platform::AlertView& alert,
                                                                         long index) {
    if (&alert == delTopicAlertView_.get()) {
        delTopicAlertView_.reset();
        auto delegate = delegate_.lock();
        // The delegate does the deleting. With no delegate left, the topic is not deleted and the
        // page stays open.
        if (index != 1 || !delegate) return;
        delegate->ZoneTopicDetailViewControllerDeleteTopic(topic(), index_);
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    if (&alert == installAlertView_.get()) {
        installAlertView_.reset();
        if (index == 1) platform::Application::sharedApplication().openURL(installUrl_);
        return;
    }
    if (&alert == delReviewAlertView_.get()) {
        delReviewAlertView_.reset();
        // The pending review is cleared whatever the answer, so a cancelled question leaves
        // nothing behind for the next one.
        auto review = std::exchange(deletingReview_, nullptr);
        if (index == 1 && review) replies_->deleteReview(review, platform::sharedFrom(this));
    }
}

void ZoneCommonTopicDetailViewController::reviewRemoved(std::size_t position) {
    if (reviews_.empty()) {
        // numberOfSectionsInTableView answers 1 once there are no reviews, so the last review
        // takes its whole section with it. Deleting just its row would leave the table and its
        // data source with different section counts.
        detailTable_->deleteSections({1}, platform::TableViewRowAnimation::Left);
    } else {
        detailTable_->deleteRowsAtIndexPaths(
            {platform::IndexPath::indexPathForRow(static_cast<long>(position), 1)},
            platform::TableViewRowAnimation::Left);
    }
    platform::WeakRef<ZoneCommonTopicDetailViewController> weak(this);
    // The cells under the removed row still hold the paths they were given by setReview: after row
    // 1 goes, the old row 2 still says 2. The reload hands out new paths, and waits so the row's
    // animation can run. The page may be gone by then, hence the weak reference.
    platform::RunLoop::main().postAfter(kReloadAfterDelete, [weak] {
        if (auto page = weak.lock()) page->detailTable_->reloadData();
    });
}

std::string ZoneCommonTopicDetailViewController::shareGreatTopicUrlWithTopicId(
    const std::string& topicId) {
    return ZoneTopicAddresses::addressOf(ZoneTopicAddresses::kSharePath, topicId);
}

void ZoneCommonTopicDetailViewController::didShareButtonClicked() {
    // A topic with isCheck set gets no share sheet.
    if (topic()->isCheck()) return;
    const std::string messenger = kMessengerName;
    // The order of the names and icons decides the index that shareViewClickAtIndex receives, so
    // it must match the four constants at the top.
    auto sheet = platform::make<KibShareView>(
        std::vector<std::string>{messenger + "好友", messenger + "朋友圈", "微信好友",
                                 "微信朋友圈"},
        std::vector<std::string>{"share_corvin", "share_corvin_f", "wx_hy@2x", "wx_pyq@2x"},
        platform::WeakRef<KibShareViewDelegate>(this));
    sheet->show();
}

// Fills in the message first, then lets the index choose the client. If that client's app is not
// installed, the page offers to open its install address and the message is dropped; the person
// has to share again afterwards.
void ZoneCommonTopicDetailViewController::shareViewClickAtIndex(long long index) {
    const auto& shown = *topic();
    std::string content = textOf(shown.content());
    if (platform::Utf16::length(content) >= kLongContent)
        content = platform::Utf16::prefix(content, kCutContent);
    platform::MessengerSendRequest request;
    request.bText = false;
    request.message.title = kTitleFormatStart + content;
    // The mark goes on after the cut, so it can't be cut away: 40 units of content with an
    // attachment give 28 plus the mark's 4. The title doesn't carry it.
    request.message.description = flag(shown.hasAttachment()) ? content + kAttachmentMark : content;
    request.message.webpageUrl = shareGreatTopicUrlWithTopicId(textOf(shown.topicId()));
    const bool corvin = index == kCorvinFriends || index == kCorvinTimeline;
    // An index outside the four ends here, before a client is picked.
    if (!corvin && index != kWeChatFriends && index != kWeChatTimeline) return;
    auto& client =
        corvin ? platform::MessengerClient::corvin() : platform::MessengerClient::wechat();
    if (!client.isAppInstalled()) {
        const std::string name = corvin ? kMessengerName : "微信";
        // Kept in a member because it is needed later, when the alert is answered.
        installUrl_ = client.installUrl();
        installAlertView_ = std::make_shared<platform::AlertView>(
            "您的设备目前没有安装" + name, kInstallMessage,
            platform::WeakRef<platform::AlertViewDelegate>(this), "取消",
            std::vector<std::string>{"前往"});
        installAlertView_->show();
        return;
    }
    // The two clients take the thumbnail in different forms: JPEG bytes for one, the image itself
    // for the other. If the JPEG can't be made, the message goes out with empty thumbnail data.
    if (corvin) {
        request.message.thumbData =
            platform::ImageJPEGRepresentation(platform::Image::imageNamed("kib_share"), 1.0)
                .value_or("");
    } else {
        request.message.thumbImage = platform::Image::imageNamed("kib_share");
    }
    // Both clients count their scenes from 0: index 1 stays 1, index 2 becomes 0 and index 3
    // becomes 1.
    request.scene = static_cast<int>(corvin ? index - kCorvinFriends : index - kWeChatFriends);
    client.sendReq(request);
}
