#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/docs/KibDocCell.h"
#include "platform/ui/TableViewDataSource.h"

class KibAttachment;
class KibClass;
class KibPage;
class KibTopic;
class KibTopicList;
class PullingRefreshTableView;

// The documents of one board of a face-to-face class, teaching materials ("06") or data
// ("00"): one row per attachment of the board's topics that is not a picture, paged 20 topics at
// a time. A row's button downloads its file into the user's file store and, once it is there,
// opens it in the document preview; the row itself opens the topic that carries it. The board
// is set before the class, since giving the class loads the first page.
class KibDocViewController : public TemplateViewController,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate,
                             public PullingRefreshTableViewDelegate,
                             public KibDocCellDelegate {
  public:
    static constexpr const char* kClassName = "KibDocViewController";
    static constexpr const char* kTopicPage = "KibTopicDetailViewController";
    static constexpr const char* kDownloadEvent = "iOS_Download";
    static constexpr long kPageSize = 20;

    // The board's empty text and analytics label; nothing for a board of neither kind.
    static std::optional<std::string> emptyTextOf(const std::string& board);
    static std::optional<std::string> analyticsLabelOf(const std::string& board);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::string& topicRequestType() const { return topicRequestType_; }
    void setTopicRequestType(std::string board) { topicRequestType_ = std::move(board); }
    const std::shared_ptr<KibClass>& course() const { return course_; }
    void setCourse(std::shared_ptr<KibClass> course);
    // From the first page again, the reply replacing the list.
    void loadDataAgain() override;

    const std::shared_ptr<KibPage>& page();
    const std::vector<std::shared_ptr<KibAttachment>>& attachments() const { return attachments_; }
    const std::vector<std::shared_ptr<KibTopic>>& topics() const { return topics_; }
    const std::shared_ptr<PullingRefreshTableView>& docTable() const { return docTable_; }
    std::optional<platform::IndexPath> downloadIndex() const { return downloadIndex_; }
    const OrvHTTPEngine::Request& getTopicListRequest() const { return getTopicListRequest_; }

    bool respondsToDownloadButton() const override { return true; }
    void docCellClickedDownloadButtonAtIndexPath(platform::IndexPath path) override;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

    bool respondsTo(Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

  private:
    void updateClassList();
    void topicsArrived(const std::shared_ptr<KibTopicList>& list);
    void requestFailed(const OrvRequestError& error);
    void fromTheFirstPage();
    void downloaded();
    // The stack the topic page goes on: the class drawer's when this page is its centre page,
    // else this page's own.
    platform::NavigationController* topicStack();

    std::shared_ptr<KibClass> course_;
    std::string topicRequestType_;
    std::shared_ptr<KibPage> page_;
    std::vector<std::shared_ptr<KibAttachment>> attachments_;
    std::vector<std::shared_ptr<KibTopic>> topics_;
    std::shared_ptr<PullingRefreshTableView> docTable_;
    std::optional<platform::IndexPath> downloadIndex_;
    OrvHTTPEngine::Request getTopicListRequest_;
};
