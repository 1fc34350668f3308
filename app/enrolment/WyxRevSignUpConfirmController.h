#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/WeakRef.h"

class KibUser;
class SignupDetailModel;

namespace platform {
class Button;
class TableView;
}  // namespace platform

// The trainee confirms the details the class's training record will carry before the
// enrolment is sent. Each edit is saved to the profile at once; a record lacking the gender,
// ethnic group, post, department or company cannot be sent.
class WyxRevSignUpConfirmController : public TemplateViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "确认报名信息";
    static constexpr const char* kPrompt =
        "友好提示：请完善并确认下方的报名信息，这些信息将影响您培训记录的归档，一旦提交后无法修改"
        "。";
    static constexpr const char* kSubmitTitle = "确认并提交";
    static constexpr const char* kFillIn = "请填写";
    static constexpr const char* kGenderAsk = "请选择性别";
    static constexpr const char* kIncomplete = "信息不全，请完善";
    static constexpr const char* kRefused = "培训班不接受报名";
    static constexpr const char* kBlankEdit = "请输入修改信息";
    static constexpr const char* kEvent = "iOS_SignUp";
    static constexpr const char* kByCode = "邀请码报名";
    static constexpr const char* kByScan = "扫码报名";
    static constexpr const char* kSubmitNotification = "OfflineClassSubmitSuccess";
    static constexpr const char* kNations = "KibNations";
    static constexpr long kRows = 7;

    // "男" for 1, "女" for 0, "请填写" for any other code or none.
    static std::string genderText(const nlohmann::json& gender);
    // The text, or "请填写" when it is empty or absent.
    static std::string getValueForText(const nlohmann::json& text);
    // Gender 0 or 1 and the ethnic group, post, department and company all given; the name and
    // mobile number are not needed.
    static bool isComplete(const KibUser& user);
    // The ethnic groups the app carries, as {"name", "code"} entries.
    static nlohmann::json nations();

    void viewDidLoad() override;
    // The busy overlay of a running submit leaves with the page; the submit itself goes on, and
    // what it shows or leads to stays with the page: none once it left.
    void viewWillDisappear(bool animated) override;
    void requestUserInfo();
    void updateUser(const nlohmann::json& fields, std::function<void()> complete);
    void submitBtnClicked();

    long signUpWay() const { return signUpWay_; }
    void setSignUpWay(long way) { signUpWay_ = way; }
    const std::shared_ptr<SignupDetailModel>& detailModel() const { return detailModel_; }
    void setDetailModel(std::shared_ptr<SignupDetailModel> model) {
        detailModel_ = std::move(model);
    }
    std::shared_ptr<platform::ViewController> originController() const {
        return originController_.lock();
    }
    void setOriginController(platform::WeakRef<platform::ViewController> page) {
        originController_ = std::move(page);
    }
    const std::vector<std::string>& keys() const { return keys_; }
    const std::vector<std::string>& values() const { return values_; }
    const std::shared_ptr<KibUser>& userModel() const { return userModel_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    void initData();
    void initView();
    std::shared_ptr<platform::View> getPromptView();
    std::shared_ptr<platform::View> getTableFooterView();
    void fillValues();
    void chooseGender();
    void chooseNation();
    void editText(long row);
    // What an editor of the row starts with: the shown value, empty for the placeholder.
    std::string editableValue(long row) const;
    void didSave(long row, const std::string& value);
    // Frees the send button, however the enrolment ended.
    void endSubmit();
    void didSubmit(const std::optional<nlohmann::json>& reply);
    // What the enrolment tells the rest of the app, whether or not the page is still there.
    static void announceSubmit(long signUpWay);

    long signUpWay_ = 0;
    // A submit is on its way: the button does nothing until it is answered.
    bool submitting_ = false;
    std::shared_ptr<SignupDetailModel> detailModel_;
    platform::WeakRef<platform::ViewController> originController_;
    std::vector<std::string> keys_;
    std::vector<std::string> values_;
    std::shared_ptr<KibUser> userModel_;
    std::shared_ptr<platform::TableView> tableView_;
    // Inert from its tap until the enrolment's answer: one tap, one enrolment.
    std::shared_ptr<platform::Button> submitButton_;
};
