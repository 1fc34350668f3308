/*
 * Turns two kinds of failure, an HTTP status and a libcurl code, into HTTPError values carrying a
 * code and a text to show. A libcurl code is first mapped to one of HTTPErrorCode and then takes
 * the same path as failures the client raises itself, so both get their text from one table. A
 * status gets an English phrase built around its number instead. The functions keep no state
 * between calls, and isNoNetwork() later reads the finished value to tell the client whether an
 * operation may wait for the network.
 */
#include "platform/net/HTTPError.h"

#include <curl/curl.h>

#include <array>
#include <utility>

namespace platform::net {

namespace {

// Statuses missing from the table get a general phrase chosen by the 500 boundary: 418 gives
// "client error", 505 gives "server error". The number is not checked to be 400 or more, so that
// is up to the caller.
const char* reasonPhrase(long status) {
    static constexpr std::array<std::pair<long, const char*>, 20> phrases = {{
        {400, "bad request"},
        {401, "unauthorized"},
        {402, "payment required"},
        {403, "forbidden"},
        {404, "not found"},
        {405, "method not allowed"},
        {406, "unacceptable"},
        {408, "request timed out"},
        {409, "conflict"},
        {410, "no longer exists"},
        {411, "length required"},
        {413, "request too large"},
        {414, "requested URL too long"},
        {415, "unsupported media type"},
        {429, "too many requests"},
        {500, "internal server error"},
        {501, "unimplemented"},
        {502, "bad gateway"},
        {503, "service unavailable"},
        {504, "gateway timed out"},
    }};
    for (const auto& [code, text] : phrases) {
        if (code == status) return text;
    }
    return status < 500 ? "client error" : "server error";
}

// The texts the phone shows for these failures with its Chinese settings.
const char* transportDescription(long code) {
    switch (code) {
        case HTTPErrorCode::Cancelled:
            return "已取消";
        case HTTPErrorCode::BadURL:
            return "URL 错误。";
        case HTTPErrorCode::TimedOut:
            return "请求超时。";
        case HTTPErrorCode::UnsupportedURL:
            return "不支持的 URL。";
        case HTTPErrorCode::CannotFindHost:
            return "未能找到使用指定主机名的服务器。";
        case HTTPErrorCode::CannotConnectToHost:
            return "未能连接到服务器。";
        case HTTPErrorCode::NetworkConnectionLost:
            return "网络连接已中断。";
        case HTTPErrorCode::TooManyRedirects:
            return "重定向次数过多。";
        case HTTPErrorCode::NotConnectedToInternet:
            return "似乎已断开与互联网的连接。";
        case HTTPErrorCode::BadServerResponse:
            return "服务器响应无效。";
        case HTTPErrorCode::DataLengthExceedsMaximum:
            return "资源超过了最大大小。";
        case HTTPErrorCode::SecureConnectionFailed:
            return "发生了 SSL 错误，无法建立与该服务器的安全连接。";
        case HTTPErrorCode::ServerCertificateUntrusted:
            return "此服务器的证书无效。";
        case HTTPErrorCode::CannotCreateFile:
            return "无法创建文件。";
        case HTTPErrorCode::CannotWriteToFile:
            return "无法写入文件。";
        // Unknown and ResourceUnavailable have no case of their own and end here, as does a number
        // outside HTTPErrorCode, so the description is never empty.
        default:
            return "发生了未知错误。";
    }
}

// Takes an int because HTTPError.h does not include curl's header; the cast back to CURLcode
// happens here. Several libcurl codes may share one result, so the original is kept in
// HTTPError::curlCode for telling them apart.
long codeForCurl(int curlCode) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_URL_MALFORMAT:
            return HTTPErrorCode::BadURL;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HTTPErrorCode::UnsupportedURL;
        case CURLE_COULDNT_RESOLVE_HOST:
            return HTTPErrorCode::CannotFindHost;
        case CURLE_COULDNT_CONNECT:
            return HTTPErrorCode::CannotConnectToHost;
        case CURLE_OPERATION_TIMEDOUT:
            return HTTPErrorCode::TimedOut;
        // The connection was made and then failed while sending or receiving, or closed with no
        // answer or a short one. Keeping these apart from CURLE_COULDNT_CONNECT matters, because
        // isNoNetwork() accepts that one and not these.
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return HTTPErrorCode::NetworkConnectionLost;
        case CURLE_TOO_MANY_REDIRECTS:
            return HTTPErrorCode::TooManyRedirects;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HTTPErrorCode::BadServerResponse;
        case CURLE_FILESIZE_EXCEEDED:
            return HTTPErrorCode::DataLengthExceedsMaximum;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HTTPErrorCode::ServerCertificateUntrusted;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_USE_SSL_FAILED:
            return HTTPErrorCode::SecureConnectionFailed;
        case CURLE_WRITE_ERROR:
            return HTTPErrorCode::CannotWriteToFile;
        case CURLE_ABORTED_BY_CALLBACK:
            return HTTPErrorCode::Cancelled;
        // CURLE_OK lands here too, so call fromCurl() only once a transfer is known to have
        // failed; fromCurl(0) still yields an error, with code Unknown.
        default:
            return HTTPErrorCode::Unknown;
    }
}

}  // namespace

// The status itself becomes the code, and curlCode stays 0. For 404 the text is "Request failed:
// not found (404)".
HTTPError HTTPError::status(long httpStatus) {
    HTTPError e;
    e.kind = Kind::Status;
    e.code = httpStatus;
    e.localizedDescription = std::string("Request failed: ") + reasonPhrase(httpStatus) + " (" +
                             std::to_string(httpStatus) + ")";
    return e;
}

HTTPError HTTPError::transport(long code, int curlCode) {
    HTTPError e;
    e.kind = Kind::Transport;
    e.code = code;
    e.localizedDescription = transportDescription(code);
    e.curlCode = curlCode;
    return e;
}

// For example, CURLE_OPERATION_TIMEDOUT gives code -1001 with the timeout text, and curlCode still
// holds libcurl's value.
HTTPError HTTPError::fromCurl(int curlCode) {
    return transport(codeForCurl(curlCode), curlCode);
}

// Decides whether a keep-and-resend operation is kept again after a failed transfer. TimedOut and
// NetworkConnectionLost are left out, so those failures go to the error handlers instead of being
// resent. An HTTP status never counts, since it means a server answered.
bool HTTPError::isNoNetwork() const {
    return kind == Kind::Transport &&
           (code == HTTPErrorCode::NotConnectedToInternet ||
            code == HTTPErrorCode::CannotConnectToHost || code == HTTPErrorCode::CannotFindHost);
}

}  // namespace platform::net
