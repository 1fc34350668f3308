#pragma once

#include <string>

namespace platform {

namespace net {
struct HTTPError;
}

// Why a web view's load or script failed, in the platform's error domains and codes: URL
// loading ("NSURLErrorDomain": -999 cancelled, -1001 timed out, -1002 unsupported address,
// -1100 no such file, -1102 no permission to read), the older web view's frame loading
// ("WebKitErrorDomain": 102 interrupted by a refused navigation) and the newer one's scripts
// ("WKErrorDomain": 4 the script raised an exception, 5 its result cannot be handed back).
struct WebError {
    std::string domain;
    long code = 0;
    std::string localizedDescription;

    static constexpr const char* kURLDomain = "NSURLErrorDomain";

    static WebError fromHTTP(const net::HTTPError& error);
    static WebError url(long code);
    static WebError frameLoadInterrupted();
    static WebError scriptException(std::string message);
    static WebError scriptResultUnsupported();
};

}  // namespace platform
