#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/community/detail/ZoneGreatCommentViewControllerDelegate.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/pages/ZoneGreatDetailViewControllerDelegate.h"
#include "app/community/pages/ZoneTopicRowsViewController.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "app/message/pages/KibClassStoreRows.h"

class KibMessageCustom;
class OrvRequestError;
class ZoneTopicList;

// The topics pushed to a class circle, as cards: the class's stored topic messages oldest at
// the top, ten older ones per pull of the top header. The first opening of a class on the
// device (for the signed-in user) fetches the circle's pushed topics once and stores them as
// read messages; the flag is the one the class's announcements page keeps. A class of training
// type "0" shows featured topics as featured cards and the others as circle rows; any other
// type shows every topic as an inset card. Praise and collect change only this page's topics,
// the one each started on. The opener has marked the class read already.
class KibZoneMsgViewController : public ZoneTopicRowsViewController,
                                 public ZoneGreatDetailViewControllerDelegate,
                                 public ZoneGreatCommentViewControllerDelegate {
  public:
    static constexpr const char* kClassName = "KibZoneMsgViewController";
    static constexpr const char* kSortType = "2";
    static constexpr const char* kTopicDetailPage = "ZoneCommonTopicDetailViewController";
    static constexpr const char* kGreatDetailPage = "ZoneGreatDetailViewController";
    static constexpr const char* kRealGreatCell = "RealZoneGreatTopicCell";
    static constexpr const char* kRealTopicCell = "RealZoneTopicCell";
    static constexpr const char* kUnrealGreatCell = "UnrealZoneGreatTopicCell";
    static constexpr long kPageSize = KibClassStoreRows::kPageSize;
    static constexpr long kPushedPageSize = 20;

    // The height of a featured card row: cell type 1 is the inset card.
    static double heightForGreatTopic(const ZoneTopic& topic, bool showPhoto, long cellType);

    ~KibZoneMsgViewController() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override { updateClassList(); }

    void setMessage(std::shared_ptr<KibMessageCustom> message);
    void getMessageList();
    void getTopicList();
    void cookTopics(const std::vector<std::shared_ptr<ZoneTopic>>& topics);
    void updateClassList();

    const std::shared_ptr<KibMessageCustom>& message() const { return message_; }
    long page() const { return store_.page(); }
    const std::shared_ptr<OrvHTTPRequest>& getTopicsRequest() const { return getTopicsRequest_; }

    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

    using ZoneTopicRowsViewController::respondsTo;
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;

    void topicCellCreateReviewAtIndexPath(platform::IndexPath path) override;
    void ZoneGreatDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                       platform::IndexPath path) override;
    void ZoneGreatCommentViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                        platform::IndexPath path) override;

  protected:
    std::optional<std::string> circleOf(const ZoneTopic& topic) const override;

  private:
    std::string trainId() const;
    std::string trainingType() const;
    nlohmann::json extendField(const char* key) const;
    void topicsFailed(const OrvRequestError& error);

    std::shared_ptr<KibMessageCustom> message_;
    KibClassStoreRows store_{{[this] { return topics_.size(); }, [this] { topics_.clear(); },
                              [this](const std::shared_ptr<KibMessageCustom>& row) {
                                  topics_.insert(topics_.begin(),
                                                 ZoneTopic::initWithMessageCustom(*row));
                              }}};
    std::shared_ptr<OrvHTTPRequest> getTopicsRequest_;
};
