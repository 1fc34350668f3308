#pragma once

#include <string>

#include "platform/net/HTTPHeaderList.h"

namespace platform {

enum class URLRequestCachePolicy {
    UseProtocolCachePolicy = 0,
    ReloadIgnoringLocalCacheData = 1,
    ReturnCacheDataElseLoad = 2,
    ReturnCacheDataDontLoad = 3,
};

// A request a web view loads: the address, method, body, header fields, time-out and cache
// policy. The cache policy is answered by the app's registered response cache
// (WebResponseCache); without one, every load goes to the network.
struct URLRequest {
    std::string URL;
    std::string HTTPMethod = "GET";
    std::string HTTPBody;
    net::HTTPHeaderList allHTTPHeaderFields;
    double timeoutInterval = 60;
    URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::UseProtocolCachePolicy;

    static URLRequest requestWithURL(std::string url) {
        URLRequest request;
        request.URL = std::move(url);
        return request;
    }
    static URLRequest requestWithURL(std::string url, URLRequestCachePolicy policy,
                                     double timeout) {
        URLRequest request = requestWithURL(std::move(url));
        request.cachePolicy = policy;
        request.timeoutInterval = timeout;
        return request;
    }
    void setValue_forHTTPHeaderField(std::string value, std::string field) {
        allHTTPHeaderFields.set(std::move(field), std::move(value));
    }
    void addValue_forHTTPHeaderField(std::string value, std::string field) {
        allHTTPHeaderFields.add(std::move(field), std::move(value));
    }
};

}  // namespace platform
