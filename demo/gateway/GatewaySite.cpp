/*
 * Serves three HTTP routes and a few text commands over one shared context. A caller first trades
 * a recent time token for a session key, then puts that key and a signature into the path of a
 * service call. serviceCall collects what arrived, and answerCall checks it, may wait at the gate,
 * and looks for an answer among the installed ones, the stateful ones and the data files, in that
 * order. A call is recorded only after its reply is filled in, so one held at the gate is not
 * listed yet.
 */
#include "demo/gateway/GatewaySite.h"

#include <httplib.h>

#include <cctype>
#include <cmath>

#include "demo/core/SameText.h"
#include "demo/gateway/Envelope.h"
#include "demo/gateway/SessionArrival.h"
#include "demo/gateway/SessionToken.h"
#include "platform/crypto/Crypto.h"

namespace demo {

namespace {

std::map<std::string, std::string> lowerCaseHeaders(const httplib::Headers& headers) {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : headers) {
        std::string lower = name;
        // std::tolower is undefined for negative values, which a plain char above 127 can be,
        // hence the cast to unsigned char first.
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out[lower] = value;
    }
    return out;
}

constexpr const char* kTimelineService = "upns.timeline.find";

void refuse(httplib::Response& res, int status, const std::string& why) {
    res.status = status;
    res.set_content(why, "text/plain; charset=utf-8");
}

}  // namespace

void GatewaySite::route(httplib::Server& server) {
    // No group lets a slash through, so three segments after the prefix make a key request and six
    // make a service call.
    server.Get(
        R"(/external-gateway/([^/]+)/([^/]+)/([^/]+))",
        [this](const httplib::Request& req, httplib::Response& res) { fetchSessionKey(req, res); });
    // An empty key segment is a call without a key: refused with 401 like an unknown key.
    server.Post(
        R"(/external-gateway/([^/]*)/([^/]+)/([^/]+)/([^/]+)/([^/]+)/([^/]+))",
        [this](const httplib::Request& req, httplib::Response& res) { serviceCall(req, res); });
    server.Get(R"(/external-session/([^/]+))",
               [this](const httplib::Request& req, httplib::Response& res) {
                   SessionArrival::answer(context_, req, res);
               });
}

void GatewaySite::fetchSessionKey(const httplib::Request& req, httplib::Response& res) {
    const std::string appId = req.matches[1];
    const std::string userId = req.matches[2];
    const std::string token = req.matches[3];
    if (appId != context_.config.appId) return refuse(res, 401, "unknown application");
    // Decoding needs the app key, so only a caller that encrypted its time under the same key gets
    // past this step in practice.
    auto millis = readSessionToken(token, context_.config.appKey);
    if (!millis) return refuse(res, 401, "malformed token");
    // The difference is absolute, so a clock running ahead is refused like one running behind.
    // With a tolerance of 300, a token 300 seconds off passes and one 301 seconds off is stale.
    double skew = std::fabs(static_cast<double>(*millis) / 1000.0 - context_.now());
    if (skew > context_.config.tokenTolerance) return refuse(res, 401, "stale token");
    res.set_content(context_.sessions.issue(userId), "text/plain");
}

void GatewaySite::serviceCall(const httplib::Request& req, httplib::Response& res) {
    ReceivedCall call;
    call.sessionKey = req.matches[1];
    call.appId = req.matches[2];
    call.target = req.matches[3];
    call.service = req.matches[4];
    call.snapshot = req.matches[5];
    call.sign = req.matches[6];
    call.body = req.body;
    // The false argument turns parse exceptions off, so malformed text gives a discarded value,
    // which the next line stores as null.
    call.bodyJson = nlohmann::json::parse(req.body, nullptr, false);
    if (call.bodyJson.is_discarded()) call.bodyJson = nullptr;
    call.headers = lowerCaseHeaders(req.headers);

    // An unknown key ends in 401 without an envelope, and the record then keeps an empty userId
    // and message code 0.
    if (auto user = context_.sessions.userOf(call.sessionKey)) {
        call.userId = *user;
        call.messageCode = answerCall(call, res);
    } else {
        refuse(res, 401, "unknown or expired session key");
    }
    // httplib leaves the status at -1 until the handler returns and then sends 200, so a raw
    // answer, which sets no status, is recorded as 200.
    call.httpStatus = res.status == -1 ? 200 : res.status;
    recorder_.record(std::move(call));
}

long long GatewaySite::answerCall(ReceivedCall& call, httplib::Response& res) {
    auto fail = [&](long long code) {
        sendEnvelope(call, res, code, gatewayCodeText(code), nullptr);
        return code;
    };
    if (call.appId != context_.config.appId) return fail(gatewayCode::wrongApp);
    // The signature covers the body as received, so the raw text is hashed and not the parsed
    // JSON, whose spacing could differ. For body [1], session key K and app key A the hashed text
    // is [1]#K#A.
    auto digest =
        platform::crypto::md5(call.body + "#" + call.sessionKey + "#" + context_.config.appKey);
    if (!sameText(platform::crypto::hexLower(digest), call.sign)) {
        return fail(gatewayCode::wrongSign);
    }
    // bodyJson is null both for malformed text and for a JSON null, so the raw body has to tell
    // the two apart. An empty body counts as malformed.
    bool notJson = call.bodyJson.is_null() && call.body != "null";
    if (notJson) return fail(gatewayCode::badBody);

    // This blocks the thread handling the request until no hold matches. Calls refused above never
    // get here, so they do not count as waiting.
    gate_.passOrWait(call.service, call.bodyJson);
    std::optional<ServiceAnswer> answer = answers_.find(call.service);
    // The stateful answers are asked only when nothing is installed for the service, so an
    // installed answer also keeps this call from touching their state.
    if (!answer) answer = stateful_.answer(call, context_.data, context_.now(), &context_.changes);
    if (!answer) {
        auto file = context_.data.readJson("services", call.service + ".json");
        // Invalid demo data gives HTTP 500 and no envelope, hence the code 0, so it can be told
        // from a service that has no data.
        if (file.status == DemoData::Status::invalid) {
            refuse(res, 500, "the demo data of " + call.service + " is not valid JSON");
            return 0;
        }
        if (file.status == DemoData::Status::found)
            answer = answerFromData(file.value, call.bodyJson);
    }
    // A missing file and a file with no matching entry both end here.
    if (!answer) return fail(gatewayCode::noService);

    switch (answer->kind) {
        case ServiceAnswer::Kind::payload:
            // Only payload answers go through finished(); failure descriptions and raw bodies are
            // sent as stored, with any address marks left in them.
            sendEnvelope(call, res, gatewayCode::success, gatewayCodeText(gatewayCode::success),
                         finished(call, std::move(answer->payload)));
            return gatewayCode::success;
        case ServiceAnswer::Kind::failure:
            sendEnvelope(call, res, answer->code, answer->description, nullptr);
            return answer->code;
        case ServiceAnswer::Kind::raw:
            res.set_content(answer->body, answer->contentType);
            return 0;
        case ServiceAnswer::Kind::httpStatus:
            res.status = answer->status;
            return 0;
    }
    return 0;
}

nlohmann::json GatewaySite::finished(const ReceivedCall& call, nlohmann::json payload) const {
    // Addresses are filled in before the timeline adds its messages, so the added messages are not
    // searched for marks.
    payload = withSiteAddresses(std::move(payload), addressOf_);
    if (call.service == kTimelineService) payload = timeline_.onTopOf(std::move(payload));
    return payload;
}

void GatewaySite::sendEnvelope(const ReceivedCall& call, httplib::Response& res, long long code,
                               const std::string& description, nlohmann::json payload) {
    auto envelope = makeEnvelope({call.appId, call.target, call.service}, code, description,
                                 std::move(payload), context_.now());
    // Gateway failures also travel as HTTP 200; a client tells them from success by the message
    // code in the header.
    res.status = 200;
    res.set_content(compactJson(envelope), "application/json; charset=utf-8");
}

// An empty result means that the first word is not a command handled here. A known first word with
// wrong arguments gives a failed result with the usage text instead.
std::optional<ControlResult> GatewaySite::command(const std::vector<std::string>& words) {
    if (words.empty()) return std::nullopt;
    if (words[0] == "sessions") {
        if (words.size() == 2 && words[1] == "expire") {
            context_.sessions.expireAll();
            return ControlResult{true, "every session key has expired"};
        }
        return ControlResult{false, "usage: sessions expire"};
    }
    if (words[0] == "messages") return addMessages(words);
    if (words[0] != "calls") return std::nullopt;
    if (words.size() == 2 && words[1] == "clear") {
        recorder_.clear();
        return ControlResult{true, "calls cleared"};
    }
    if (words.size() != 1) return ControlResult{false, "usage: calls [clear]"};
    std::string text;
    // calls() returns a copy, so the text is built without holding the recorder's lock.
    for (const auto& call : recorder_.calls()) {
        text += call.target + " " + call.service + " -> " + std::to_string(call.httpStatus);
        // Code 0 stands for a reply without an envelope and is left out, so such a line ends with
        // the HTTP status.
        if (call.messageCode != 0) text += " " + std::to_string(call.messageCode);
        text += "\n";
        // What was sent, on a line of its own, so that a script shows it.
        if (!call.bodyJson.is_null()) text += "  payload " + compactJson(call.bodyJson) + "\n";
    }
    return ControlResult{true, text.empty() ? "no calls" : text};
}

ControlResult GatewaySite::addMessages(const std::vector<std::string>& words) {
    // A wrong number of words and a count that countOf does not accept both leave this empty and
    // lead to the usage text.
    auto count = words.size() == 2 ? TimelineMessages::countOf(words[1]) : std::nullopt;
    if (!count) {
        return {false, "usage: messages N (N from 1 to " +
                           std::to_string(TimelineMessages::maxAtOnce) + ")"};
    }
    timeline_.add(*count, static_cast<long long>(std::floor(context_.now() * 1000)));
    return {true, std::to_string(*count) + " new messages on the timeline"};
}

std::string GatewaySite::commandHelp() const {
    return "sessions expire      end every issued session key\n"
           "messages N           put N new unread messages on the message timeline\n"
           "calls [clear]        list (or forget) the service calls received\n";
}

}  // namespace demo
