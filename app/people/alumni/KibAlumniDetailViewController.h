#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/people/alumni/KibPersonDetailCell.h"
#include "platform/ui/TableViewDataSource.h"

class KibUser;

namespace platform {
class ImageView;
class Label;
class ScrollView;
class TableView;
class View;
}  // namespace platform

// "个人详情", the older member detail: the header with the avatar, name and role of the record
// it was given, six rows of the record received, and the introduction below them; the mobile
// number is called or texted and the e-mail address written to through the system.
class KibAlumniDetailViewController : public TemplateViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public PersonDetailCellDelegate {
  public:
    static constexpr const char* kClassName = "KibAlumniDetailViewController";
    static constexpr const char* kTitle = "个人详情";
    static constexpr const char* kPlaceholder = "default_photo_man";
    static constexpr long kMailRow = 5;

    KibAlumniDetailViewController();
    ~KibAlumniDetailViewController() override;

    // The address that writes to a mail address: "@" kept, anything that would add a query,
    // a second recipient or a fragment escaped.
    static std::string mailAddress(const std::string& address);

    void viewDidLoad() override;
    void setUser(std::shared_ptr<KibUser> user);
    void resetUser(std::shared_ptr<KibUser> user) { user_ = std::move(user); }
    void getUserDetailRequest();
    // The network-error view's reload loads the member again.
    void loadDataAgain() override { getUserDetailRequest(); }
    void initData();

    void callMobilePhone() override;
    void sendMessage() override;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

    const std::shared_ptr<KibUser>& user() const { return user_; }
    // Each row as ("title", "info").
    const std::vector<std::pair<std::string, std::string>>& infoArray() const { return infoArray_; }
    double tableHeight() const { return tableHeight_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& roleLabel() const { return roleLabel_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::View>& introductionView() const { return introductionView_; }
    const std::shared_ptr<platform::View>& detailView() const { return detailView_; }

  private:
    void buildViews();
    void resetFrameOfViews();
    std::string mobile() const;

    std::shared_ptr<KibUser> user_;
    std::vector<std::pair<std::string, std::string>> infoArray_;
    double tableHeight_ = 0;
    OrvHTTPEngine::Request getUserDetail_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::View> outlineView_;
    std::shared_ptr<platform::ImageView> headImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> roleLabel_;
    std::shared_ptr<platform::View> detailView_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<platform::View> introductionView_;
    std::shared_ptr<platform::Label> introductionLabel_;
};
