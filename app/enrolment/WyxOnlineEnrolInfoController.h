#pragma once

#include <memory>
#include <optional>

#include "app/framework/base/WyxTemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/WeakRef.h"

class KibUser;
class WyxClassDetailTopView;
class WyxRevClassDetail;

namespace platform {
class Button;
class TableView;
}  // namespace platform

// An online class's enrolment page: the class's header and tasks without progress, and one
// button that enrols (once the profile is complete) or cancels the enrolment. A change that
// went through is announced and leads back to where the enrolment began.
class WyxOnlineEnrolInfoController : public WyxTemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
  public:
    static constexpr const char* kSignUp = "报名";
    static constexpr const char* kCancel = "取消报名";
    static constexpr const char* kSignUpAsk = "确定要报名吗？";
    static constexpr const char* kCancelAsk = "确定要取消报名吗？";
    static constexpr const char* kSignedUp = "报名成功";
    static constexpr const char* kCancelled = "取消报名成功";
    static constexpr const char* kIncomplete = "请完善用户信息";
    static constexpr const char* kChangedNotification = "kOnlineClassSubmitSuccess";
    static constexpr const char* kSucceeded = "SUCCESS";
    static constexpr double kHeaderHeight = 150;
    static constexpr double kButtonHeight = 44;
    static constexpr double kHeaderRowHeight = 50;
    static constexpr double kTaskRowHeight = 66;

    // Company, department, post and ethnic group given, and a gender.
    static bool judgeUserInfo(const KibUser* user);
    // Whether a reply to "training.signup" or "training.signcancle" says the change was made.
    static bool isSuccessReply(const std::optional<nlohmann::json>& reply);

    void initNav() override;
    void initView() override;
    void viewWillAppear(bool animated) override;

    void setClassDetail(std::shared_ptr<WyxRevClassDetail> detail);
    void getUserInfo();
    void signupBtnClicked();
    void signUp();
    void cancelSignUp();

    const std::shared_ptr<WyxRevClassDetail>& classDetail() const { return classDetail_; }
    std::shared_ptr<platform::ViewController> originController() const {
        return originController_.lock();
    }
    void setOriginController(platform::WeakRef<platform::ViewController> page) {
        originController_ = std::move(page);
    }
    const std::shared_ptr<KibUser>& user() const { return user_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::Button>& signupBtn() const { return signupBtn_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    void configureView();
    // Ends a change: the reply's message, the announcement and the way back, or nothing.
    void didChange(const std::optional<nlohmann::json>& reply, const char* done);
    void returnAfterSuccess();

    std::shared_ptr<WyxRevClassDetail> classDetail_;
    platform::WeakRef<platform::ViewController> originController_;
    std::shared_ptr<KibUser> user_;
    std::shared_ptr<WyxClassDetailTopView> topView_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::Button> signupBtn_;
};
