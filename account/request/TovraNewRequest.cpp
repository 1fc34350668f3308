/*
 * Sends the module's requests by two routes. Data requests and downloads are posted to the main
 * loop, where one shared HTTP client runs them, and their bodies are sorted into an answer or an
 * error before the block is called. The gateway request goes instead to a TovSocketRequest, which
 * the global data manager holds so that the next one can see whether it is still connected.
 */
#include "account/request/TovraNewRequest.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraBytes.h"
#include "account/request/TovSocketRequest.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/URL.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPOperation.h"

namespace {

using Json = nlohmann::json;
using platform::net::HTTPOperation;

// The module's own client, made on the main loop when first needed; dropped with the other
// shared instances.
platform::net::HTTPClient& client() {
    // Has no lock of its own, so it may be called only on the main loop, which is why the callers
    // go through onMain. After a reset the next call makes a new client and registers again.
    static std::unique_ptr<platform::net::HTTPClient> instance;
    if (!instance) {
        instance = std::make_unique<platform::net::HTTPClient>();
        instance->setMaxBodyBytes(TovraNewRequest::kMaxAnswerBytes);
        platform::SharedInstances::registerReset("TovraNewRequest", [] { instance.reset(); });
    }
    return *instance;
}

Json responseOf(const HTTPOperation::Ptr& op) {
    return {{"statusCode", op->statusCode()}, {"url", op->responseURL()}};
}

TovraError transportError(const platform::net::HTTPError& error) {
    TovraError out(error.code, error.localizedDescription);
    out.domain = "NSURLErrorDomain";
    return out;
}

void deliverAnswer(const HTTPOperation::Ptr& op, const std::string& tag,
                   const TovraResponseBlock& block) {
    const auto& body = op->responseData();
    // The block gets either the parsed answer with the raw body, or an empty result with
    // kUnreadableAnswer. The status code and final address are passed along in both cases.
    if (auto answer = TovraNewRequest::readAnswer(body)) {
        block(*answer, body, responseOf(op), std::nullopt, tag);
        return;
    }
    block(Json(), "", responseOf(op),
          TovraUtil::createErrorWithCode(TovraNewRequest::kUnreadableAnswer), tag);
}

void onMain(std::function<void()> work) {
    platform::RunLoop::main().post(std::move(work));
}

}  // namespace

std::optional<Json> TovraNewRequest::readAnswer(const std::string& body) {
    if (body.empty()) return std::nullopt;
    if (!TovraBytes::utf8Text(TovraBytes::Bytes(body.begin(), body.end()))) return std::nullopt;
    // Tested before parsing, because a JSONP body is a script call and would be rejected as JSON.
    // The whole body becomes jsonpStr.
    if (body.rfind("jsonp", 0) == 0 || body.rfind("JSONP", 0) == 0)
        return Json{{"jsonpStr", body}, {"msg", "success"}, {"result", "0"}};
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    auto parsed = Json::parse(body, nullptr, false);
    // Bare values such as 5 or "ok" are valid JSON but are not accepted as answers.
    if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_array())) return std::nullopt;
    return parsed;
}

std::string TovraNewRequest::escapeForDownload(const std::string& url) {
    static constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/?";
    std::string out;
    // Works byte by byte, so a character of several UTF-8 bytes gives several escapes: "é" becomes
    // %C3%A9. An address that is already escaped is escaped again, "%20" turning into "%2520", so
    // callers must pass it unescaped.
    for (unsigned char c : url) {
        if (std::isalnum(c) || kAllowed.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
            continue;
        }
        // Room for the percent sign, two hex digits and the closing null.
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        out += escaped;
    }
    return out;
}

void TovraNewRequest::startRequest(const TovraMutableRequest& request, const std::string& tag,
                                   TovraResponseBlock block) {
    // The request is captured by value, so the caller may change or drop its own once this
    // returns.
    onMain([request, tag, block = std::move(block)] {
        auto op = client().operation(request.url, {}, request.method);
        op->setTimeout(request.timeoutSeconds);
        op->setSkipsCookies(true);
        if (request.body) {
            const std::string body = *request.body;
            op->setCustomBodyEncoder([body](const auto&) { return body; },
                                     "application/x-www-form-urlencoded");
        }
        for (const auto& [name, value] : request.headers) op->setHeader(name, value);
        op->addCompletionHandler(
            [tag, block](const HTTPOperation::Ptr& done) { deliverAnswer(done, tag, block); });
        op->addErrorHandler([tag, block](const HTTPOperation::Ptr& failed, const auto& error) {
            // A status error still carries a body. A 404 with a JSON object therefore reaches the
            // block as an answer without an error, and only failures of the transport itself take
            // the line below.
            if (error.isStatus()) return deliverAnswer(failed, tag, block);
            block(Json(), "", responseOf(failed), transportError(error), tag);
        });
        client().enqueue(op);
    });
}

void TovraNewRequest::downLoadFile(const std::string& url, const std::string& path,
                                   const std::string& fakeUUID, TovraResponseBlock block) {
    onMain([url = escapeForDownload(url), path, fakeUUID, block = std::move(block)] {
        auto op = client().operation(url);
        op->setHeader("guid", fakeUUID);
        op->setSkipsCookies(true);
        op->setDownloadPath(path);
        op->addCompletionHandler([block](const HTTPOperation::Ptr&) {
            block(Json{{"result", "0"}}, "", Json(), std::nullopt, "");
        });
        op->addErrorHandler([block](const HTTPOperation::Ptr&, const auto& error) {
            block(Json(), "", Json(), transportError(error), "");
        });
        client().enqueue(op);
    });
}

namespace {

void startSocketRequest(const std::string& url, bool https, TovraResponseBlock block) {
    auto request = TovSocketRequest::make();
    // Registered before it starts, so that a following requestNetDataWithWWAN finds this request
    // as the previous one.
    TovraGlobalDataManager::sharedAppKey()->setSocketRequest1(request);
    request->setBlock(std::move(block));
    const auto parts = platform::URL::parse(url);
    request->setHost(parts ? parts->host() : "");
    request->setPath(parts ? parts->path() : "");
    // Port 0 leaves the choice to the socket request, which takes 443 or 80 depending on the
    // secure flag.
    request->setPort(parts ? parts->port().value_or(0) : 0);
    request->setSECURE_CONNECTION(https);
    const auto mark = url.find('?');
    // The query is cut from the address as given, without the "?", which requestText adds back.
    request->getMobile(mark == std::string::npos ? "" : url.substr(mark + 1));
}

}  // namespace

void TovraNewRequest::requestNetDataWithWWAN(const std::string& url, const TovraParams&, bool https,
                                             const std::string&, TovraResponseBlock block) {
    auto previous = TovraGlobalDataManager::sharedAppKey()->socketRequest1();
    // A request that has not opened a socket yet counts as disconnected and causes no delay.
    if (previous && !previous->isDisConnect()) {
        // The delayed start does not look at the previous request again: it goes ahead after the
        // wait whether or not that one has finished.
        platform::RunLoop::main().postAfter(kSocketWaitSeconds,
                                            [url, https, block = std::move(block)]() mutable {
                                                startSocketRequest(url, https, std::move(block));
                                            });
        return;
    }
    startSocketRequest(url, https, std::move(block));
}
