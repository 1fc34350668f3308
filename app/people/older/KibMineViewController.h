#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/RootTemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"

class KibUser;
namespace platform {
class TableView;
}

// The older mine page: the signed-in user's card row (the own, editable card), the user's
// topics, comments and collections, the settings, the version and the logout. It asks for the
// user's details only when the profile store has no department, and redraws the card row on
// every new stored avatar.
class KibMineViewController : public RootTemplateViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::AlertViewDelegate {
  public:
    static constexpr const char* kClassName = "KibMineViewController";

    // A row below the card row: its title and image, and the page it opens by name.
    struct Row {
        const char* title;
        const char* image;
        const char* className;
        long long mineTopicType;  // -1 for none
    };
    static const std::vector<std::vector<Row>>& rows();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<KibUser>& user() const { return user_; }
    void setUser(std::shared_ptr<KibUser> user);
    void getUserInfo();
    void didLogoutButtonClicked();
    const std::shared_ptr<platform::TableView>& mineTable() const { return mineTable_; }
    // "%@  %@" of the stored department and post.
    static std::string introduction();

    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;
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
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    std::shared_ptr<platform::View> footer();
    void push(std::shared_ptr<platform::ViewController> page);

    std::shared_ptr<KibUser> user_;
    std::shared_ptr<platform::TableView> mineTable_;
    std::weak_ptr<OrvHTTPRequest> getUserDetailRequest_;
};
