#pragma once

#include <string>
#include <vector>

#include "demo/core/Site.h"

namespace demo {

class OperatorGatewaySite;

// An HTTPS host of the operator's gateway that its raw-socket answer may send the account
// module to with a 302: GET /openapi/gateway/pe.do answers as the gateway's raw GET does, and
// GET /openapi/gateway/hop/N sends the module on, one hop at a time, until the gateway's
// redirect chain is walked. The trusted one's host joins the module's get-mobile hosts; the
// untrusted one's joins no list, so a module that follows it has skipped the host check.
class OperatorSocketRedirectSite final : public Site {
  public:
    static constexpr const char* kHopPath = "/openapi/gateway/hop/";

    OperatorSocketRedirectSite(OperatorGatewaySite& gateway, bool trusted)
        : gateway_(gateway), trusted_(trusted) {}

    std::string_view name() const override {
        return trusted_ ? "operatorSocketRedirect" : "operatorSocketRedirectUntrusted";
    }
    std::string_view host() const override { return trusted_ ? "127.0.0.19" : "127.0.0.25"; }
    bool secure() const override { return true; }
    std::vector<std::string> hostListKeys() const override;
    void route(httplib::Server& server) override;

  private:
    OperatorGatewaySite& gateway_;
    bool trusted_;
};

}  // namespace demo
