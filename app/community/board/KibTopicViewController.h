/*
 * Declares a page that is data source and delegate of its own table and also listens to its rows,
 * its input bar, its action sheet and the pages it opens. All these events meet in one object
 * around a single list, topics_, with paging_ tracking how far it has been loaded. The table
 * pointer is null until a board is chosen, and the methods that reload or redraw use it unchecked,
 * so they may be called only after setTopicRequestType. Requests are kept as handles so that they
 * can be cancelled when the page leaves the screen.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/board/KibTopicCellDelegate.h"
#include "app/community/board/KibTopicDetailViewControllerDelegate.h"
#include "app/community/pages/ZoneListPaging.h"
#include "app/community/posting/KibCreateTopicViewControllerDelegate.h"
#include "app/composer/KibVoiceInputViewDelegate.h"
#include "app/framework/base/KibUserRoleReceiver.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableViewDataSource.h"

// Forward declarations are enough for pointer members and references; the source file includes the
// full types.
class KibAttachment;
class KibTopic;
class KibTopicList;
class KibTopicPraise;
class KibUploadResult;
class KibVoiceInputView;
class OrvRequestError;
class PullingRefreshTableView;

// The topics of one face-to-face class's board, twenty to a page in the server's order: the
// forum ("96") or the broadcast board ("99"). The opener sets the class id first (which starts
// an empty list), the role code when it knows it, and the board last, which builds the page and
// asks for page 1; the forum shows its cached first page until the first answer replaces it,
// and writes its first page back to the cache whenever it leaves the screen. The broadcast board
// never touches the cache and has no bottom bar for a lecturer or a trainee. The bar posts a
// photo or a full topic through the posting page, or a held voice clip at once.
class KibTopicViewController : public TemplateViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public PullingRefreshTableViewDelegate,
                               public KibTopicCellDelegate,
                               public KibTopicDetailViewControllerDelegate,
                               public KibCreateTopicViewControllerDelegate,
                               public KibVoiceInputViewDelegate,
                               public platform::ActionSheetDelegate,
                               public KibUserRoleReceiver {
  public:
    static constexpr const char* kClassName = "KibTopicViewController";
    static constexpr const char* kDetailPage = "KibTopicDetailViewController";
    static constexpr const char* kCreatePage = "KibCreateTopicViewController";
    static constexpr const char* kForumBoard = "96";
    static constexpr const char* kBroadcastBoard = "99";
    static constexpr const char* kReuseIdentifier = "TopicCell";
    static constexpr const char* kVoiceType = "0";
    static constexpr const char* kPictureType = "6";
    // The strip kept free at the foot of the page, from which the table's height is worked out.
    // The bar itself is kBarViewHeight high, 4 points less.
    static constexpr double kBarHeight = 48;
    static constexpr double kBarViewHeight = 44;
    static constexpr double kListErrorDuration = 2.0;

    KibTopicViewController();
    ~KibTopicViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;
    void pickedImageWithImagePath(const std::string& path) override;

    void setCourseId(const std::string& courseId);
    // Takes effect the next time the page is built, because the bar is decided there; setting it
    // after the board does not add or remove a bar.
    void setUserRoleCode(std::uint64_t code) { userRoleCode_ = code; }
    // Only stored and handed back by userRole(). Whether there is a bar depends on the numeric
    // code, not on this text.
    void setUserRole(const std::string& role) override { userRole_ = role; }
    // Builds a new table each time it is called, so a pointer taken earlier from topicTable() then
    // refers to a table no longer on the page.
    void setTopicRequestType(const std::string& board);

    // Empties the list and the paging state without telling the table, which shows the change at
    // its next reload.
    void initData();
    // Asks for whatever page paging_ has reached. To start over, call updateClassList instead.
    void getTopicList();
    // The one way to start the list over from code: the retry after a network error and both kinds
    // of successful post end up here.
    void updateClassList();
    void praiseTopicAtIndexPath(platform::IndexPath path);
    void pushTopicDetailViewAtIndexPath(platform::IndexPath path, bool beginEditing);
    // Uploads on behalf of the clip in attachmentNew_, so that must be set first, as
    // voiceInputViewEndRecordingWithPath does.
    void uploadResourceWithPath(const std::string& path, const std::string& type);
    // Sends the topic without adding it to topics_; it appears in the list once the reload after
    // success brings it back from the server.
    void createTopic(const std::shared_ptr<KibTopic>& topic);

    const std::string& courseId() const { return courseId_; }
    const std::string& topicRequestType() const { return topicRequestType_; }
    std::uint64_t userRoleCode() const { return userRoleCode_; }
    const std::string& userRole() const { return userRole_; }
    // A reference to the live list, which a refresh empties and refills; copy it to keep a fixed
    // state.
    const std::vector<std::shared_ptr<KibTopic>>& topics() const { return topics_; }
    const ZoneListPaging& paging() const { return paging_; }
    const std::shared_ptr<PullingRefreshTableView>& topicTable() const { return topicTable_; }
    // Null before a board is chosen and on a broadcast board shown to role code 3 or 4.
    const std::shared_ptr<KibVoiceInputView>& voiceInputView() const { return voiceInputView_; }
    // Empty until a detail page has been opened; it is not cleared on return or when the list is
    // reloaded, so the row may hold another topic by then.
    std::optional<platform::IndexPath> selectedIndex() const { return selectedIndex_; }
    const std::shared_ptr<KibAttachment>& attachmentNew() const { return attachmentNew_; }
    const std::shared_ptr<OrvHTTPRequest>& getTopicListRequest() const {
        return getTopicListRequest_;
    }
    const std::shared_ptr<OrvHTTPRequest>& createTopicRequest() const {
        return createTopicRequest_;
    }
    const std::shared_ptr<OrvHTTPRequest>& uploadResourceRequest() const {
        return uploadResourceRequest_;
    }

    // The table.
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

    // The rows.
    bool respondsTo(KibTopicCellDelegate::Operation operation) const override;
    void topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) override;
    void topicCellPraiseTopicAtIndexPath(platform::IndexPath path) override;
    void topicCellCreateReviewAtIndexPath(platform::IndexPath path) override;
    void topicCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) override;

    // The pages it opens.
    bool respondsToShouldReload() const override { return true; }
    void topicDetailViewControllerShouldReloadIndexPath(platform::IndexPath path) override;
    void createTopicViewControllerCreateTopicSuccess() override;

    // The bar.
    bool respondsTo(KibVoiceInputViewDelegate::Operation operation) const override;
    void voiceInputViewClickedCamera() override;
    void voiceInputViewClickedTextButton() override;
    void voiceInputViewEndRecordingWithPath(const std::string& path,
                                            const std::string& duration) override;
    void actionSheet_clickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;

  private:
    void initView();
    void readCache();
    void writeFirstPageBack();
    void topicsArrived(const std::shared_ptr<KibTopicList>& list);
    // Keeps the topics already loaded, whatever the error.
    void topicsFailed(const OrvRequestError& error);
    void uploaded(const std::shared_ptr<KibAttachment>& clip,
                  const std::shared_ptr<KibUploadResult>& result);
    void openCreationPage(const std::optional<std::string>& photoPath);
    void reloadRow(std::size_t row);
    // Null for a row outside the list, so each caller has to test the result before using it.
    std::shared_ptr<KibTopic> topicAt(platform::IndexPath path) const;
    // Any value but "96" counts as not the forum, including the empty string before a board is
    // chosen; a page that never got its board therefore writes nothing to the cache.
    bool isForum() const { return topicRequestType_ == kForumBoard; }

    std::string courseId_;
    std::string topicRequestType_;
    // Starts at 0, which is neither of the two codes that hide the bar, so a page whose role was
    // never set shows it.
    std::uint64_t userRoleCode_ = 0;
    std::string userRole_;
    // The topics are shared with the detail page, so a change made there is in this list already
    // and the row only needs redrawing.
    std::vector<std::shared_ptr<KibTopic>> topics_;
    ZoneListPaging paging_;
    std::shared_ptr<PullingRefreshTableView> topicTable_;
    std::shared_ptr<KibVoiceInputView> voiceInputView_;
    std::optional<platform::IndexPath> selectedIndex_;
    std::shared_ptr<KibAttachment> attachmentNew_;
    // Declared after topics_, so it is destroyed first, while the list its callbacks refer to
    // still exists.
    std::unique_ptr<KibTopicPraise> praise_;
    // Each handle keeps only the latest request of its kind.
    std::shared_ptr<OrvHTTPRequest> getTopicListRequest_;
    std::shared_ptr<OrvHTTPRequest> createTopicRequest_;
    std::shared_ptr<OrvHTTPRequest> uploadResourceRequest_;
};
