/*
 * Declares a page that loads a class by id and acts as its own table's data source and delegate.
 * An opener must set the class id before the page loads, and may set the button flag, the way of
 * signing up and the origin. The choice of button and the content rows are static functions of
 * their arguments, so they can be used without a page. The loaded model drives everything else,
 * and the getters for model, table and bar return null until a load succeeds.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/enrolment/model/QptKeyValueModel.h"
#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/WeakRef.h"

// The model is used here only by reference and through shared_ptr, so its full definition is not
// needed in this header.
class SignupDetailModel;

namespace platform {
class Button;
class TableView;
}  // namespace platform

// A face-to-face class's enrolment details, with the enrolment action for a user who does not
// run the class: "提交报名" leads to the trainee's details, "取消报名" withdraws the enrolment and
// goes back to the page the enrolment started from.
class SignupDetailViewController : public TemplateViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "培训班详情";
    static constexpr const char* kLoadingText = "请稍后";
    static constexpr const char* kNoClassText = "没有此班级";
    static constexpr const char* kSubmitTitle = "提交报名";
    static constexpr const char* kCancelTitle = "取消报名";
    static constexpr const char* kCancelAsk = "确定要取消报名吗？";
    static constexpr const char* kCancelled = "取消报名成功";
    static constexpr const char* kNothing = "暂无";
    static constexpr const char* kSubmitNotification = "OfflineClassSubmitSuccess";
    static constexpr double kBarHeight = 56;

    // None means no bar at all, not a bar without a button; the table then takes the whole height.
    enum class BarButton { None, Submit, Cancel };
    // What the action bar holds for the class and the opener's say.
    static BarButton barButton(const SignupDetailModel& model, bool showSignupButton);
    // The five titled texts, "暂无" for each the class lacks.
    static std::vector<QptKeyValueModel> contentRows(const SignupDetailModel& model);

    void viewDidLoad() override;
    // Requests the class named by classId_ and may be called again to refresh; a successful reply
    // ends in showData.
    void getData();
    // Does nothing until a model has been loaded.
    void showData();
    // Asks for confirmation, whereas submitCancelMethod sends the request at once.
    void cancelSignup();
    void submitCancelMethod();
    void goBack();
    void submitSignup();

    const std::string& classId() const { return classId_; }
    void setClassId(std::string classId) { classId_ = std::move(classId); }
    bool showSignupButton() const { return showSignupButton_; }
    void setShowSignupButton(bool show) { showSignupButton_ = show; }
    long signUpWay() const { return signUpWay_; }
    void setSignUpWay(long way) { signUpWay_ = way; }
    // Gives null when no origin was set or when that page has been destroyed, so callers must
    // check the result.
    std::shared_ptr<platform::ViewController> originController() const {
        return originController_.lock();
    }
    void setOriginController(platform::WeakRef<platform::ViewController> page) {
        originController_ = std::move(page);
    }
    const std::shared_ptr<SignupDetailModel>& detailModel() const { return detailModel_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }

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

  private:
    // Checks and maps the reply, storing a model only if the whole mapping succeeds.
    void didLoad(const std::optional<nlohmann::json>& reply);
    void makeBar(BarButton button);
    void makeTable();

    std::string classId_;
    // Off by default, so an opener that says nothing gets a page without the action bar.
    bool showSignupButton_ = false;
    long signUpWay_ = 0;
    // Weak, because this page only needs to find the origin again and must not prolong its life.
    platform::WeakRef<platform::ViewController> originController_;
    std::shared_ptr<SignupDetailModel> detailModel_;
    // Derived from detailModel_ by showData; it must be rebuilt whenever the model changes, as the
    // table takes its content rows from here.
    std::vector<QptKeyValueModel> dataArray_;
    std::shared_ptr<platform::TableView> tableView_;
    // Null when the class calls for no action, which showData reads as a bar height of 0.
    std::shared_ptr<platform::View> bottomView_;
};
