#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HTTPHeaderList.h"
#include "platform/net/MultipartPart.h"

namespace platform::net {

class CookieStorage;

// Everything a transfer needs, fixed when the operation is sent: the worker reads nothing else.
struct HTTPRequest {
    std::string url;
    std::string method = "GET";
    HTTPHeaderList headers;
    bool hasBody = false;
    std::string body;
    // A multipart form: text fields in order, then the data parts.
    bool multipart = false;
    std::vector<std::pair<std::string, std::string>> formFields;
    std::vector<MultipartPart> parts;
    double timeoutSeconds = 60;
    std::string downloadPath;  // empty: the reply stays in memory
    std::size_t maxBodyBytes = 64u << 20;
    std::size_t maxDownloadBytes = std::size_t{4} << 30;
    // PEM text of the system's trusted certificates and the extra ones; null trusts the system's
    // store alone.
    std::shared_ptr<const std::string> caBundle;
    // Null: the request neither sends nor stores cookies.
    std::shared_ptr<CookieStorage> cookies;
    // False: a redirect answer is handed back as it is instead of being followed.
    bool followsRedirects = true;
    bool reportsUploadProgress = false;
    bool reportsDownloadProgress = false;
};

}  // namespace platform::net
