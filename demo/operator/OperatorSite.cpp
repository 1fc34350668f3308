/*
 * Answers an SMS API's access-token, code-token and send-code requests out of lists held in
 * memory. Each route goes through handle, which gathers the parameters, runs one handler, writes
 * its JSON or refusal and records the exchange. A client has to make the three calls in order,
 * since codeToken looks up what accessToken stored and sendCode looks up what both stored. One
 * mutex guards all four lists, and the command words read or empty two of them.
 */
#include "demo/operator/OperatorSite.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "demo/core/DemoData.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/DateFormatter.h"

namespace demo {

namespace {

constexpr const char* kTimestampFormat = "yyyy-MM-dd HH:mm:ss";
// Only reported to the client: here an access token leaves its list when newer ones push it out,
// not by age.
constexpr long long kAccessTokenLifetime = 2592000;

// Compares without stopping at the first difference, so the time taken tells nothing of where
// a guessed secret or sign goes wrong.
bool sameSecret(const std::string& a, const std::string& b) {
    // The loop indexes both strings by a's size, so unequal lengths have to leave first.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bits once set stay set, so the result is 0 only when every pair of bytes was equal.
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// A missing field reads as empty text, so callers treat absent and empty alike.
std::string field(const std::map<std::string, std::string>& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

// "name=value&…" of every field but the sign, in name order (a map's order), unescaped.
std::string signText(const std::map<std::string, std::string>& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        // The sign cannot cover itself. Fields app_id=a, sign=x and token=t give
        // "app_id=a&token=t".
        if (name == "sign") continue;
        if (!text.empty()) text += '&';
        text += name + "=" + value;
    }
    return text;
}

// Each byte becomes two digits, so 16 bytes give 32 characters.
std::string randomHex(std::size_t bytes) {
    return platform::crypto::hexLower(platform::crypto::randomBytes(bytes));
}

std::string randomDigits(int count) {
    std::string digits;
    for (std::uint8_t byte : platform::crypto::randomBytes(static_cast<std::size_t>(count))) {
        // A byte of 137 gives '7'. The code stays text, so leading zeros survive.
        digits += static_cast<char>('0' + byte % 10);
    }
    return digits;
}

// A mainland mobile number: eleven digits starting with 1.
bool mobileNumber(const std::string& phone) {
    return phone.size() == 11 && phone[0] == '1' &&
           std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The caller must hold the site's mutex_. The new item goes in before the trimming, so it is the
// oldest entries that are dropped.
template <class T>
void operatorSiteKeepLatest(std::deque<T>& list, T item) {
    list.push_back(std::move(item));
    while (list.size() > OperatorSite::kCapacity) list.pop_front();
}

}  // namespace

void OperatorSite::route(httplib::Server& server) {
    server.Post("/emp/oauth2/v3/access_token",
                [this](const httplib::Request& req, httplib::Response& res) {
                    handle(req, res, &OperatorSite::accessToken);
                });
    server.Get("/v2/dm/randcode/token",
               [this](const httplib::Request& req, httplib::Response& res) {
                   handle(req, res, &OperatorSite::codeToken);
               });
    server.Post("/v2/dm/randcode/send",
                [this](const httplib::Request& req, httplib::Response& res) {
                    handle(req, res, &OperatorSite::sendCode);
                });
}

// The member pointer picks the handler, so parsing, answering and recording stay the same for
// every route.
void OperatorSite::handle(const httplib::Request& req, httplib::Response& res,
                          Outcome (OperatorSite::*answer)(const Fields&)) {
    Fields fields;
    bool repeated = false;
    // httplib puts query parameters and URL-encoded form fields alike into params. emplace fails
    // on a name already present, and such a request is refused without its handler running, so a
    // sign is never checked over an ambiguous set of fields.
    for (const auto& [name, value] : req.params) repeated |= !fields.emplace(name, value).second;
    const Outcome outcome =
        repeated ? Outcome(Refusal{400, 10001, "repeated parameter"}) : (this->*answer)(fields);
    nlohmann::json body;
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
        res.status = refusal->status;
        body = {{"res_code", refusal->code}, {"res_message", refusal->message}};
    } else {
        res.status = 200;
        body = std::get<nlohmann::json>(outcome);
    }
    res.set_content(compactJson(body), "application/json; charset=utf-8");
    // Taken only after the handler has returned, because the handlers lock the same mutex and it
    // is not recursive. The answer is already written by now, so fields and body can be moved into
    // the record.
    std::lock_guard lock(mutex_);
    operatorSiteKeepLatest(
        received_, Received{req.method, req.path, std::move(fields), res.status, std::move(body)});
}

OperatorSite::Outcome OperatorSite::accessToken(const Fields& fields) {
    const auto& config = context_.config;
    if (field(fields, "grant_type") != "client_credentials") {
        return Refusal{400, 10002, "unsupported grant_type"};
    }
    // Without the test for an empty setting, a request lacking app_id would match an id that was
    // never configured. The secret below is treated the same way.
    if (config.operatorAppId.empty() || field(fields, "app_id") != config.operatorAppId) {
        return Refusal{401, 10003, "invalid app_id"};
    }
    if (config.operatorAppSecret.empty() ||
        !sameSecret(field(fields, "app_secret"), config.operatorAppSecret)) {
        return Refusal{401, 10004, "invalid app_secret"};
    }
    std::string token = randomHex(16);
    std::lock_guard lock(mutex_);
    operatorSiteKeepLatest(accessTokens_, token);
    // res_code is the text "0" here, while codeToken and sendCode answer with the number 0.
    return nlohmann::json{{"res_code", "0"},
                          {"res_message", "Success"},
                          {"access_token", token},
                          {"expires_in", kAccessTokenLifetime}};
}

// Reads only the configuration and the clock, so both callers run it before they lock.
std::optional<OperatorSite::Refusal> OperatorSite::signedRequestProblem(
    const Fields& fields) const {
    const auto& config = context_.config;
    if (config.operatorAppId.empty() || field(fields, "app_id") != config.operatorAppId) {
        return Refusal{401, 10003, "invalid app_id"};
    }
    // Read in the demo's local zone, as the app writes it.
    const platform::DateFormatter format(kTimestampFormat);
    const auto sent = format.dateFromString(field(fields, "timestamp"));
    // The difference counts in both directions: with a tolerance of 300, a timestamp 300 seconds
    // early or late passes and 301 does not.
    if (!sent || std::fabs(*sent - context_.now()) > config.tokenTolerance) {
        return Refusal{400, 10005, "invalid timestamp"};
    }
    // Every field received except the sign is covered, so even a parameter the handlers ignore
    // changes the expected sign.
    const auto digest = platform::crypto::hmacSha1(config.operatorAppSecret, signText(fields));
    const std::string sign =
        platform::crypto::base64Encode(platform::crypto::Bytes(digest.begin(), digest.end()));
    // An unset secret refuses every request, since anyone can compute an HMAC under an empty key.
    if (config.operatorAppSecret.empty() || !sameSecret(field(fields, "sign"), sign)) {
        return Refusal{401, 10006, "invalid sign"};
    }
    return std::nullopt;
}

// Does not lock; the caller must already hold mutex_.
bool OperatorSite::knownAccessToken(const std::string& token) const {
    return std::find(accessTokens_.begin(), accessTokens_.end(), token) != accessTokens_.end();
}

OperatorSite::Outcome OperatorSite::codeToken(const Fields& fields) {
    if (auto problem = signedRequestProblem(fields)) return *problem;
    const std::string accessToken = field(fields, "access_token");
    std::lock_guard lock(mutex_);
    if (!knownAccessToken(accessToken)) return Refusal{401, 10007, "invalid access_token"};
    std::string token = randomHex(16);
    // The pair ties the code token to its access token, and sendCode accepts it only together with
    // that one.
    operatorSiteKeepLatest(codeTokens_, {token, accessToken});
    return nlohmann::json{{"res_code", 0}, {"token", token}};
}

OperatorSite::Outcome OperatorSite::sendCode(const Fields& fields) {
    if (auto problem = signedRequestProblem(fields)) return *problem;
    const std::string phone = field(fields, "phone");
    if (!mobileNumber(phone)) return Refusal{400, 10008, "invalid phone"};
    if (field(fields, "url").empty()) return Refusal{400, 10009, "missing url"};
    std::lock_guard lock(mutex_);
    const std::pair<std::string, std::string> issued{field(fields, "token"),
                                                     field(fields, "access_token")};
    auto token = std::find(codeTokens_.begin(), codeTokens_.end(), issued);
    // Both are checked because the lists drop their oldest entries independently: a code token can
    // still be listed after its access token is gone.
    if (!knownAccessToken(issued.second) || token == codeTokens_.end()) {
        return Refusal{401, 10010, "invalid token"};
    }
    // Used up only once every check has passed, so a refusal for a bad phone or missing url leaves
    // the token usable.
    codeTokens_.erase(token);
    const auto& fixed = context_.config.smsCode;
    SentCode sent{phone, fixed.empty() ? randomDigits(6) : fixed, randomHex(12)};
    operatorSiteKeepLatest(sentCodes_, sent);
    // Called with mutex_ held, so rememberCode must not come back into a method of this site that
    // locks.
    context_.changes.rememberCode(sent.identifier, {sent.phone, sent.code});
    return nlohmann::json{{"res_code", 0},
                          {"identifier", sent.identifier},
                          {"create_at", std::to_string(static_cast<long long>(context_.now()))}};
}

// Returns a copy, so the caller can go through it without the lock while requests keep arriving.
std::vector<OperatorSite::Received> OperatorSite::received() const {
    std::lock_guard lock(mutex_);
    return {received_.begin(), received_.end()};
}

std::vector<OperatorSite::SentCode> OperatorSite::sentCodes() const {
    std::lock_guard lock(mutex_);
    return {sentCodes_.begin(), sentCodes_.end()};
}

// Both token lists stay, so a client can carry on with the tokens it holds.
void OperatorSite::clear() {
    std::lock_guard lock(mutex_);
    received_.clear();
    sentCodes_.clear();
}

// No value means the words are not for this site; a wrong operator command gives a failed result
// with the usage. It holds no lock itself, because sentCodes and clear each take it.
std::optional<ControlResult> OperatorSite::command(const std::vector<std::string>& words) {
    if (words.empty() || words[0] != "operator") return std::nullopt;
    if (words.size() == 2 && words[1] == "codes") {
        std::string text;
        for (const auto& sent : sentCodes()) {
            text += sent.phone + " " + sent.code + " " + sent.identifier + "\n";
        }
        return ControlResult{true, text.empty() ? "no code sent\n" : text};
    }
    if (words.size() == 2 && words[1] == "clear") {
        clear();
        return ControlResult{true, "operator requests and codes cleared"};
    }
    return ControlResult{false, "usage: operator codes|clear"};
}

std::string OperatorSite::commandHelp() const {
    return "operator codes       the SMS codes sent (number, code, identifier)\n"
           "operator clear       forget the operator's requests and codes\n";
}

}  // namespace demo
