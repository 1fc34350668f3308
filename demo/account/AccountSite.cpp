/*
 * Answers the account service's HTTP requests. A form post to one of the data-driven services is
 * opened by a reader, logged by its field names, and answered from a queued one-time answer, from
 * suit_ or from the service's data, in that order. The token refresh stands apart: it checks its
 * own query and leaves no call in the log. The log and the queued answers share mutex_, which each
 * method takes for itself, so none of them may be called with it held. The control commands work
 * on the same members.
 */
#include "demo/account/AccountSite.h"

#include <httplib.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "demo/account/AccountFormReader.h"
#include "demo/account/AccountQrPage.h"
#include "demo/account/AccountWireCodec.h"
#include "demo/core/RawQuery.h"
#include "demo/core/SameText.h"

namespace demo {

namespace {

constexpr const char* kAccountSiteJson = "application/json; charset=utf-8";

// The status is passed apart from the error so that the same body can also go out with HTTP 200,
// as refreshToken does while refusesWithinOk is on.
void refuse(httplib::Response& res, int status, const char* error, const char* description) {
    res.status = status;
    nlohmann::json body = {{"error", error}, {"error_description", description}};
    res.set_content(compactJson(body), "application/json; charset=utf-8");
}

}  // namespace

void AccountSite::route(httplib::Server& server) {
    // The module's login pages are local files, an origin of their own: the service lets any
    // origin read its answers, which carry no cookie-borne secret.
    server.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    server.Get(
        "/api/oauth2/refreshToken.do",
        [this](const httplib::Request& req, httplib::Response& res) { refreshToken(req, res); });
    pages_.route(server);
    server.Get("/api/page/help.do", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(AccountQrPage::helpPage(), "text/html; charset=utf-8");
    });
    server.Post(AccountQrPage::kPath,
                [this](const httplib::Request& req, httplib::Response& res) { qrPage(req, res); });
    // The data is read once, when route runs, so the set of form paths is fixed from then on.
    // Without a JSON object the routes above still stand and no form service is added.
    const auto services = context_.data.readJson("account", "services.json").value;
    if (!services.is_object()) return;
    const auto outside = services.value("outside", nlohmann::json::object());
    for (const auto& [path, service] : outside.items()) {
        // path and service are copied into the handler because the loop's bindings are gone by the
        // time a request arrives.
        server.Post(path, [this, path = path, service = service](const httplib::Request& req,
                                                                 httplib::Response& res) {
            outsideForm(path, service, req, res);
        });
    }
    for (const char* kind : {"signed", "plain"}) {
        const auto list = services.value(kind, nlohmann::json::object());
        for (const auto& [path, service] : list.items()) {
            server.Post(path, [this, kind = std::string(kind), path = path, service = service](
                                  const httplib::Request& req, httplib::Response& res) {
                openApi(kind, path, service, req, res);
            });
        }
    }
}

// Works on a copy, so the service's data keeps its placeholders for the next request. Only the
// top-level values are looked at, not those nested deeper.
nlohmann::json AccountSite::answerFor(const nlohmann::json& answer) const {
    auto out = answer;
    for (auto& [key, value] : out.items()) {
        if (value == "$now") {
            // The time goes out as text in whole thousandths: 1700000000.5 turns into
            // "1700000000500".
            value = std::to_string(static_cast<long long>(context_.now() * 1000));
            continue;
        }
        if (!value.is_string() || !settingOf_) continue;
        const auto text = value.get<std::string>();
        // At least one character has to stand between the braces, so "{}" stays as it is. For
        // "{a.b}", five characters long, the substr below takes three from index 1 and asks for
        // "a.b".
        if (text.size() < 3 || text.front() != '{' || text.back() != '}') continue;
        const auto setting = settingOf_(std::string_view(text).substr(1, text.size() - 2));
        // Parsing without exceptions gives a discarded value for plain text, which is no array, so
        // the text itself is used. Thus ["h1","h2"] goes out as a list, while 42 goes out as the
        // string "42".
        const auto list = nlohmann::json::parse(setting, nullptr, false);
        value = list.is_array() ? list : nlohmann::json(setting);
    }
    return out;
}

void AccountSite::answer(const std::string& path, const nlohmann::json& service,
                         const httplib::Request& req, httplib::Response& res,
                         std::vector<std::string> fields, const std::string& fun,
                         const std::optional<nlohmann::json>& computed) {
    Call call{path,
              service.value("tag", ""),
              std::move(fields),
              req.has_header("guid"),
              req.get_param_value("clientType"),
              req.get_header_value("bundleIdentifier"),
              fun};
    {
        // The lock ends with this block: takeNextAnswer locks the same mutex, and one thread must
        // not take a std::mutex twice.
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    auto reply = takeNextAnswer(path);
    // A queued answer wins over a computed one, and the service's own data comes last. The
    // computed one was already worked out by the caller, so its effects on suit_ remain even when
    // a queued answer is sent instead.
    if (!reply)
        reply = computed ? *computed : answerFor(service.value("answer", nlohmann::json::object()));
    res.set_content(compactJson(*reply), kAccountSiteJson);
}

// One answer is held per path: setting another before the first is used replaces it.
void AccountSite::answerNextWith(const std::string& path, nlohmann::json answer) {
    std::lock_guard lock(mutex_);
    nextAnswers_[path] = std::move(answer);
}

// Finding and erasing happen under one lock, so two requests at once cannot both get the answer.
std::optional<nlohmann::json> AccountSite::takeNextAnswer(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto found = nextAnswers_.find(path);
    if (found == nextAnswers_.end()) return std::nullopt;
    auto answer = std::move(found->second);
    nextAnswers_.erase(found);
    return answer;
}

// "account answer PATH JSON": the JSON may hold blanks, so it is the rest of the line.
ControlResult AccountSite::answerNext(const std::vector<std::string>& words) {
    std::string text;
    // The words after PATH are joined again with single blanks: {"msg": and "a and b"} become
    // {"msg": "a b"}.
    for (std::size_t i = 3; i < words.size(); ++i) text += (i > 3 ? " " : "") + words[i];
    auto answer = nlohmann::json::parse(text, nullptr, false);
    if (words.size() < 4 || words[2].empty() || words[2][0] != '/' || answer.is_discarded())
        return ControlResult{false, "usage: account answer PATH JSON"};
    answerNextWith(words[2], std::move(answer));
    return ControlResult{true, "the next answer to " + words[2] + " is set"};
}

void AccountSite::openApi(const std::string& kind, const std::string& path,
                          const nlohmann::json& service, const httplib::Request& req,
                          httplib::Response& res) {
    const AccountFormReader reader(context_.config.accountClientKey,
                                   context_.config.accountClientSecret);
    AccountFormReader::Fields query(req.params.begin(), req.params.end());
    // Both readers give nothing when the form does not check out; such a form is refused below and
    // not logged as a call.
    auto pairs = kind == "signed" ? reader.openEncrypted(query) : reader.checkPlain(query);
    if (!pairs) {
        res.set_content(compactJson({{"result", "-10001"}, {"msg", "签名校验失败"}}),
                        kAccountSiteJson);
        return;
    }
    std::vector<std::string> fields;
    std::string fun;
    for (const auto& pair : *pairs) {
        fields.push_back(pair.first);
        if (pair.first == "fun") fun = pair.second;
    }
    // suit_ is asked about each opened form and gives nothing for a path it does not handle, which
    // lets answer fall back to the service's data.
    answer(path, service, req, res, std::move(fields), fun, suit_.answer(path, *pairs));
}

void AccountSite::outsideForm(const std::string& path, const nlohmann::json& service,
                              const httplib::Request& req, httplib::Response& res) {
    // This form is read from the query as it stands in the request target, not from httplib's
    // decoded parameters.
    const auto reading = AccountWireCodec::of(context_).read(
        rawQueryOf(req.target), service.value("kind", ""), context_.config.accountClientKey,
        context_.now(), context_.config.tokenTolerance);
    if (!reading.opened) return res.set_content(compactJson(reading.refusal), kAccountSiteJson);
    std::vector<std::string> fields;
    for (const auto& [name, value] : reading.opened->fields.items()) fields.push_back(name);
    answer(path, service, req, res, std::move(fields));
}

void AccountSite::qrPage(const httplib::Request& req, httplib::Response& res) {
    const AccountFormReader reader(context_.config.accountClientKey,
                                   context_.config.accountClientSecret);
    AccountFormReader::Fields query(req.params.begin(), req.params.end());
    const auto pairs = reader.openEncrypted(query);
    std::vector<std::string> fields;
    if (pairs) {
        for (const auto& pair : *pairs) fields.push_back(pair.first);
    }
    // Unlike openApi, this logs the call even for a form that did not open, then with no field
    // names. Queued answers do not apply here, as the reply is a page.
    noteCall(Call{AccountQrPage::kPath, "", std::move(fields), req.has_header("guid"), "", "", ""});
    const auto html = pairs ? AccountQrPage::html(context_, {pairs->begin(), pairs->end()})
                            : AccountQrPage::refusedForm();
    res.set_content(html, "text/html; charset=utf-8");
}

std::vector<AccountSite::Call> AccountSite::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// pages_ holds a callback that ends here, so the lock is taken inside and callers must not hold
// mutex_.
void AccountSite::noteCall(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

// Only the log is emptied; queued answers stay.
void AccountSite::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::size_t AccountSite::callCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [&path](const Call& call) { return call.path == path; }));
}

std::string AccountSite::callsText() const {
    std::string text;
    for (const auto& call : calls()) {
        text += call.path + " tag \"" + call.tag + "\"";
        for (const auto& field : call.fields) text += " " + field;
        if (!call.fun.empty()) text += " fun " + call.fun;
        text += "\n";
    }
    return text.empty() ? "no account calls\n" : text;
}

// The checks run in a fixed order: client, grant type, format, the refuse switch, then the
// account. So a wrong client id gets 401 even while refusesWithinOk is on.
void AccountSite::refreshToken(const httplib::Request& req, httplib::Response& res) {
    const auto& clientKey = context_.config.accountClientKey;
    // An unset client key refuses every request, whatever clientId holds.
    if (clientKey.empty() || !sameText(req.get_param_value("clientId"), clientKey))
        return refuse(res, 401, "invalid_client", "应用标识错误");
    if (req.get_param_value("grantType") != "refresh_token")
        return refuse(res, 400, "unsupported_grant_type", "不支持的授权类型");
    if (req.get_param_value("format") != "json")
        return refuse(res, 400, "invalid_request", "不支持的返回格式");
    if (refusesWithinOk()) return refuse(res, 200, "invalid_grant", "刷新令牌已失效");
    auto account = context_.data.findAccount(req.get_param_value("refreshToken"));
    if (!account) return refuse(res, 400, "invalid_grant", "刷新令牌无效");
    const auto lifetime = static_cast<long long>(context_.config.accessTokenLifetime);
    // Only the access token is new; the refresh token goes back as stored in the account.
    nlohmann::json body = {{"accessToken", context_.accessTokens.issue(account->userId)},
                           {"refreshToken", account->refreshToken},
                           {"expiresIn", lifetime},
                           {"openId", account->openId}};
    res.set_content(compactJson(body), "application/json; charset=utf-8");
}

// std::nullopt means the words are not for this site; that includes an unknown "account" word and
// "account token" without a name. A "refresh" line that does not fit gets the usage text instead.
std::optional<ControlResult> AccountSite::command(const std::vector<std::string>& words) {
    if (words.size() >= 2 && words[0] == "account" && words[1] == "calls") {
        if (words.size() == 2) return ControlResult{true, callsText()};
        if (words.size() == 3 && words[2] == "clear") {
            clearCalls();
            return ControlResult{true, "account calls cleared"};
        }
        return ControlResult{false, "usage: account calls [clear]"};
    }
    if (words.size() == 3 && words[0] == "account" && words[1] == "token")
        return tokenFor(words[2]);
    if (words.size() >= 2 && words[0] == "account" && words[1] == "answer")
        return answerNext(words);
    if (words.size() == 3 && words[0] == "account" && words[1] == "sms") {
        if (!pages_.sendCode(words[2])) return ControlResult{false, "no demo account " + words[2]};
        return ControlResult{true, "code sent to " + words[2]};
    }
    if (words.size() == 2 && words[0] == "account" && words[1] == "codes")
        return ControlResult{true, pages_.codesText()};
    if (words.empty() || words[0] != "refresh") return std::nullopt;
    if (words.size() == 3 && words[1] == "refuse-ok" && (words[2] == "on" || words[2] == "off")) {
        setRefusesWithinOk(words[2] == "on");
        return ControlResult{true, "refresh refuse-ok " + words[2]};
    }
    return ControlResult{false, "usage: refresh refuse-ok on|off"};
}

ControlResult AccountSite::tokenFor(const std::string& name) {
    const auto file = context_.data.readJson("", "accounts.json").value;
    if (file.is_array() && !name.empty()) {
        for (const auto& entry : file) {
            const auto refresh = entry.is_object() ? entry.value("refreshToken", "") : "";
            // The closing dash makes the name match as a whole: "zhang" does not find
            // "rt-zhangwei-1". rfind from position 0 tests only the start of the text, and the
            // first match wins.
            if (refresh.rfind("rt-" + name + "-", 0) != 0) continue;
            return ControlResult{true, context_.accessTokens.issue(entry.value("userId", ""))};
        }
    }
    return ControlResult{false, "no demo account " + name};
}

std::string AccountSite::commandHelp() const {
    return "refresh refuse-ok on|off refuse token refreshes inside an HTTP 200 answer\n"
           "account calls [clear]  what the account module sent (paths, tags, field names)\n"
           "account codes          the SMS codes the login pages asked for\n"
           "account sms MOBILE     send a demo account's number an SMS code\n"
           "account token NAME     a fresh access token for the demo account NAME (zhangwei)\n"
           "account answer PATH JSON  the next call to PATH gets this answer, once\n";
}

}  // namespace demo
