#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/TableViewDataSource.h"

class KibClass;
class KibUser;

namespace platform {
class NavigationController;
class Switch;
class TableView;
}  // namespace platform

// "详细资料": one member of a class. Everyone sees the member's work, person and contact rows
// (a phone row calls, the e-mail row writes a mail); the class's head teachers and assistants
// also see the member's role and validity and change them, each change sent at once.
class WyxAlumniDetailViewController : public TemplateViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public platform::ActionSheetDelegate,
                                      public platform::MailComposeViewControllerDelegate {
  public:
    static constexpr const char* kClassName = "WyxAlumniDetailViewController";
    static constexpr const char* kTitle = "详细资料";
    static constexpr const char* kRoleSheetTitle = "选择角色";
    static constexpr const char* kDemotion = "一旦将角色设为学员或主办方，将无法管理培训班";
    static constexpr const char* kNoMailAccount = "无邮件帐户,请设置邮件帐户来发送电子邮件";
    static constexpr const char* kNoTexting = "设备不支持";
    static constexpr const char* kUpdated = "修改成功";
    static constexpr const char* kUpdateFailed = "修改失败";
    static constexpr const char* kDropdown = "address_icon_dropdown";
    enum Section : long { kHead = 0, kWork, kPerson, kContact, kManage };

    WyxAlumniDetailViewController();
    ~WyxAlumniDetailViewController() override;

    // Makes the page for the member of the class and pushes it; nothing without a navigation.
    static void pushOn(platform::NavigationController* navigation,
                       const std::shared_ptr<KibClass>& course,
                       const std::shared_ptr<KibUser>& user);

    // The row titles a viewer of the role sees: five sections for 1, 2 and 6, four for 3 to 5,
    // none for any other role.
    static std::vector<std::vector<std::string>> rowTitlesForRole(long long role);
    // The title of a role code 1 to 6, or empty.
    static std::string roleTitle(long long code);
    // Whether changing a member from one role to another asks first: from an administrator
    // other than a lecturer to a trainee or sponsor.
    static bool asksBeforeChanging(long long current, long long chosen);
    // The address that calls (or texts) a number, the number escaped as one component.
    static std::string phoneAddress(const char* scheme, const std::string& number);

    void viewDidLoad() override;
    void setCourse(std::shared_ptr<KibClass> course);
    void setUser(std::shared_ptr<KibUser> user);
    void updateRightArray();
    void sendMailTo(const std::string& address);
    void handleNewRole(long long code);
    void updateUser();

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
    void actionSheet_clickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;
    void mailComposeController_didFinishWithResult(
        platform::MailComposeViewController& controller, platform::MailComposeResult result,
        const std::optional<std::string>& error) override;

    const std::shared_ptr<KibClass>& course() const { return course_; }
    const std::shared_ptr<KibUser>& user() const { return user_; }
    const std::vector<std::vector<std::string>>& leftArray() const { return leftArray_; }
    const std::vector<std::vector<std::string>>& rightArray() const { return rightArray_; }
    const std::shared_ptr<platform::TableView>& tableView();
    const OrvHTTPEngine::Request& userUpdateRequest() const { return userUpdateRequest_; }

  private:
    // What one update changed: the fields it sent and what they held before, so a refusal puts
    // back only those, and only while they still hold what was sent.
    struct Change {
        bool role = false;
        std::string sentRoleId, sentRoleName, oldRoleId, oldRoleName;
        std::string sentCheck, oldCheck;
    };
    void validityChanged(const platform::Switch& button);
    void send(Change change);
    void refused(const Change& change);
    void showRoleSheet();
    std::string value(long section, long row) const;

    std::shared_ptr<KibClass> course_;
    std::shared_ptr<KibUser> user_;
    std::vector<std::vector<std::string>> leftArray_;
    std::vector<std::vector<std::string>> rightArray_;
    std::shared_ptr<platform::TableView> tableView_;
    OrvHTTPEngine::Request userUpdateRequest_;
    std::shared_ptr<platform::MailComposeViewController> mailComposer_;
    std::shared_ptr<platform::ActionSheet> roleSheet_;
};
