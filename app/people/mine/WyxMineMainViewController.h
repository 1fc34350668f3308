#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"

class KibUser;
class WyxMineMainViewModel;

namespace platform {
class TableView;
}

// The signed-in user's own tab ("我的"): the head row and the QR code, then the user's files,
// classes, communities, circles, subscriptions, points and course list, then their topics,
// comments and collections; the version and the logout button below. Every appearance fetches
// the profile again and writes it back into the profile store, so other pages see the change.
class WyxMineMainViewController : public TemplateViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::AlertViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxMineMainViewController";
    static constexpr const char* kTitle = "我的";
    static constexpr const char* kPersonalPath = "/id/";
    static constexpr const char* kCoursesPath = "/knowledge/mobile/mycourses.xhtml";

    // A row of sections 1 to 3: its title, and the page it opens, by class name with its
    // arguments and the navigation title it gets (none keeps the page's own), or a web page at
    // a site's address and a path.
    struct Row {
        const char* title;
        const char* className;
        KibPageArguments arguments;
        const char* navigationTitle = nullptr;
        const char* siteKey = nullptr;
        const char* path = nullptr;
    };
    static const std::vector<std::vector<Row>>& rows();
    // The address of a site's setting followed by the path.
    static std::string siteAddress(const char* siteKey, const char* path);

    ~WyxMineMainViewController() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void initNavgationBar();
    void initData();
    void initView();
    void getUserInfo();
    void setUser(const std::shared_ptr<KibUser>& user);
    const std::shared_ptr<KibUser>& user() const { return user_; }
    const std::vector<std::vector<std::string>>& titles() const { return titles_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    KibHTTPEngine::Request getUserDetailRequest() const { return getUserDetailRequest_; }

    void pushToVC(const std::shared_ptr<platform::ViewController>& page);
    void didLogoutButtonClicked();
    void versionLabelTapped();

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
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    std::shared_ptr<platform::View> tableView_viewForFooterInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;

  private:
    void openRow(const Row& row);
    std::shared_ptr<platform::ViewController> webPage(const std::string& address) const;

    std::shared_ptr<WyxMineMainViewModel> viewModel_;
    std::shared_ptr<platform::TableView> tableView_;
    std::vector<std::vector<std::string>> titles_;
    std::shared_ptr<KibUser> user_;
    KibHTTPEngine::Request getUserDetailRequest_;
};
