#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/RootTemplateViewController.h"
#include "app/message/pages/KibStoreChangeReader.h"
#include "platform/ui/TableViewDataSource.h"

class KibMessageCustom;
class WyxTemplateTableView;

// "我的私信": the two folded rows (replies to the user's posts, administrators' private
// messages) with their unread counts, then one row per class with class messages in the store.
// A class row opens the class's page by the kind of its newest message and marks the class's
// messages read; swiping it away deletes them and forgets that the class was fetched. Rebuilt
// from the store on every change of it.
class KibMessageViewController : public RootTemplateViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "我的私信";
    static constexpr const char* kRepliesTitle = "收到的回复";
    static constexpr const char* kPrivateTitle = "收到的私信";
    static constexpr const char* kFoldedIdentifier = "FoldedMessageCell";
    static constexpr double kRowHeight = 57;

    // The page a class row opens, by the kind of the class's newest message.
    enum class ClassPage { None, CircleTopics, Announcements };
    static ClassPage pageForKind(const std::string& msgType);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getMessageList();
    void updateUnReadedMessage(const std::string& messageId);

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;
    void tableView_willDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                   platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    bool tableView_canEditRowAtIndexPath(platform::TableView& table,
                                         platform::IndexPath path) override;
    std::optional<std::string> tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_willBeginEditingRowAtIndexPath(platform::TableView& table,
                                                  platform::IndexPath path) override;
    void tableView_commitEditingStyle(platform::TableView& table,
                                      platform::TableViewCellEditingStyle style,
                                      platform::IndexPath path) override;

    const std::vector<std::shared_ptr<KibMessageCustom>>& messages() const { return messages_; }
    const std::vector<long long>& unreadCounts() const { return unreadCounts_; }
    const std::vector<long long>& foldedMessageCounts() const { return foldedMessageCounts_; }
    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }

  private:
    void initView();
    void openClass(const KibMessageCustom& message);
    void markClassRead(const std::string& trainId);
    void acknowledgeClass(const std::string& trainId);

    std::vector<std::shared_ptr<KibMessageCustom>> messages_;
    std::vector<long long> unreadCounts_;
    std::vector<std::string> foldedMessageTitles_;
    std::vector<std::string> foldedMessageIcons_;
    std::vector<long long> foldedMessageCounts_;
    std::shared_ptr<WyxTemplateTableView> tableView_;
    // The class of the row the user swiped: the confirmed delete acts on that class, wherever
    // a rebuild has put its row.
    std::optional<std::string> swipedTrainId_;
    // Declared last, so that it stops listening before the rest goes.
    KibStoreChangeReader storeChanges_;
};
