/*
 * Lets one object serve as data source and delegate of the table, listener to both kinds of row
 * and listener to the reply bar, so that all events of a topic's page meet in one place. An opener
 * names itself with setDelegate and its row with setIndex, then calls setTopic once the view has
 * loaded. From there the overridden methods react to the table, the rows and the bar, sharing the
 * current topic, the table and the helper objects. Changes are written into the topic that was
 * passed in and announced through the delegate.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/board/KibTopicCellDelegate.h"
#include "app/community/board/KibTopicDetailViewControllerDelegate.h"
#include "app/community/pages/ZoneListPaging.h"
#include "app/composer/input/JixInputViewDelegate.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"

class JixInputView;
class KibReview;
class KibReviewList;
class KibTopic;
class KibTopicPraise;
class OrvRequestError;
class PullingRefreshTableView;
class ZoneTopicReplies;

// One topic of a class board in full as the first row, its reviews below twenty at a time, and
// the reply bar at the foot: text, a voice clip or one photo; praise once. Setting the topic
// asks for its detail and its first reviews together; from the detail's answer on the page
// works on the server's topic. The opener hears after every review page and praise that its row
// may have changed. Every request callback holds the page weakly; leaving cancels them all.
class KibTopicDetailViewController : public TemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public PullingRefreshTableViewDelegate,
                                     public KibTopicCellDelegate,
                                     public KibReviewCellDelegate,
                                     public JixInputViewDelegate {
  public:
    static constexpr const char* kClassName = "KibTopicDetailViewController";
    static constexpr const char* kTitle = "详情";
    // The two kinds of row need different identifiers: each then has its own reuse pool, and a
    // dequeued cell casts to the type expected.
    static constexpr const char* kTopicCellIdentifier = "KibTopicCell";
    static constexpr const char* kReviewCellIdentifier = "KibReviewCell";
    static constexpr double kInputWidth = 320;
    // Taller than the room first left for it: on a 480-point screen the view starts at y = 372 and
    // ends at 632, below the screen's foot.
    static constexpr double kInputHeight = 260;

    KibTopicDetailViewController();
    // Defined in the source file, where ZoneTopicReplies and KibTopicPraise are complete types.
    // Defaulting it here would make the unique_ptr members delete types that are only declared.
    ~KibTopicDetailViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;
    void pickedImageWithImagePath(const std::string& path) override;

    // Keeps the caller's object itself, not a copy, so praise, reply counts and the fresh detail
    // are written into what the caller holds. Call it only after the view has loaded; null is
    // ignored.
    void setTopic(const std::shared_ptr<KibTopic>& topic);
    // Held weakly: the page does not keep its opener alive, and an opener that has gone is simply
    // not told.
    void setDelegate(std::weak_ptr<KibTopicDetailViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // The topic's place in the opener's table, handed back unchanged when that row should be
    // redrawn.
    void setIndex(platform::IndexPath index) { index_ = index; }

    void initData();
    void getTopicDetail();
    void getReviewList();
    // Null is ignored. Needs the loaded table, as it redraws the topic's row.
    void resetTopic(const std::shared_ptr<KibTopic>& topic);
    void updateClassList();
    void praiseTopic();
    void delegateShouldReloadIndexPath();

    // Before setTopic this is a blank topic, not null. The reference names the list's own slot, so
    // after a later setTopic it shows the new topic; copy the pointer to keep the old one.
    const std::shared_ptr<KibTopic>& topic() const { return topics_.front(); }
    platform::IndexPath index() const { return index_; }
    const std::vector<std::shared_ptr<KibReview>>& reviews() const { return reviews_; }
    const ZoneListPaging& paging() const { return paging_; }
    // Null until the view has loaded.
    const std::shared_ptr<PullingRefreshTableView>& detailTable() const { return detailTable_; }
    // Null until the view has loaded, and possibly afterwards too, so check it before use.
    const std::shared_ptr<JixInputView>& inputView() const { return inputView_; }
    // Built in the constructor, so the reference holds for as long as the page does.
    const ZoneTopicReplies& replies() const { return *replies_; }
    const KibTopicPraise& praise() const { return *praise_; }

    // The table.
    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    // Heights and views must agree: the review section gets 0.5 points and a line above and below,
    // the topic section gets 0 and no view.
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;
    std::shared_ptr<platform::View> tableView_viewForFooterInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    // One of four overloads of this name, one for each listener interface, told apart only by
    // their Operation type.
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    void pullingTableViewTouchesBegan(const std::vector<platform::Point>& touches) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

    // The topic row and the review rows.
    bool respondsTo(KibTopicCellDelegate::Operation operation) const override;
    void topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) override;
    void topicCellPraiseTopicAtIndexPath(platform::IndexPath path) override;
    void topicCellCreateReviewAtIndexPath(platform::IndexPath path) override;
    void topicCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) override;
    bool respondsTo(KibReviewCellDelegate::Operation operation) const override;
    void reviewCellHeadIconClickedAtIndexPath(platform::IndexPath path) override;
    void reviewCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) override;

    // The reply bar.
    bool respondsTo(JixInputViewDelegate::Operation operation) const override;
    bool inputViewInputText(const std::string& text) override;
    void inputViewEndRecordingWithPath(const std::string& path,
                                       const std::string& duration) override;
    void inputViewPickImageWithSourceType(std::int64_t sourceType) override;
    void inpuViewMoveToOrignY(double y, double duration) override;

  private:
    void initNavigationBar();
    void initView();
    void reviewsArrived(const std::shared_ptr<KibReviewList>& list);
    void reviewsFailed(const OrvRequestError& error);
    void replySent();
    void praised();
    // May give null; taps then do nothing and the row height is 0.
    std::shared_ptr<KibReview> reviewAt(platform::IndexPath path) const;
    std::shared_ptr<platform::View> sectionLine(long section) const;

    // Holds exactly one topic. It is a list because KibTopicPraise looks its topic up by id in a
    // list, which lets the page hand over its own.
    std::vector<std::shared_ptr<KibTopic>> topics_;
    std::weak_ptr<KibTopicDetailViewControllerDelegate> delegate_;
    platform::IndexPath index_;
    std::vector<std::shared_ptr<KibReview>> reviews_;
    ZoneListPaging paging_;
    // Set when a reply has been sent and cleared by the next arrival of reviews, so the success
    // message outlives one arrival but not two.
    bool replyAnnounced_ = false;
    std::shared_ptr<PullingRefreshTableView> detailTable_;
    std::shared_ptr<JixInputView> inputView_;
    // The callbacks given to this helper and to praise_ capture the bare page pointer, which works
    // because the page owns both and they are destroyed with it.
    std::unique_ptr<ZoneTopicReplies> replies_;
    std::unique_ptr<KibTopicPraise> praise_;
    // Kept so that leaving the page can cancel it; null until the detail is first asked for.
    std::shared_ptr<OrvHTTPRequest> getTopicDetailRequest_;
    std::shared_ptr<OrvHTTPRequest> getTopicReviewListRequest_;
};
