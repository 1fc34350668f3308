#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "demo/account/AccountLoginPages.h"
#include "demo/account/AccountSuitServices.h"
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
//
// It is also the account module's open-API host (docs/account-wire.md, "Open-API forms"): every
// signed service and log path answers POST in the encrypted form, device binding and the domain
// list in the plain form, and the page-package update in the outside-built "ru" form
// (docs/account-wire.md, "Parameter texts"), all from data/account/services.json. A form whose
// sign or cipher text does not check out gets {"result": "-10001"}. An answer's text that is
// exactly "{KEY}" names a setting the demo writes for the app ("{account.webHosts}"): the
// running demo's value goes in its place, a list as a list. What it received is kept as calls
// (path, tag and field names, never a value), listed by "account calls" and emptied by
// "account calls clear". The module's login pages have endpoints of their own here
// (AccountLoginPages); "account codes" lists the SMS codes sent. The device second-verification
// and outside-account services answer from their state (AccountSuitServices); "account token
// NAME" issues a fresh access token for a demo account, as a host that signed in would hold.
class AccountSite final : public Site {
  public:
    // The value the demo writes for a settings key, empty for none.
    using SettingOf = std::function<std::string(std::string_view)>;

    explicit AccountSite(DemoContext& context, SettingOf settingOf = {})
        : context_(context),
          settingOf_(std::move(settingOf)),
          pages_(context,
                 [this](const std::string& path, std::vector<std::string> fields) {
                     noteCall(Call{path, "", std::move(fields), false, "", "", ""});
                 }),
          suit_(context, [this](const std::string& mobile, const std::string& code) {
              return pages_.takeCode(mobile, code);
          }) {}
    // The operator gateway's record of the access codes it issued, for the pages' network auth.
    void setNumberForAccessCode(AccountLoginPages::NumberForAccessCode lookup) {
        pages_.setNumberForAccessCode(std::move(lookup));
    }

    void setRefusesWithinOk(bool on) { refusesWithinOk_.store(on); }
    bool refusesWithinOk() const { return refusesWithinOk_.load(); }
    std::optional<ControlResult> command(const std::vector<std::string>& words) override;
    std::string commandHelp() const override;

    std::string_view name() const override { return "account"; }
    std::string_view host() const override { return "127.0.0.11"; }
    bool secure() const override { return true; }
    std::vector<AddressWithPath> addressesWithPath() const override {
        return {{"account.oauthAddress", "/api/oauth2"}, {"account.openApiAddress", ""}};
    }
    std::vector<std::string> hostListKeys() const override { return {"account.webHosts"}; }
    void route(httplib::Server& server) override;

    struct Call {
        std::string path;
        std::string tag;
        std::vector<std::string> fields;
        bool hasGuid = false;
        std::string clientType;
        std::string bundleIdentifier;
        // A log's "fun" (the step it reports, such as "networkAuth.do"), empty for others.
        std::string fun;
    };
    std::vector<Call> calls() const;
    void clearCalls();
    // A call another host of the service (the resource-update host) received.
    void noteCall(Call call);
    // How many calls went to the path.
    std::size_t callCount(const std::string& path) const;
    // The next call to the path gets this answer instead of the service's, once ("account
    // answer PATH JSON"), as a service that changed its mind would give it.
    void answerNextWith(const std::string& path, nlohmann::json answer);

  private:
    void refreshToken(const httplib::Request& req, httplib::Response& res);
    void qrPage(const httplib::Request& req, httplib::Response& res);
    void openApi(const std::string& kind, const std::string& path, const nlohmann::json& service,
                 const httplib::Request& req, httplib::Response& res);
    void outsideForm(const std::string& path, const nlohmann::json& service,
                     const httplib::Request& req, httplib::Response& res);
    // Keeps the call (the field names only) and answers from the service's data.
    void answer(const std::string& path, const nlohmann::json& service, const httplib::Request& req,
                httplib::Response& res, std::vector<std::string> fields,
                const std::string& fun = "",
                const std::optional<nlohmann::json>& computed = std::nullopt);
    nlohmann::json answerFor(const nlohmann::json& answer) const;
    std::string callsText() const;
    // "account token NAME": a fresh access token for the demo account named in its refresh
    // token ("rt-NAME-…").
    ControlResult tokenFor(const std::string& name);
    ControlResult answerNext(const std::vector<std::string>& words);
    std::optional<nlohmann::json> takeNextAnswer(const std::string& path);

    DemoContext& context_;
    SettingOf settingOf_;
    std::atomic<bool> refusesWithinOk_{false};
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, nlohmann::json> nextAnswers_;
    AccountLoginPages pages_;
    AccountSuitServices suit_;
};

}  // namespace demo
