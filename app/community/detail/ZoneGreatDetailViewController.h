#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/detail/ZoneGreatCommentViewControllerDelegate.h"
#include "app/community/pages/ZoneGreatDetailViewControllerDelegate.h"
#include "app/composer/social/KibSocialView.h"
#include "app/framework/base/ZoneRootViewController.h"
#include "app/framework/web/TemplateWebView.h"
#include "platform/ui/IndexPath.h"
#include "platform/web/URLRequest.h"

class WyxCircleSocialView;
class ZoneTopic;
class ZoneTopicSocialActions;

namespace platform {
class Image;
}

// A featured topic: the circle server's page of it in a web view with the login cookies, and
// the praise, comment and collect bar under it. The page loads once the detail has come; until
// then the bar shows the opener's counts. A tapped link in the page never loads inside it: an
// http(s) address opens the app-wide web page, a "kib://" link goes to the router, and any
// other scheme is refused. The list that opened it hears of the topic as the page leaves.
class ZoneGreatDetailViewController : public ZoneRootViewController,
                                      public TemplateWebViewDelegate,
                                      public KibSocialViewDelegate,
                                      public ZoneGreatCommentViewControllerDelegate {
  public:
    static constexpr const char* kClassName = "ZoneGreatDetailViewController";
    static constexpr const char* kTitle = "详情";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr const char* kDismissNotification = "dismissViewController";
    static constexpr const char* kCommentPage = "ZoneGreatCommentViewController";
    static constexpr double kSocialHeight = 40;
    static constexpr double kBottomSpace = 104;

    ZoneGreatDetailViewController();
    ~ZoneGreatDetailViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;

    void setZoneTopic(const std::shared_ptr<ZoneTopic>& topic);
    void resetZoneTopic(const std::shared_ptr<ZoneTopic>& topic);
    void setIndexPath(platform::IndexPath path) { indexPath_ = path; }
    void setDelegate(std::weak_ptr<ZoneGreatDetailViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void setIsPresent(bool isPresent);
    void setSharedImg(std::shared_ptr<const platform::Image> image) {
        sharedImg_ = std::move(image);
    }
    virtual void getTopicDetail();
    void updateSocialView();
    void didDoneButtonClicked();
    void pushViewController(const std::shared_ptr<platform::ViewController>& page, bool animated);
    static std::string fullGreatTopicUrlWithTopicId(const std::string& topicId);

    const std::shared_ptr<ZoneTopic>& zoneTopic() const { return topics_.front(); }
    platform::IndexPath indexPath() const { return indexPath_; }
    bool isPresent() const { return isPresent_; }
    const std::optional<platform::URLRequest>& redirectRequest() const { return redirectRequest_; }
    const std::shared_ptr<TemplateWebView>& templateWebView() const { return templateWebView_; }
    const std::shared_ptr<WyxCircleSocialView>& socialView() const { return socialView_; }
    const std::shared_ptr<OrvHTTPRequest>& getTopicDetailRequest() const {
        return getTopicDetailRequest_;
    }

    bool templateWebViewShouldStartLoadWithRequest(
        const platform::URLRequest& request,
        platform::WebViewNavigationType navigationType) override;
    void socialViewClickedAtIndex(long long index) override;
    void ZoneGreatCommentViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                        platform::IndexPath path) override;

  protected:
    virtual void detailArrived(const std::shared_ptr<ZoneTopic>& topic);
    void requestDetail(bool modified);

  private:
    void initNavgationBar();
    void initView();

    std::vector<std::shared_ptr<ZoneTopic>> topics_;
    platform::IndexPath indexPath_;
    std::weak_ptr<ZoneGreatDetailViewControllerDelegate> delegate_;
    bool isPresent_ = false;
    std::shared_ptr<const platform::Image> sharedImg_;
    std::optional<platform::URLRequest> redirectRequest_;
    std::shared_ptr<TemplateWebView> templateWebView_;
    std::shared_ptr<WyxCircleSocialView> socialView_;
    std::unique_ptr<ZoneTopicSocialActions> actions_;
    std::shared_ptr<OrvHTTPRequest> getTopicDetailRequest_;
};

// The page the community's lists open: the detail comes from the list's own service and keeps
// the list's praise and collect flags.
class ZoneGreatDetailModifiedViewController : public ZoneGreatDetailViewController {
  public:
    static constexpr const char* kClassName = "ZoneGreatDetailModifiedViewController";
    void getTopicDetail() override;

  protected:
    void detailArrived(const std::shared_ptr<ZoneTopic>& topic) override;
};
