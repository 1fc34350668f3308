/*
 * Declares the page that joins the code header, the two-row table and the sign-up request. It is
 * delegate to the header and both data source and delegate to the table, so every event of the
 * page arrives here. The class should be set before the trainee acts, because it is read at the
 * moment of a confirm or a row tap and not when the page loads.
 */
#pragma once

#include <memory>
#include <string>

#include "app/enrolment/attendance/WyxStuSignTableHeadView.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class KibClass;

// The trainee's sign-in: the code of the running period typed into four fields, and the way to
// the trainee's QR code and day records. The confirm button stays off while a sign-in is sent.
class WyxStuSignMainController : public TemplateViewController,
                                 public WyxStuSIgnTableHeadViewDelegate,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "签到";
    static constexpr const char* kShortCode = "请输入四位验证码";
    static constexpr const char* kSignedIn = "签到成功";
    static constexpr const char* kSignedAlready = "用户已签到";
    static constexpr const char* kQRRow = "我的二维码";
    static constexpr const char* kDetailRow = "签到详情";

    void viewDidLoad() override;
    // Null is accepted: the sign-in then goes out without a class id.
    void setTrainClass(std::shared_ptr<KibClass> klass) { trainClass_ = std::move(klass); }
    const std::shared_ptr<KibClass>& trainClass() const { return trainClass_; }
    const std::shared_ptr<WyxStuSignTableHeadView>& tableHeadView() const { return tableHeadView_; }

    void stuSignTableHeadViewCertainBtnClicked(const std::string& code) override;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

  private:
    // Handles a reply that arrived without a request error, which may still be a refusal.
    void signedIn(const KibHTTPEngine::Payload& payload);

    std::shared_ptr<KibClass> trainClass_;
    std::shared_ptr<platform::TableView> tableView_;
    // Null until viewDidLoad has built it, so the button cannot be switched before then.
    std::shared_ptr<WyxStuSignTableHeadView> tableHeadView_;
    // Keeps the handle of the latest sign-in; the next one overwrites it.
    KibHTTPEngine::Request signUpRequest_;
};
