#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// The operator's gateway that tells the account module the phone's own number, over plain HTTP
// (docs/account-wire.md, "Parameter texts" and "Answers"):
//   POST /openapi/gateway/pe.do?<"gw" parameter text>   the retrieval on the cellular network
//   GET  /openapi/gateway/redirect.do                    where a redirect answer sends the module
// It answers for the demo SIM ("sim NUMBER|none", a number of data/accounts.json): an access code
// alive 600 s with the operator and the masked number, sealed in "data"; without a SIM
// {"result": "-20001"}. After "sim redirect on" the retrieval answers 30002 with "urls": the
// lookalike's address first, on a host no trusted list names, then two addresses of its own.
// A text that does not open gets {"result": "-10001"}, one whose time is off {"result":
// "-30001"} with the gateway's "timeStamp". What arrived is kept (path, mode, whether it was
// refused; no values) for "sim calls [clear]".
//
// Off the cellular network the module sends the same text as a raw GET on a socket of its own,
// which reads blank-line blocks: GET /openapi/gateway/pe.do answers with the flat JSON body
// followed by a blank line, or ("sim socket jsonp") a JSONP record, or ("sim socket redirect",
// "redirect-untrusted") a 302 to an HTTPS redirect host of the gateway (a trusted one or one no
// list names). Tests add stalls, early closes and redirect chains through SocketHooks.
//
// The lookalike is a second instance on a host of its own that answers alike for the same SIM:
// a module that followed an address without checking its host would reach it.
class OperatorGatewaySite final : public Site {
  public:
    static constexpr const char* kPath = "/openapi/gateway/pe.do";
    static constexpr const char* kRedirectPath = "/openapi/gateway/redirect.do";
    static constexpr int kCodeLifetime = 600;
    static constexpr std::size_t kCapacity = 1000;

    struct Call {
        std::string method;
        std::string path;
        std::string mode;
        bool opened = false;
        bool hasGuid = false;
        std::string result;
        // The redirect host that answered a raw GET, empty for this site.
        std::string via;
    };
    enum class SocketReply { Json, Jsonp, Redirect, UntrustedRedirect };
    struct SocketHooks {
        // The raw GET gets its header and then nothing until the hooks change or the demo stops.
        bool stall = false;
        // The raw GET gets its header, then the connection closes.
        bool earlyClose = false;
        // Redirects one after another before the raw GET is answered (0: none).
        int redirectChain = 0;
    };
    struct Sim {
        std::string mobile;
        bool redirect = false;
    };

    explicit OperatorGatewaySite(DemoContext& context) : context_(context) {}
    // The lookalike of `original`, which it must not outlive.
    OperatorGatewaySite(DemoContext& context, const OperatorGatewaySite& original)
        : context_(context), original_(&original) {}

    std::string_view name() const override {
        return original_ ? "operatorGatewayLookalike" : "operatorGateway";
    }
    std::string_view host() const override { return original_ ? "127.0.0.17" : "127.0.0.14"; }
    std::vector<AddressWithPath> addressesWithPath() const override;
    std::vector<std::string> hostListKeys() const override;
    void route(httplib::Server& server) override;
    std::optional<ControlResult> command(const std::vector<std::string>& words) override;
    std::string commandHelp() const override;

    // The SIM the phone holds (the original's, for the lookalike).
    Sim sim() const;
    // False when no demo account has the number (nothing changes).
    bool setSim(const std::string& mobile);
    void clearSim();
    void setRedirect(bool on);
    std::vector<Call> calls() const;
    void clearCalls();
    // The number an access code this gateway issued stands for.
    std::optional<std::string> numberForAccessCode(const std::string& accessCode) const;
    // Before start: the lookalike the redirect answer names first.
    void setLookalike(OperatorGatewaySite* lookalike) { lookalike_ = lookalike; }
    // Before start: the HTTPS hosts a 302 of the raw GET names.
    void setSocketRedirectSites(const Site* trusted, const Site* untrusted) {
        trustedRedirect_ = trusted;
        untrustedRedirect_ = untrusted;
    }
    void setSocketReply(SocketReply reply);
    void setSocketHooks(SocketHooks hooks);
    ~OperatorGatewaySite() override;

    // The raw GET as `answering` (this site or one of its redirect hosts) answers it.
    void socketRetrieval(const httplib::Request& req, httplib::Response& res,
                         const Site& answering);
    // Hop `hop` of a redirect chain on `answering`.
    void socketHop(const httplib::Request& req, httplib::Response& res, int hop,
                   const Site& answering);

  private:
    void retrieval(const httplib::Request& req, httplib::Response& res);
    void redirected(const httplib::Request& req, httplib::Response& res);
    // The access-code answer for the current SIM, or the refusal without one.
    nlohmann::json numberAnswer();
    nlohmann::json redirectAnswer() const;
    void reply(httplib::Response& res, Call call, const nlohmann::json& answer);
    std::string callsText() const;
    void redirectTo(httplib::Response& res, const std::string& address) const;
    void holdBody(httplib::Response& res, bool stall);
    std::optional<ControlResult> socketCommand(const std::vector<std::string>& words);

    struct Issued {
        std::string accessCode;
        std::string mobile;
    };

    DemoContext& context_;
    const OperatorGatewaySite* original_ = nullptr;
    OperatorGatewaySite* lookalike_ = nullptr;
    const Site* trustedRedirect_ = nullptr;
    const Site* untrustedRedirect_ = nullptr;
    SocketReply socketReply_ = SocketReply::Json;
    SocketHooks hooks_;
    std::condition_variable hooksChanged_;
    bool stopping_ = false;
    mutable std::mutex mutex_;
    Sim sim_;
    std::deque<Call> calls_;
    std::deque<Issued> issued_;
};

}  // namespace demo
