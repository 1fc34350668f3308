/*
 * Declares a confirmation page that acts as its own table's data source and delegate. The opener
 * hands over the class model, the way of signing up and the home-page flag through setters. The
 * user model, table, bar and button have getters only, so they are filled from inside the class
 * and read as null until then. The section count is fixed here, while rows, cells and heights are
 * defined out of line.
 */
#pragma once

#include <memory>
#include <optional>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

// Forward declarations are enough because the page holds these types only through shared_ptr; code
// that uses their members must include the full headers.
class KibUser;
class SignupDetailModel;

namespace platform {
class Button;
class TableView;
}  // namespace platform

// The business-card form of the enrolment's last step: the trainee's card, the organiser and
// the class, and "确定", which stays disabled with a warning until the profile is complete. The
// profile is loaded anew each time the page comes on screen.
class SignupConfirmViewController : public TemplateViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "确认报名信息";
    static constexpr const char* kConfirmTitle = "确定";
    static constexpr const char* kWarning = "您的信息不全，请先完善。";
    static constexpr const char* kAsk = "确定要提交报名吗？";
    static constexpr const char* kDone = "报名成功";
    static constexpr const char* kRefused = "培训班不接受报名";
    static constexpr const char* kHomeNotification = "GoBackHomePage";
    static constexpr const char* kClassNotification = "ReloadClassMain";
    static constexpr double kBarHeight = 56;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadUser();
    void showData();
    void submit();

    const std::shared_ptr<SignupDetailModel>& detailModel() const { return detailModel_; }
    // Takes the pointer by value and moves it in, so a temporary is handed over without another
    // reference count. Null is accepted: configureCardConfirmation passes on whatever value the
    // mapping gave.
    void setDetailModel(std::shared_ptr<SignupDetailModel> model) {
        detailModel_ = std::move(model);
    }
    long signUpWay() const { return signUpWay_; }
    void setSignUpWay(long way) { signUpWay_ = way; }
    bool isFromHomePage() const { return isFromHomePage_; }
    void setIsFromHomePage(bool fromHome) { isFromHomePage_ = fromHome; }
    const std::shared_ptr<KibUser>& userModel() const { return userModel_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::Button>& confirmButton() const { return confirmButton_; }

    // Two sections whatever the model holds, so the row, cell and height methods must answer for
    // sections 0 and 1.
    long numberOfSectionsInTableView(platform::TableView& table) override { return 2; }
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;

  private:
    void fillBar(bool complete);
    void makeTable();
    void askToSubmit();
    void editCard();

    std::shared_ptr<SignupDetailModel> detailModel_;
    // 0 until the opener sets it, the same number configureCardConfirmation uses when the argument
    // cannot be read.
    long signUpWay_ = 0;
    bool isFromHomePage_ = false;
    std::shared_ptr<KibUser> userModel_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Button> confirmButton_;
};
