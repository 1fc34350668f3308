/*
 * Builds the error values that web views report. url() is the table of texts for URL-loading
 * codes; fromHTTP() brings a transfer's error into the same domain and borrows a text from that
 * table when the transfer gave none. The other functions return a fixed domain and code.
 */
#include "platform/web/WebError.h"

#include "platform/net/HTTPError.h"

namespace platform {

WebError WebError::fromHTTP(const net::HTTPError& error) {
    // An error that is just an HTTP status is reported as a bad server response; its own code and
    // text are dropped.
    if (error.isStatus()) return url(net::HTTPErrorCode::BadServerResponse);
    WebError out{kURLDomain, error.code, error.localizedDescription};
    if (out.localizedDescription.empty())
        out.localizedDescription = url(error.code).localizedDescription;
    return out;
}

WebError WebError::url(long code) {
    const char* text = "An unknown error occurred.";
    switch (code) {
        case -999:
            text = "cancelled";
            break;
        case -1001:
            text = "The request timed out.";
            break;
        case -1002:
            text = "unsupported URL";
            break;
        case -1007:
            text = "too many HTTP redirects";
            break;
        case -1100:
            text = "The requested URL was not found on this server.";
            break;
        case -1102:
            text = "You do not have permission to access the requested resource.";
            break;
        // A code not listed keeps its number and gets the general text.
        default:
            break;
    }
    return {kURLDomain, code, text};
}

WebError WebError::frameLoadInterrupted() {
    return {"WebKitErrorDomain", 102, "Frame load interrupted"};
}

WebError WebError::scriptException(std::string message) {
    return {"WKErrorDomain", 4, "A JavaScript exception occurred: " + message};
}

WebError WebError::scriptResultUnsupported() {
    return {"WKErrorDomain", 5, "JavaScript execution returned a result of an unsupported type"};
}

}  // namespace platform
