/*
 * Declares a page that listens to its own table, review cells, reply bar and delete question. The
 * opener sets the listener, the index path and the circle id first and the topic last, because
 * setting the topic starts loading. From then on the page works on that one shared topic object
 * and hands it back to the listener with the index path. Replies and deletions go through
 * ZoneTopicReplies, which reports back through replySent and reviewRemoved.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/cells/ZoneReviewCell.h"
#include "app/community/detail/ZoneGreatCommentViewControllerDelegate.h"
#include "app/community/pages/ZoneListPaging.h"
#include "app/composer/input/JixInputViewDelegate.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"

class JixInputView;
class OrvRequestError;
class PullingRefreshTableView;
class ZoneReview;
class ZoneReviewList;
class ZoneTopic;
class ZoneTopicReplies;

// The comments of a featured topic, whose own text is the server's page: the reviews in pages
// of 20 with the reply bar under them, replies and deletions as on the topic detail page. The
// opener hears of the topic after every review load, so a featured page's comment count follows.
class ZoneGreatCommentViewController : public TemplateViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public PullingRefreshTableViewDelegate,
                                       public ZoneReviewCellDelegate,
                                       public JixInputViewDelegate,
                                       public platform::AlertViewDelegate {
  public:
    static constexpr const char* kClassName = "ZoneGreatCommentViewController";
    static constexpr const char* kTitle = "评论";
    // Used twice, for the height cut from the table and for the top of the reply bar, so the two
    // meet without a gap or an overlap.
    static constexpr double kBottomSpace = 108;
    // In seconds, the wait between taking out a deleted row and reloading the table.
    static constexpr double kReloadAfterDelete = 0.5;

    ZoneGreatCommentViewController();
    // Defined in the source file, because destroying replies_ needs the full ZoneTopicReplies
    // type, which is only declared above.
    ~ZoneGreatCommentViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;
    void pickedImageWithImagePath(const std::string& path) override;

    void setZoneTopic(const std::shared_ptr<ZoneTopic>& topic);
    // Kept for circleId() alone; the request for reviews is built from the topic's own id and
    // training id.
    void setCircleId(std::optional<std::string> circleId) { circleId_ = std::move(circleId); }
    // Belongs to the opener's list and is given back unchanged. It has nothing to do with the rows
    // of this page.
    void setIndexPath(platform::IndexPath path) { indexPath_ = path; }
    // Held weakly, so the page does not prolong its opener's life and skips the call when the
    // opener is gone.
    void setDelegate(std::weak_ptr<ZoneGreatCommentViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void getReviewList();
    // Must not be called before viewDidLoad, since it uses the table without a check.
    void updateClassList();

    // Never null: before a topic is set it is an empty one. The object is the opener's own if that
    // was handed over, so changes made through it show there too.
    const std::shared_ptr<ZoneTopic>& zoneTopic() const { return topic_; }
    const std::optional<std::string>& circleId() const { return circleId_; }
    const std::vector<std::shared_ptr<ZoneReview>>& reviews() const { return reviews_; }
    const std::shared_ptr<PullingRefreshTableView>& detailTable() const { return detailTable_; }
    const std::shared_ptr<JixInputView>& inputView() const { return inputView_; }
    // replies_ is made in the constructor, so this can be called at any time in the page's life.
    const ZoneTopicReplies& replies() const { return *replies_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    // Told apart from the overload for the reply bar only by the type of the operation.
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    void pullingTableViewTouchesBegan(const std::vector<platform::Point>& touches) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

    // Goes together with reviewCellDeleteButtonClickedAtIndexPath, which has to be able to serve a
    // row once deletion is claimed here.
    bool respondsToDelete() const override { return true; }
    void reviewCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) override;
    void reviewCellHeadIconClickedAtIndexPath(platform::IndexPath path) override;
    void reviewCellDeleteButtonClickedAtIndexPath(platform::IndexPath path) override;

    bool respondsTo(JixInputViewDelegate::Operation operation) const override;
    bool inputViewInputText(const std::string& text) override;
    void inputViewEndRecordingWithPath(const std::string& path,
                                       const std::string& duration) override;
    void inputViewPickImageWithSourceType(std::int64_t sourceType) override;
    void inpuViewMoveToOrignY(double y, double duration) override;

    // Only one kind of alert is shown by this page, so the button's index is enough and the alert
    // itself is not looked at.
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;

  private:
    void reviewsArrived(const std::shared_ptr<ZoneReviewList>& list);
    void reviewsFailed(const OrvRequestError& error);
    void replySent();
    // The position counts from 0 and equals the row, since the reviews are the table's only rows.
    void reviewRemoved(std::size_t position);
    std::shared_ptr<ZoneReview> reviewAt(platform::IndexPath path) const;

    std::shared_ptr<ZoneTopic> topic_;
    std::optional<std::string> circleId_;
    // Stays at its default value if the opener passed none, and is then still sent along with the
    // topic.
    platform::IndexPath indexPath_;
    std::weak_ptr<ZoneGreatCommentViewControllerDelegate> delegate_;
    std::vector<std::shared_ptr<ZoneReview>> reviews_;
    ZoneListPaging paging_;
    std::shared_ptr<PullingRefreshTableView> detailTable_;
    std::shared_ptr<JixInputView> inputView_;
    std::unique_ptr<ZoneTopicReplies> replies_;
    // Kept while the question is open and released as soon as a button is pressed.
    std::shared_ptr<platform::AlertView> deleteAlert_;
    // Filled just before the question is shown and emptied by the answer. An empty value means
    // that there is nothing to delete, whichever button is reported.
    std::optional<platform::IndexPath> deleteIndex_;
    std::shared_ptr<OrvHTTPRequest> getTopicReviewListRequest_;
};
