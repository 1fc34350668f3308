#pragma once

#include <memory>
#include <string_view>

#include "app/course/players/WyxCourseContentBaseViewController.h"
#include "platform/web/WKWebView.h"

class WyxProgressWebView;

namespace platform {
class Timer;
}

// The web player of an online course: the item's page in a web view, studied from the moment
// it is handed over until the course page ends the session. Its time is added to the item in
// minutes; only study records go out, no progress record.
class WyxRevCourseContentWebController : public WyxCourseContentBaseViewController,
                                         public platform::WKNavigationDelegate {
  public:
    static constexpr double kTraceInterval = 300.0;

    WyxRevCourseContentWebController();
    ~WyxRevCourseContentWebController() override;

    void setCourseDetail(std::shared_ptr<KibCourseDetail> detail) override;
    void shouldNoteEndTime() override;
    void configureView();
    void action(platform::Timer& timer);

    // Only web pages load in the player; any other address (an app's link, a file, a script)
    // is turned away.
    void webView_decidePolicyForNavigationAction(
        platform::WKWebView& webView, const platform::WKNavigationAction& action,
        std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) override;
    static bool allowsNavigationTo(std::string_view address);

    const std::shared_ptr<WyxProgressWebView>& webView() const { return webView_; }
    std::shared_ptr<platform::Timer> timer() const { return timer_.lock(); }

  protected:
    platform::Color pageColor() const override;

  private:
    void openSession();

    std::shared_ptr<WyxProgressWebView> webView_;
    std::weak_ptr<platform::Timer> timer_;
    int ticks_ = 0;
};
