/*
 * Declares a table page that is its own data source and the listener of its cells, reply bar,
 * alerts and share view, so what the person does in any of them comes back to one object. That
 * object holds the topic, the loaded reviews and the paging the answers are built from. The answer
 * to a detail request goes through detailArrived on its way to resetTopic. getTopicDetail and
 * detailArrived are the two steps that the subclass at the end replaces, while the table, the
 * replies and the alerts stay common to both pages.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/cells/ZoneReviewCell.h"
#include "app/community/cells/ZoneTopicCellDelegate.h"
#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicDetailViewControllerDelegate.h"
#include "app/community/pages/ZoneTopicTemplateViewController.h"
#include "app/composer/input/JixInputViewDelegate.h"
#include "app/composer/social/KibShareView.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"

// Forward declarations are enough here because the members hold these types through pointers. Code
// that creates or destroys what a unique_ptr holds needs the full type, which is why the
// constructor and destructor are only declared below.
class JixInputView;
class PullingRefreshTableView;
class ZoneReview;
class ZoneReviewList;
class ZoneTopic;
class ZoneTopicReplies;
class ZoneTopicSocialActions;

namespace platform {
class Image;
}

// One community topic in full as the first row, its reviews below in pages of 20, and the reply
// bar at the bottom. Setting the topic (or its id) loads its detail and its first reviews at
// once. The list that opened it hears of the topic as the page leaves and of a deletion the
// person confirmed (the list deletes it). Presented from an app link it has "完成" and no share
// button. Every request callback holds the page weakly.
class ZoneCommonTopicDetailViewController : public ZoneTopicTemplateViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate,
                                            public PullingRefreshTableViewDelegate,
                                            public ZoneTopicCellDelegate,
                                            public ZoneReviewCellDelegate,
                                            public JixInputViewDelegate,
                                            public platform::AlertViewDelegate,
                                            public KibShareViewDelegate {
  public:
    // The key under which ZoneDetailPages.cpp registers the page. Openers find the page by this
    // string, so changing it breaks any that spell the name out.
    static constexpr const char* kClassName = "ZoneCommonTopicDetailViewController";
    static constexpr const char* kTitle = "详情";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr const char* kShareImage = "class_menu_icon_share";
    static constexpr const char* kDismissNotification = "dismissViewController";
    static constexpr const char* kDeleteTopicQuestion = "是否删除该话题";
    static constexpr double kBottomSpace = 108;
    static constexpr double kInputHeight = 260;
    static constexpr double kInputWidth = 320;
    static constexpr double kReviewHeaderHeight = 44;
    static constexpr double kReloadAfterDelete = 0.5;

    ZoneCommonTopicDetailViewController();
    // Must be defined where ZoneTopicReplies and ZoneTopicSocialActions are complete, because
    // destroying the unique_ptr members needs their destructors. Defaulting it in this header
    // would not compile for files that see only the forward declarations.
    ~ZoneCommonTopicDetailViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;
    void pickedImageWithImagePath(const std::string& path) override;

    // Because loading starts inside this call, whatever the load or its answer relies on has to be
    // set earlier. configureTopicDetail therefore sets the listener, the index and the flags first
    // and the topic last.
    void setTopic(const std::shared_ptr<ZoneTopic>& topic);
    // For an opener that has only an id. configureTopicDetail uses it when it got neither a topic
    // object nor the topic's wire form.
    void setTopicId(const std::string& topicId);
    // The index is stored as given and not checked against anything. It is the opener's own
    // position for the topic, not a row of this page's table.
    void setIndex(platform::IndexPath index) { index_ = index; }
    // The page does not keep its opener alive. The pointer has to be locked before each use, and
    // an opener that has gone away simply hears nothing.
    void setDelegate(std::weak_ptr<ZoneTopicDetailViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void setIsPresent(bool isPresent);
    void setDisableGoToForum(bool disable) { disableGoToForum_ = disable; }
    // Shared ownership of a const image: the opener may drop its own pointer, and the page cannot
    // alter the picture through this one.
    void setSharedImg(std::shared_ptr<const platform::Image> image) {
        sharedImg_ = std::move(image);
    }

    // Virtual, so a load started by the base class takes the subclass's route. A call made while
    // the base constructor runs would still reach the base version.
    virtual void getTopicDetail();
    void getReviewList();
    void resetTopic(const std::shared_ptr<ZoneTopic>& topic);
    void updateClassList();
    void didDoneButtonClicked();
    void didShareButtonClicked();
    // The topic cell's forum tag.
    void openForum();
    // The share page of the topic: the circle server's share path, "/", the id as one path
    // segment, "/".
    static std::string shareGreatTopicUrlWithTopicId(const std::string& topicId);

    // front() is undefined on an empty vector, so topics_ must hold one element whenever this is
    // called, also before a topic has been set. The returned reference is good only until topics_
    // changes; copy the pointer to keep the topic longer.
    const std::shared_ptr<ZoneTopic>& topic() const { return topics_.front(); }
    platform::IndexPath index() const { return index_; }
    bool isPresent() const { return isPresent_; }
    // A view of the live vector, not a snapshot: loads and deletions show through it, and
    // iterators taken from it may become invalid when it changes.
    const std::vector<std::shared_ptr<ZoneReview>>& reviews() const { return reviews_; }
    const ZoneListPaging& paging() const { return paging_; }
    const std::shared_ptr<PullingRefreshTableView>& detailTable() const { return detailTable_; }
    const std::shared_ptr<JixInputView>& inputView() const { return inputView_; }
    // Dereferences without a check, so replies_ has to be filled before anyone asks.
    const ZoneTopicReplies& replies() const { return *replies_; }
    const std::shared_ptr<OrvHTTPRequest>& getTopicDetailRequest() const {
        return getTopicDetailRequest_;
    }
    const std::shared_ptr<OrvHTTPRequest>& getTopicReviewListRequest() const {
        return getTopicReviewListRequest_;
    }

    // The table.
    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    // One of three respondsTo overloads, which differ only in the Operation type of their
    // parameter. Each answers for its own delegate interface, so a new callback needs its
    // operation admitted in the matching one.
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    void pullingTableViewTouchesBegan(const std::vector<platform::Point>& touches) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

    // The topic row.
    bool respondsTo(ZoneTopicCellDelegate::Operation operation) const override;
    void topicCellPraiseTopicAtIndexPath(platform::IndexPath path) override;
    void topicCellCreateReviewAtIndexPath(platform::IndexPath path) override;
    void topicCellCollectTopicAtIndexPah(platform::IndexPath path) override;
    // The index is signed, so a negative value has to be ruled out before it is turned into a
    // position in a container.
    void topicCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) override;
    void topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) override;
    void topicCellDeleteButtonClickedAtIndexPath(platform::IndexPath path) override;

    // The review rows.
    bool respondsToDelete() const override { return true; }
    void reviewCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) override;
    void reviewCellHeadIconClickedAtIndexPath(platform::IndexPath path) override;
    void reviewCellDeleteButtonClickedAtIndexPath(platform::IndexPath path) override;

    // The reply bar.
    bool respondsTo(JixInputViewDelegate::Operation operation) const override;
    bool inputViewInputText(const std::string& text) override;
    void inputViewEndRecordingWithPath(const std::string& path,
                                       const std::string& duration) override;
    void inputViewPickImageWithSourceType(std::int64_t sourceType) override;
    void inpuViewMoveToOrignY(double y, double duration) override;

    // One handler stands for the three alerts the page holds. The button index alone cannot tell
    // them apart, since each alert numbers its own buttons; the alert passed in has to.
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void shareViewClickAtIndex(long long index) override;

  protected:
    // The detail's answer on its way to resetTopic.
    virtual void detailArrived(const std::shared_ptr<ZoneTopic>& topic);
    // Protected but not virtual: a subclass can start the request from its own getTopicDetail,
    // while the way it is made stays in the base class.
    void requestDetail(bool modified);

  private:
    void initNavgationBar();
    void initView();
    void observeDismiss();
    void reviewsArrived(const std::shared_ptr<ZoneReviewList>& list);
    void reviewsFailed(const OrvRequestError& error);
    void replySent();
    // Takes a plain position among the reviews, so the table's index path has to be built from it.
    void reviewRemoved(std::size_t position);
    // Returns an owning pointer, so the review stays alive for the caller even if reviews_ is
    // changed meanwhile.
    std::shared_ptr<ZoneReview> reviewAt(platform::IndexPath path) const;
    void reloadTopicRow();

    std::vector<std::shared_ptr<ZoneTopic>> topics_;
    platform::IndexPath index_;
    std::weak_ptr<ZoneTopicDetailViewControllerDelegate> delegate_;
    bool isPresent_ = false;
    bool disableGoToForum_ = false;
    bool observingDismiss_ = false;
    bool replyAnnounced_ = false;
    std::shared_ptr<const platform::Image> sharedImg_;
    std::vector<std::shared_ptr<ZoneReview>> reviews_;
    ZoneListPaging paging_;
    std::shared_ptr<PullingRefreshTableView> detailTable_;
    std::shared_ptr<JixInputView> inputView_;
    std::unique_ptr<ZoneTopicReplies> replies_;
    std::unique_ptr<ZoneTopicSocialActions> actions_;
    std::shared_ptr<platform::AlertView> delTopicAlertView_;
    std::shared_ptr<platform::AlertView> delReviewAlertView_;
    // Holds the review itself and not its place in the list, so it still names the same review if
    // the rows move while the question is open.
    std::shared_ptr<ZoneReview> deletingReview_;
    std::shared_ptr<platform::AlertView> installAlertView_;
    std::string installUrl_;
    // The detail and the reviews have a request each because they are loaded side by side, and
    // either can end first.
    std::shared_ptr<OrvHTTPRequest> getTopicDetailRequest_;
    std::shared_ptr<OrvHTTPRequest> getTopicReviewListRequest_;
};

// The page the community's lists open: the detail comes from the list's own service and keeps
// the list's praise and collect flags.
class ZoneCommonTopicDetailModifiedViewController : public ZoneCommonTopicDetailViewController {
  public:
    // Hides the base constant of the same name. Static members are not virtual, so code that names
    // the base class still reads the base's string; registration has to name this class.
    static constexpr const char* kClassName = "ZoneCommonTopicDetailModifiedViewController";
    void getTopicDetail() override;

  protected:
    // Stands between the answer and resetTopic, the point at which the list's flags can still be
    // put into the new topic before the page takes it over.
    void detailArrived(const std::shared_ptr<ZoneTopic>& topic) override;
};
