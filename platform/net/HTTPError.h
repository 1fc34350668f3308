#pragma once

#include <string>

namespace platform::net {

// Codes of failures that are not an HTTP error status. They are negative, so they never clash
// with a status, and follow the phone's URL-loading error codes, which pages and web views test
// for (-999 cancelled, -1001 timed out, -1009 offline).
struct HTTPErrorCode {
    static constexpr long Unknown = -1;
    static constexpr long Cancelled = -999;
    static constexpr long BadURL = -1000;
    static constexpr long TimedOut = -1001;
    static constexpr long UnsupportedURL = -1002;
    static constexpr long CannotFindHost = -1003;
    static constexpr long CannotConnectToHost = -1004;
    static constexpr long NetworkConnectionLost = -1005;
    static constexpr long TooManyRedirects = -1007;
    static constexpr long ResourceUnavailable = -1008;
    static constexpr long NotConnectedToInternet = -1009;
    static constexpr long BadServerResponse = -1011;
    static constexpr long DataLengthExceedsMaximum = -1103;
    static constexpr long SecureConnectionFailed = -1200;
    static constexpr long ServerCertificateUntrusted = -1202;
    static constexpr long CannotCreateFile = -3000;
    static constexpr long CannotWriteToFile = -3003;
};

// Why an operation failed: `code` is the HTTP status for an answer with status 400 or more,
// otherwise one of HTTPErrorCode; `curlCode` keeps libcurl's own code (0 when none) for logs.
struct HTTPError {
    enum class Kind { Status, Transport };

    Kind kind = Kind::Transport;
    long code = HTTPErrorCode::Unknown;
    std::string localizedDescription;
    int curlCode = 0;

    static HTTPError status(long httpStatus);
    static HTTPError transport(long code, int curlCode = 0);
    static HTTPError fromCurl(int curlCode);

    bool isStatus() const { return kind == Kind::Status; }
    // Failures that mean "no network" to an operation kept for resending.
    bool isNoNetwork() const;
};

}  // namespace platform::net
