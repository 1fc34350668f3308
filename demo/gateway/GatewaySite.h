#pragma once

#include <nlohmann/json.hpp>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"
#include "demo/gateway/CallGate.h"
#include "demo/gateway/CallRecorder.h"
#include "demo/gateway/ServiceAnswer.h"
#include "demo/gateway/SiteAddresses.h"
#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/TimelineMessages.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// The service gateway under "/external-gateway": issues session keys for a good token and
// answers signed service calls from the demo data, from state kept for the run (see
// StatefulAnswers.h) or from what a test installed. Its session
// arrival "/external-session/<appId>" turns a sign-on ticket into the login cookies. Payloads
// name the other sites' addresses through "{<site>.address}" marks (see SiteAddresses.h), which
// addressOf fills in.
class GatewaySite final : public Site {
  public:
    explicit GatewaySite(DemoContext& context, SiteAddressOf addressOf = {})
        : context_(context), addressOf_(std::move(addressOf)) {
        installDemoHooks(stateful_);
    }

    std::string_view name() const override { return "gateway"; }
    std::string_view host() const override { return "127.0.0.2"; }
    void route(httplib::Server& server) override;
    std::optional<ControlResult> command(const std::vector<std::string>& words) override;
    std::string commandHelp() const override;

    ServiceAnswers& answers() { return answers_; }
    CallRecorder& recorder() { return recorder_; }
    // Calls a test holds back to order their answers.
    CallGate& gate() { return gate_; }
    // What "messages N" put on the message timeline.
    TimelineMessages& timeline() { return timeline_; }
    // Answers made from state kept per user for the demo's run, after a test's own answers and
    // ahead of the demo data.
    StatefulAnswers& stateful() { return stateful_; }

  private:
    void fetchSessionKey(const httplib::Request& req, httplib::Response& res);
    void serviceCall(const httplib::Request& req, httplib::Response& res);
    // Fills the reply for a call whose key and sign are good; the envelope code it sent, or 0.
    long long answerCall(ReceivedCall& call, httplib::Response& res);
    void sendEnvelope(const ReceivedCall& call, httplib::Response& res, long long code,
                      const std::string& description, nlohmann::json payload);
    // The payload as sent: site addresses filled in, added timeline messages on top.
    nlohmann::json finished(const ReceivedCall& call, nlohmann::json payload) const;
    ControlResult addMessages(const std::vector<std::string>& words);

    DemoContext& context_;
    SiteAddressOf addressOf_;
    ServiceAnswers answers_;
    CallGate gate_;
    CallRecorder recorder_;
    TimelineMessages timeline_;
    StatefulAnswers stateful_;
};

}  // namespace demo
