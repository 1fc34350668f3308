#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/framework/base/WyxTemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/web/WKWebView.h"

class WyxProgressWebView;
class WyxRevClass;
class WyxRevTask;

// An online class's questionnaire task: the task's start is reported when the page first shows,
// the questionnaire's address comes from the knowledge service (type 3) or the task itself
// (type 4, "http://" put in front when it has no scheme), and every time the page is left the
// task is reported complete (100). The outside survey service's own home page is replaced by the
// organisation's main site. Login cookies go only to the organisation's own hosts.
class WyxQuestionnaireViewController : public WyxTemplateViewController,
                                       public platform::WKNavigationDelegate {
  public:
    static constexpr const char* kClassName = "WyxQuestionnaireViewController";
    static constexpr const char* kInitializing = "初始化任务中";
    static constexpr const char* kFetchingAddress = "获取问卷地址中";
    static constexpr const char* kUpdating = "更新进度中";
    static constexpr const char* kUpdateFailed = "更新总进度失败";
    static constexpr long long kQuestionnaireResource = 3;
    static constexpr long long kSurveyLink = 4;
    static constexpr double kCompleteProgress = 100;
    // The settings of the survey service's home (both schemes) and the main site's home.
    static constexpr const char* kSurveyHomeKey = "survey.homeAddress";
    static constexpr const char* kSurveySecureHomeKey = "survey.secureHomeAddress";
    static constexpr const char* kMainSiteHomeKey = "mainSite.homeAddress";

    void initNav() override;
    void initView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void setTask(std::shared_ptr<WyxRevTask> task);
    const std::shared_ptr<WyxRevTask>& task() const { return task_; }
    void setRevClass(std::shared_ptr<WyxRevClass> revClass) { revClass_ = std::move(revClass); }
    const std::string& url() const { return url_; }
    const std::shared_ptr<WyxProgressWebView>& webView() const { return webView_; }

    void requestTaskInit();
    void requestQuestionnaireURL();
    void requestTaskUpdate();
    void reloadData() override { requestQuestionnaireURL(); }

    // The survey's address of a type-4 task: as given when it begins with "http", else with
    // "http://" in front.
    static std::string surveyAddress(const std::string& resName);
    // True for exactly the survey service's home address, in either scheme.
    static bool isSurveyHome(std::string_view address);
    // The address as the log line shows it: without its query and fragment.
    static std::string loggedAddress(std::string_view address);

    void webView_decidePolicyForNavigationAction(
        platform::WKWebView& webView, const platform::WKNavigationAction& action,
        std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) override;

  private:
    void loadWithLoginCookies(const std::string& address);
    void taskStarted();
    std::string periodId() const;
    std::optional<std::string> taskId() const;

    std::shared_ptr<WyxRevTask> task_;
    std::shared_ptr<WyxRevClass> revClass_;
    std::shared_ptr<WyxProgressWebView> webView_;
    std::string url_;
    std::weak_ptr<OrvHTTPRequest> request_;
    bool started_ = false;
};
