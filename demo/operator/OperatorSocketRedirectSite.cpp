/*
 * Hands both of its GET routes to the shared gateway, passing itself along so that the gateway
 * knows which redirect host was reached.
 */
#include "demo/operator/OperatorSocketRedirectSite.h"

#include <httplib.h>

#include "demo/operator/OperatorGatewaySite.h"

namespace demo {

std::vector<std::string> OperatorSocketRedirectSite::hostListKeys() const {
    if (!trusted_) return {};
    return {"account.getMobileHosts"};
}

void OperatorSocketRedirectSite::route(httplib::Server& server) {
    server.Get(OperatorGatewaySite::kPath,
               [this](const httplib::Request& req, httplib::Response& res) {
                   gateway_.socketRetrieval(req, res, *this);
               });
    // The digits after kHopPath are the hop number: /openapi/gateway/hop/2 calls socketHop with 2.
    server.Get(std::string(kHopPath) + R"((\d+))",
               [this](const httplib::Request& req, httplib::Response& res) {
                   gateway_.socketHop(req, res, std::stoi(req.matches[1]), *this);
               });
}

}  // namespace demo
