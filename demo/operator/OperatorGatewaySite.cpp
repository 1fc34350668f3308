/*
 * Plays the operator's side of the number lookup, for a POST and for a raw GET. Both open the
 * query text through AccountWireCodec, answer with the codec's refusal or with a number or
 * redirect answer, and record the call. One mutex guards the SIM, reply mode, hooks, calls and
 * issued codes; it is not recursive, so methods that take it must not be called while it is held.
 * A lookalike instance reads the SIM from its original but keeps calls and codes of its own.
 */
#include "demo/operator/OperatorGatewaySite.h"

#include <httplib.h>

#include "demo/account/AccountWireCodec.h"
#include "demo/core/DemoData.h"
#include "demo/core/RawQuery.h"
#include "demo/operator/OperatorSocketRedirectSite.h"
#include "platform/crypto/Crypto.h"

namespace demo {

namespace {

using Json = nlohmann::json;

// A missing key or a value that is no string gives "", where a direct get would throw.
std::string textOf(const Json& fields, const char* key) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : "";
}

// "138****0001": what the gateway lets the phone see of its own number.
std::string masked(const std::string& mobile) {
    // Three leading and four trailing characters would show a text of seven in full, so anything
    // under eight is masked whole.
    if (mobile.size() < 8) return "****";
    return mobile.substr(0, 3) + "****" + mobile.substr(mobile.size() - 4);
}

template <class T>
void keepLatest(std::deque<T>& list, T item) {
    // The oldest entry goes first: with 1000 kept, adding one more drops the front. The callers
    // hold mutex_, which guards both lists.
    list.push_back(std::move(item));
    while (list.size() > OperatorGatewaySite::kCapacity) list.pop_front();
}

}  // namespace

std::vector<Site::AddressWithPath> OperatorGatewaySite::addressesWithPath() const {
    // The lookalike publishes no address; redirectAnswer() is what names it to the module.
    if (original_) return {};
    return {{"account.gatewayAddress", kPath}};
}

std::vector<std::string> OperatorGatewaySite::hostListKeys() const {
    if (original_) return {};
    return {"account.getMobileHosts"};
}

void OperatorGatewaySite::route(httplib::Server& server) {
    server.Post(kPath, [this](const httplib::Request& req, httplib::Response& res) {
        retrieval(req, res);
    });
    server.Get(kRedirectPath, [this](const httplib::Request& req, httplib::Response& res) {
        redirected(req, res);
    });
    // The lookalike takes no raw GET on the retrieval path, only the POST and the redirect path.
    if (original_) return;
    server.Get(kPath, [this](const httplib::Request& req, httplib::Response& res) {
        socketRetrieval(req, res, *this);
    });
}

OperatorGatewaySite::~OperatorGatewaySite() {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a stalled body cannot miss the change between testing the flag and
    // starting to wait.
    stopping_ = true;
    hooksChanged_.notify_all();
}

void OperatorGatewaySite::setSocketReply(SocketReply reply) {
    std::lock_guard lock(mutex_);
    socketReply_ = reply;
}

void OperatorGatewaySite::setSocketHooks(SocketHooks hooks) {
    std::lock_guard lock(mutex_);
    hooks_ = hooks;
    // Wakes the stalled bodies, which test hooks_.stall again and go on waiting if it is still
    // set.
    hooksChanged_.notify_all();
}

void OperatorGatewaySite::redirectTo(httplib::Response& res, const std::string& address) const {
    res.status = 302;
    res.set_header("Location", address);
}

// The header goes out with a length the body never reaches: the connection closes at once, or
// once a stall is lifted (by the hooks, the peer leaving or the demo stopping; a minute at
// the most).
void OperatorGatewaySite::holdBody(httplib::Response& res, bool stall) {
    // The library calls the provider when it writes the response, after the handler has returned,
    // hence the capture of stall by value. Returning false without writing any of the 64 promised
    // bytes makes it drop the connection.
    res.set_content_provider(64, "application/json; charset=utf-8",
                             [this, stall](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 if (!stall) return false;
                                 // Looks at the peer now and then, so a module that gave up frees
                                 // the thread.
                                 std::unique_lock lock(mutex_);
                                 // 1200 turns of 50 ms make the minute. A notification ends a turn
                                 // early, so the wait can be shorter but its number of turns is
                                 // bounded.
                                 for (int turn = 0; turn < 1200 && !stopping_ && hooks_.stall;
                                      ++turn) {
                                     // The peer is checked without the lock, so that a socket call
                                     // does not hold up the site's other requests. The flags are
                                     // read again under the lock before the next turn.
                                     lock.unlock();
                                     const bool open = sink.is_writable();
                                     lock.lock();
                                     if (!open) break;
                                     hooksChanged_.wait_for(lock, std::chrono::milliseconds(50));
                                 }
                                 return false;
                             });
}

void OperatorGatewaySite::socketRetrieval(const httplib::Request& req, httplib::Response& res,
                                          const Site& answering) {
    Call call{req.method, req.path, "", false, req.has_header("guid"), "", ""};
    // Left empty when this site answers itself; callsText() then prints the site's own name.
    if (&answering != this) call.via = std::string(answering.name());
    const auto query = rawQueryOf(req.target);
    SocketHooks hooks;
    SocketReply mode;
    {
        // Both are copied under one lock, so a change made during the request cannot mix old and
        // new settings.
        std::lock_guard lock(mutex_);
        hooks = hooks_;
        mode = socketReply_;
    }
    const auto reading =
        AccountWireCodec::of(context_).read(query, "gw", context_.config.accountClientKey,
                                            context_.now(), context_.config.tokenTolerance);
    Json answer = reading.refusal;
    if (reading.opened) {
        call.opened = true;
        call.mode = textOf(reading.opened->fields, "mode");
        // The answer is built before the branches below decide what goes out, so numberAnswer()
        // keeps a new code even when a redirect or a stall is sent.
        answer = sim().redirect ? redirectAnswer() : numberAnswer();
    }
    // Only this site starts a redirect. A redirect host passes itself as `answering` and falls
    // through to the stall or the body, which ends the chain.
    const bool first = &answering == this;
    // The chain hook goes before the reply mode, and both before a stall. A chain of 1 leads
    // straight to kPath on the trusted host; a chain of 3 leads to hop 1, which socketHop()
    // continues. The query is passed on unchanged, so the last host can open the same text.
    if (first && hooks.redirectChain > 0 && trustedRedirect_) {
        call.result = "302";
        redirectTo(res, trustedRedirect_->address() +
                            (hooks.redirectChain > 1
                                 ? std::string(OperatorSocketRedirectSite::kHopPath) + "1"
                                 : std::string(kPath)) +
                            "?" + query);
    } else if (first && mode == SocketReply::Redirect && trustedRedirect_) {
        call.result = "302";
        redirectTo(res, trustedRedirect_->address() + kPath + "?" + query);
    } else if (first && mode == SocketReply::UntrustedRedirect && untrustedRedirect_) {
        call.result = "302";
        redirectTo(res, untrustedRedirect_->address() + kPath + "?" + query);
    } else if (hooks.stall || hooks.earlyClose) {
        // A stall wins when both hooks are set.
        call.result = hooks.stall ? "stall" : "closed";
        holdBody(res, hooks.stall);
    } else {
        call.result = textOf(answer, "result");
        // The module reads blank-line blocks: the body ends in one.
        auto body = answer.dump();
        if (mode == SocketReply::Jsonp) body = "jsonpCallback(" + body + ")";
        res.set_content(body + "\r\n\r\n", "application/json; charset=utf-8");
    }
    // Recorded last because the result is known only once a branch has been taken.
    std::lock_guard lock(mutex_);
    keepLatest(calls_, std::move(call));
}

void OperatorGatewaySite::socketHop(const httplib::Request& req, httplib::Response& res, int hop,
                                    const Site& answering) {
    int chain = 0;
    {
        std::lock_guard lock(mutex_);
        chain = hooks_.redirectChain;
        // The hop does not open the text; it is marked as opened so that callsText() does not list
        // it as refused.
        keepLatest(calls_, Call{req.method, req.path, "", true, false, "302",
                                std::string(answering.name())});
    }
    // With a chain of 3, hop 1 leads to hop 2 (2 < 3) and hop 2 leads to kPath. Together with the
    // first 302 from socketRetrieval() that makes three redirects.
    const auto next = hop + 1 < chain ? std::string(OperatorSocketRedirectSite::kHopPath) +
                                            std::to_string(hop + 1)
                                      : std::string(kPath);
    redirectTo(res, answering.address() + next + "?" + rawQueryOf(req.target));
}

void OperatorGatewaySite::retrieval(const httplib::Request& req, httplib::Response& res) {
    Call call{req.method, req.path, "", false, req.has_header("guid"), "", ""};
    const auto reading = AccountWireCodec::of(context_).read(
        rawQueryOf(req.target), "gw", context_.config.accountClientKey, context_.now(),
        context_.config.tokenTolerance);
    if (!reading.opened) return reply(res, call, reading.refusal);
    call.opened = true;
    call.mode = textOf(reading.opened->fields, "mode");
    // sim() gives the lookalike its original's redirect flag too, so the check on original_ is
    // what makes it answer with a number instead of more addresses.
    const bool redirect = !original_ && sim().redirect;
    reply(res, call, redirect ? redirectAnswer() : numberAnswer());
}

void OperatorGatewaySite::redirected(const httplib::Request& req, httplib::Response& res) {
    // The query is not opened on this path: whoever follows a redirect address gets the number
    // answer directly.
    reply(res, Call{req.method, req.path, "", true, req.has_header("guid"), "", ""},
          numberAnswer());
}

Json OperatorGatewaySite::numberAnswer() {
    // sim() takes the lock itself, so this copy is made before the lock below. An empty number
    // means no SIM.
    const auto mobile = sim().mobile;
    if (mobile.empty()) return {{"result", "-20001"}, {"msg", "未识别到本机号码"}};
    // Sixteen random bytes give a code of 32 upper-case hex digits.
    auto accessCode = platform::crypto::hexUpper(platform::crypto::randomBytes(16));
    const Json data = {{"accessCode", accessCode},
                       {"expiredTime", std::to_string(kCodeLifetime)},
                       {"operatorType", "CM"},
                       {"number", masked(mobile)}};
    {
        std::lock_guard lock(mutex_);
        // The code is kept with the full number it was issued for, so switching the SIM later does
        // not change what it stands for. `data` already holds its own copy, which allows the move.
        keepLatest(issued_, Issued{std::move(accessCode), mobile});
    }
    return {
        {"result", "0"}, {"msg", "success"}, {"data", AccountWireCodec::of(context_).seal(data)}};
}

Json OperatorGatewaySite::redirectAnswer() const {
    const auto own = address() + kRedirectPath;
    Json urls = Json::array();
    if (lookalike_) urls.push_back(lookalike_->address() + kRedirectPath);
    urls.push_back(own);
    // The added query leads to the same route and only makes the second address differ from the
    // first.
    urls.push_back(own + "?node=2");
    return {{"result", "30002"},
            {"msg", "redirect"},
            {"data", AccountWireCodec::of(context_).seal({{"urls", urls}})}};
}

void OperatorGatewaySite::reply(httplib::Response& res, Call call, const Json& answer) {
    call.result = textOf(answer, "result");
    // A raw-socket reader takes blocks that end in a blank line; JSON readers skip it.
    res.set_content(answer.dump() + "\r\n\r\n", "application/json; charset=utf-8");
    std::lock_guard lock(mutex_);
    keepLatest(calls_, std::move(call));
}

OperatorGatewaySite::Sim OperatorGatewaySite::sim() const {
    // Delegates before locking: the original's state is guarded by the original's mutex, not by
    // this one.
    if (original_) return original_->sim();
    std::lock_guard lock(mutex_);
    return sim_;
}

bool OperatorGatewaySite::setSim(const std::string& mobile) {
    if (!context_.data.findAccountByMobile(mobile)) return false;
    std::lock_guard lock(mutex_);
    sim_.mobile = mobile;
    return true;
}

void OperatorGatewaySite::clearSim() {
    std::lock_guard lock(mutex_);
    // The redirect flag is left as it is, so it applies again once a number is set.
    sim_.mobile.clear();
}

void OperatorGatewaySite::setRedirect(bool on) {
    std::lock_guard lock(mutex_);
    sim_.redirect = on;
}

std::vector<OperatorGatewaySite::Call> OperatorGatewaySite::calls() const {
    std::lock_guard lock(mutex_);
    return {calls_.begin(), calls_.end()};
}

void OperatorGatewaySite::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::optional<std::string> OperatorGatewaySite::numberForAccessCode(
    const std::string& accessCode) const {
    std::lock_guard lock(mutex_);
    // An empty code never matches. Only codes issued by this instance are found, and only while
    // they are among the latest kCapacity.
    for (const auto& issued : issued_) {
        if (!accessCode.empty() && issued.accessCode == accessCode) return issued.mobile;
    }
    return std::nullopt;
}

std::string OperatorGatewaySite::callsText() const {
    std::string text;
    std::vector<const OperatorGatewaySite*> sites{this};
    if (lookalike_) sites.push_back(lookalike_);
    // The calls are grouped by site, this one first and then the lookalike, not merged by time.
    // Each calls() returns a copy taken under that site's lock.
    for (const auto* site : sites) {
        for (const auto& call : site->calls()) {
            text += (call.via.empty() ? std::string(site->name()) : call.via) + " " + call.method +
                    " " + call.path;
            if (!call.mode.empty()) text += " mode " + call.mode;
            text += call.opened ? "" : " (refused)";
            text += " result " + call.result + "\n";
        }
    }
    return text.empty() ? "no gateway calls\n" : text;
}

std::optional<ControlResult> OperatorGatewaySite::command(const std::vector<std::string>& words) {
    // The lookalike leaves "sim" to the original, which holds the shared SIM and acts for both.
    if (original_ || words.empty() || words[0] != "sim") return std::nullopt;
    const ControlResult usage{
        false, "usage: sim [NUMBER|none|redirect on|off|calls [clear]|socket REPLY]"};
    if (words.size() == 1) {
        const auto current = sim();
        return ControlResult{true, "sim " + (current.mobile.empty() ? "none" : current.mobile) +
                                       ", redirect " + (current.redirect ? "on" : "off") + "\n"};
    }
    if (words[1] == "calls") {
        if (words.size() == 2) return ControlResult{true, callsText()};
        if (words.size() != 3 || words[2] != "clear") return usage;
        clearCalls();
        // callsText() lists both sites, so both lists are emptied.
        if (lookalike_) lookalike_->clearCalls();
        return ControlResult{true, "gateway calls cleared"};
    }
    if (words[1] == "socket") return socketCommand(words);
    if (words[1] == "redirect" && words.size() == 3 && (words[2] == "on" || words[2] == "off")) {
        setRedirect(words[2] == "on");
        return ControlResult{true, "sim redirect " + words[2]};
    }
    // The named subcommands are tested before this point, so a single remaining word is either
    // "none" or taken as a number.
    if (words.size() != 2) return usage;
    if (words[1] == "none") {
        clearSim();
        return ControlResult{true, "sim none"};
    }
    if (!setSim(words[1]))
        return ControlResult{false, "no demo account has the number " + words[1]};
    return ControlResult{true, "sim " + words[1]};
}

std::optional<ControlResult> OperatorGatewaySite::socketCommand(
    const std::vector<std::string>& words) {
    static const std::vector<std::pair<std::string, SocketReply>> kReplies = {
        {"json", SocketReply::Json},
        {"jsonp", SocketReply::Jsonp},
        {"redirect", SocketReply::Redirect},
        {"redirect-untrusted", SocketReply::UntrustedRedirect}};
    for (const auto& [word, reply] : kReplies) {
        // Exactly three words are needed, so a missing or unknown reply, or an extra word, ends in
        // the usage text with the mode unchanged.
        if (words.size() == 3 && words[2] == word) {
            setSocketReply(reply);
            return ControlResult{true, "sim socket " + word};
        }
    }
    return ControlResult{false, "usage: sim socket json|jsonp|redirect|redirect-untrusted"};
}

std::string OperatorGatewaySite::commandHelp() const {
    if (original_) return {};
    return "sim [NUMBER|none]    the phone's SIM the operator's gateway answers for\n"
           "sim redirect on|off  the gateway answers with other addresses to ask\n"
           "sim calls [clear]    what the operator's gateway received (no values)\n"
           "sim socket json|jsonp|redirect|redirect-untrusted  the raw GET's answer\n";
}

}  // namespace demo
