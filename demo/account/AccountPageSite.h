#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace httplib {
struct Request;
}

namespace demo {

// One of the account service's page hosts over HTTPS, where the account module's web views may
// go: the static-page host (its error page "/error/404.html") and the web host (the user's
// account page "/sdk/wap/index.do"). Each is a host the module trusts as one of the service's
// own ("account.webHosts"). The web host's "/sdk/wap/slow.do" answers at once, or, after
// setStalls(true) (a test hook), not until the hook is off again. Its my page shows the account
// only to a request with the cookie kSessionCookie of a live demo session (the my-page cookie
// exchange hands it out), with the buttons "关闭", "退出登录" and "其他登录方式" that call the
// module's "JSKitOnClient" bridge; its document title is "岚桥账号-我的".
class AccountPageSite final : public Site {
  public:
    static constexpr const char* kWebHost = "127.0.0.16";
    static constexpr const char* kSessionCookie = "TovraWapSession";
    struct Page {
        std::string path;
        std::string title;
        std::string body;
        // The body for the request, in place of the fixed one.
        std::function<std::string(const httplib::Request&)> render = {};
    };

    static AccountPageSite staticPages();
    static AccountPageSite web(const DemoContext* context = nullptr);

    std::string_view name() const override { return name_; }
    std::string_view host() const override { return host_; }
    bool secure() const override { return true; }
    std::vector<std::string> moreSettingsKeys() const override { return {settingsKey_}; }
    std::vector<std::string> hostListKeys() const override { return {"account.webHosts"}; }
    void route(httplib::Server& server) override;
    void setStalls(bool on) { stalls_->store(on); }
    ~AccountPageSite() override {
        if (stalls_) stalls_->store(false);
    }
    AccountPageSite(AccountPageSite&&) = default;

  private:
    AccountPageSite(std::string name, std::string host, std::string settingsKey,
                    std::vector<Page> pages)
        : name_(std::move(name)),
          host_(std::move(host)),
          settingsKey_(std::move(settingsKey)),
          pages_(std::move(pages)) {}

    std::string name_;
    std::string host_;
    std::string settingsKey_;
    std::vector<Page> pages_;
    std::shared_ptr<std::atomic<bool>> stalls_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace demo
