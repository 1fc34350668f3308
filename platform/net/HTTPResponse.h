#pragma once

#include <string>

#include "platform/net/HTTPHeaderList.h"

namespace platform::net {

// The reply as it arrived: the last answer after any redirects it followed.
struct HTTPResponse {
    long statusCode = 0;
    HTTPHeaderList headers;
    std::string body;  // empty for a download to a file
    std::string url;   // the address that gave this answer
};

}  // namespace platform::net
