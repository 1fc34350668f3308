#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "account/core/TovraResponseBlock.h"
#include "account/request/TovraMutableRequest.h"

// The account module's URL session: data requests whose answers are read as JSON or JSONP, and
// downloads. Any thread may start one; the module's HTTP client runs it from the main loop and
// every callback runs there. The HTTP status is not consulted: a 4xx or 5xx answer's body is read
// as any other answer.
class TovraNewRequest {
  public:
    using Json = nlohmann::json;
    // The largest answer the module reads; a longer one fails as the transport's error.
    static constexpr std::size_t kMaxAnswerBytes = 4u << 20;
    static constexpr std::int64_t kUnreadableAnswer = -899406;

    static void startRequest(const TovraMutableRequest& request, const std::string& tag,
                             TovraResponseBlock block);
    // Downloads to a temporary file renamed over `path` once complete: an older file there stays
    // until the new one is whole. Calls back with {"result": "0"} or the transport's error, and
    // the empty tag.
    static void downLoadFile(const std::string& url, const std::string& path,
                             const std::string& fakeUUID, TovraResponseBlock block);
    // The gateway request on a raw socket: a GET of the address's path and query (the
    // parameters and the method are not used). While the request started last is still
    // connected, the new one starts kSocketWaitSeconds later on the main loop's clock; the
    // calling thread never waits.
    static constexpr double kSocketWaitSeconds = 2;
    static void requestNetDataWithWWAN(const std::string& url, const TovraParams& params,
                                       bool https, const std::string& httpMethod,
                                       TovraResponseBlock block);

    // The JSONP record for a body starting with "jsonp" or "JSONP", else the body's JSON object
    // or array; nothing for an empty, invalid or non-UTF-8 body.
    static std::optional<Json> readAnswer(const std::string& body);
    // Every byte outside the characters a URL query allows, "%" included, as %XX.
    static std::string escapeForDownload(const std::string& url);
};
