#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/message/pages/KibClassStoreRows.h"
#include "platform/ui/TableViewDataSource.h"

class KibMessageCustom;
class KibTopic;
class OrvRequestError;
class PullingRefreshTableView;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

// One class's announcements, pick-up notices and pushed topics as a conversation: oldest at
// the top, ten older rows per pull of the top header. The first opening of a class on the
// device (for the signed-in user) fetches the class's board "99" once and stores its topics
// as read announcements. The opener has marked the class read already.
class KibAnnounceMsgViewController : public TemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public PullingRefreshTableViewDelegate {
  public:
    static constexpr const char* kBoard = "99";
    static constexpr const char* kClassButtonTitle = "进入培训班";
    static constexpr double kButtonBarHeight = 48;
    static constexpr long kPageSize = KibClassStoreRows::kPageSize;
    static constexpr long kBoardPageSize = 20;

    // The name line of a row by its kind; "" for pushed topics.
    static std::string nameLine(const KibMessageCustom& message);
    static std::string pickText(const std::string& pickStatus);
    // True: the pick-up side; a `pickNotice` of 2 opens the drop-off side.
    static bool showsPick(const nlohmann::json& pickNotice);

    ~KibAnnounceMsgViewController() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void setMessage(std::shared_ptr<KibMessageCustom> message);
    void getMessageList();
    void getTopicList();
    void cookTopics(const std::vector<std::shared_ptr<KibTopic>>& topics);
    void goToClass();
    void loadDataAgain() override { getTopicList(); }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

    bool respondsTo(Operation operation) const override {
        return operation == Operation::DidStartLoading;
    }
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;

    const std::shared_ptr<KibMessageCustom>& message() const { return message_; }
    const std::vector<std::shared_ptr<KibMessageCustom>>& messages() const { return messages_; }
    long page() const { return store_.page(); }
    const std::shared_ptr<PullingRefreshTableView>& topicTable() const { return topicTable_; }
    const std::shared_ptr<platform::View>& buttonView() const { return buttonView_; }
    const OrvHTTPEngine::Request& getTopicListRequest() const { return getTopicListRequest_; }

  private:
    void initView();
    void topicListFailed(const OrvRequestError& error);
    std::string trainId() const;
    nlohmann::json extendField(const char* key) const;

    std::shared_ptr<KibMessageCustom> message_;
    std::vector<std::shared_ptr<KibMessageCustom>> messages_;
    KibClassStoreRows store_{{[this] { return messages_.size(); }, [this] { messages_.clear(); },
                              [this](const std::shared_ptr<KibMessageCustom>& row) {
                                  messages_.insert(messages_.begin(), row);
                              }}};
    std::shared_ptr<PullingRefreshTableView> topicTable_;
    std::shared_ptr<platform::View> buttonView_;
    OrvHTTPEngine::Request getTopicListRequest_;
};
