#pragma once

#include <atomic>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// The operator's account service, over HTTPS, as far as the app's token refresh uses it:
//   GET /api/oauth2/refreshToken.do?clientId&refreshToken&grantType=refresh_token&format=json
// The client id must be the demo's, the refresh token one of data/accounts.json; the answer
// carries a freshly issued access token, which the mobile-network sign-on then accepts.
// Refusals are HTTP 400 or 401 with {"error": ..., "error_description": ...}; switched to
// "refresh refuse-ok on" (or setRefusesWithinOk), every refresh is refused that way inside an
// HTTP 200 answer, as some account services answer.
class AccountSite final : public Site {
  public:
    explicit AccountSite(DemoContext& context) : context_(context) {}

    void setRefusesWithinOk(bool on) { refusesWithinOk_.store(on); }
    bool refusesWithinOk() const { return refusesWithinOk_.load(); }
    std::optional<ControlResult> command(const std::vector<std::string>& words) override;
    std::string commandHelp() const override;

    std::string_view name() const override { return "account"; }
    std::string_view host() const override { return "127.0.0.11"; }
    bool secure() const override { return true; }
    std::vector<AddressWithPath> addressesWithPath() const override {
        return {{"account.oauthAddress", "/api/oauth2"}};
    }
    void route(httplib::Server& server) override;

  private:
    void refreshToken(const httplib::Request& req, httplib::Response& res);

    DemoContext& context_;
    std::atomic<bool> refusesWithinOk_{false};
};

}  // namespace demo
