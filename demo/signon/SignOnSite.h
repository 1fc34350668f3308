#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// The single sign-on service, over HTTPS. Every road ends in a one-use ticket and a redirect to
// the service address that asked, which must be the gateway's session arrival:
//   GET  /cas/login                      the login form
//   POST /cas/login                      username, password, captcha → the service + "?ticket="
//   GET  /cas/weakpasswordreset          the weak-password notice on the way to the service
//   GET  /cas/vantrell/free/sync/login   an account-module sign: AES text "_expire=<ms>&k=v…"
//                                        carrying an access token the account service issued
//   GET  /cas/hunan/binding, /cas/adapter/binding
//                                        a partner's uid signed with the resource domain
class SignOnSite final : public Site {
  public:
    // The address of another demo site by name, empty when it does not run.
    using AddressOf = std::function<std::string(std::string_view)>;

    SignOnSite(DemoContext& context, AddressOf addressOf)
        : context_(context), addressOf_(std::move(addressOf)) {}

    std::string_view name() const override { return "sso"; }
    std::string_view host() const override { return "127.0.0.10"; }
    bool secure() const override { return true; }
    void route(httplib::Server& server) override;

    // A ticket the gateway redeems once for the user.
    std::string issueTicket(const std::string& userId);

  private:
    void loginPage(const httplib::Request& req, httplib::Response& res,
                   const std::string& message = "");
    void formLogin(const httplib::Request& req, httplib::Response& res);
    void weakPasswordReset(const httplib::Request& req, httplib::Response& res);
    void cellularLogin(const httplib::Request& req, httplib::Response& res);
    void binding(const httplib::Request& req, httplib::Response& res, const std::string& partner);

    // The user id the sign proves, or why not (filled into the response).
    std::optional<std::string> cellularUser(const std::string& sign, httplib::Response& res);
    std::optional<std::string> partnerUser(const httplib::Request& req, const std::string& partner,
                                           httplib::Response& res);
    // Whether the request names the demo's domain and a service the sign-on may send users to;
    // when not, the refusal is in the response.
    bool acceptable(const httplib::Request& req, httplib::Response& res) const;
    bool knownService(const std::string& service) const;
    // Sends the user on to the request's service with a fresh ticket.
    void signOn(const httplib::Request& req, const std::string& userId, httplib::Response& res);

    DemoContext& context_;
    AddressOf addressOf_;
};

// The service address with the ticket added to its query.
std::string withTicket(const std::string& service, const std::string& ticket);

}  // namespace demo
