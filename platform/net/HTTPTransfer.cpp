/*
 * Carries one request through its hops on an easy handle. begin checks the address, opens any
 * download file and has setUpHop load the options; libcurl then calls onHeader, onBody and
 * onProgress, which fill response_ or file_ and note in localFailure_ why they stopped a hop.
 * hopDone stores cookies, then lets followRedirect prepare the next hop or ends the transfer
 * through report. url_, method_ and sendsBody_ describe the current hop, so they can differ from
 * request_ after a redirect.
 */
#include "platform/net/HTTPTransfer.h"

#include <algorithm>
#include <cmath>

#include <openssl/ssl.h>

#include "platform/net/CookieStorage.h"
#include "platform/net/SystemTrust.h"
#include "platform/net/URLParts.h"

namespace platform::net {

namespace {

constexpr int kMaxRedirects = 16;
constexpr std::size_t kMaxHeaderBytes = 1u << 20;
constexpr const char* kUserAgent = "kib/1.0";

bool isRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string_view trimLine(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) {
        s.remove_suffix(1);
    }
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::string hostOf(const std::string& url) {
    auto parts = URLParts::parse(url);
    return parts ? parts->host : std::string();
}

}  // namespace

HTTPTransfer::HTTPTransfer(HTTPRequest request, Callbacks callbacks)
    : request_(std::move(request)), callbacks_(std::move(callbacks)) {
    url_ = request_.url;
    method_ = request_.method;
    sendsBody_ = request_.hasBody || request_.multipart;
}

HTTPTransfer::~HTTPTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
    if (mime_) curl_mime_free(mime_);
    if (headerList_) curl_slist_free_all(headerList_);
}

CURL* HTTPTransfer::takeHandle() {
    CURL* easy = easy_;
    // Once this is null the destructor no longer frees the handle, and a late cancel finds no
    // active transfer under it.
    easy_ = nullptr;
    // Reset first: the handle must forget this transfer's header list and form before they go.
    if (easy) curl_easy_reset(easy);
    return easy;
}

bool HTTPTransfer::begin(CURL* easy) {
    easy_ = easy;
    if (!easy_) {
        fail(HTTPError::transport(HTTPErrorCode::Unknown));
        return false;
    }
    // The phone loads absolute http and https addresses only; libcurl would guess a scheme for
    // a bare name ("op15.png") and ask the name server for such a host.
    if (!URLParts::parse(url_)) {
        fail(HTTPError::transport(HTTPErrorCode::UnsupportedURL));
        return false;
    }
    if (!request_.downloadPath.empty()) {
        file_ = std::make_unique<DownloadFile>();
        if (!file_->open(request_.downloadPath)) {
            fail(HTTPError::transport(HTTPErrorCode::CannotCreateFile));
            return false;
        }
    }
    return setUpHop();
}

// Built anew for each hop, and the caller owns the list. Content-Type goes once a redirect has
// dropped the body; a Cookie header set on the request wins over the store.
curl_slist* HTTPTransfer::buildHeaders() const {
    HTTPHeaderList headers = request_.headers;
    if (!sendsBody_) headers.remove("Content-Type");
    if (request_.cookies && !headers.contains("Cookie")) {
        if (auto cookie = request_.cookies->cookieHeaderForURL(url_))
            headers.set("Cookie", *cookie);
    }
    // No "Expect: 100-continue" round trip before a body.
    headers.set("Expect", "");
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers.fields()) {
        // libcurl sends a field without a value only when it is written "Name;", as "Name:" tells
        // it to leave the field out. The list copies the line.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    return list;
}

bool HTTPTransfer::setUpHop() {
    // Clears the last hop's method and body options, and the pointer to headerList_, which is
    // freed below. The first hop's handle comes clean already.
    if (redirects_ > 0) curl_easy_reset(easy_);
    response_ = HTTPResponse{};
    response_.url = url_;
    sink_ = Sink::Undecided;
    localFailure_.reset();
    if (headerList_) curl_slist_free_all(headerList_);
    headerList_ = buildHeaders();

    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (request_.caBundle) {
        curl_blob blob{const_cast<char*>(request_.caBundle->data()), request_.caBundle->size(),
                       CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &HTTPTransfer::addSystemTrust);
    }
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    // At least 1 ms, because libcurl takes 0 as its own default. 2.5 seconds gives 2500 ms here
    // and, rounded up, 3 whole seconds for the stall check below, where 0 would switch the check
    // off.
    long timeoutMs = static_cast<long>(std::max(1.0, request_.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // The timeout counts time without progress, not the whole transfer, so that long
    // downloads are not cut off.
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, static_cast<long>(std::ceil(request_.timeoutSeconds))));
    // The status is not known yet and a download's error page goes to memory, so the larger limit
    // applies: by default 4 GiB against 64 MiB. onBody applies the limit of the sink chosen.
    curl_off_t cap = static_cast<curl_off_t>(
        isDownloading() ? std::max(request_.maxDownloadBytes, request_.maxBodyBytes)
                        : request_.maxBodyBytes);
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, cap);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HTTPTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HTTPTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &HTTPTransfer::onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);

    if (method_ == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else if (!sendsBody_) {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else if (request_.multipart) {
        // The form is built once and kept, because a 307 or 308 hop sends it again. libcurl does
        // not take ownership; the destructor frees it.
        if (!mime_) {
            mime_ = curl_mime_init(easy_);
            for (const auto& [name, value] : request_.formFields) {
                curl_mimepart* part = curl_mime_addpart(mime_);
                curl_mime_name(part, name.c_str());
                curl_mime_data(part, value.data(), value.size());
            }
            for (const auto& p : request_.parts) {
                curl_mimepart* part = curl_mime_addpart(mime_);
                curl_mime_name(part, p.fieldName.c_str());
                curl_mime_data(part, p.data.data(), p.data.size());
                if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
                curl_mime_filename(part, p.fileName.c_str());
            }
        }
        curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
    } else {
        // The explicit size lets the body hold zero bytes. libcurl does not copy the body, so
        // request_.body must stay unchanged while the handle uses it.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request_.body.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    }
    // Other verbs are laid over the request type chosen above: a PUT with a body is set up as a
    // POST, a DELETE without one as a GET.
    if (method_ != "GET" && method_ != "HEAD" && method_ != "POST") {
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }
    return true;
}

// Gets one header line per call, the status line and the closing blank line included. Returning
// less than the given size makes libcurl stop, and hopDone then reports localFailure_.
size_t HTTPTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HTTPTransfer*>(self);
    std::string_view line(data, size * count);
    if (t->response_.headers.byteSize() + line.size() > kMaxHeaderBytes) {
        t->localFailure_ = HTTPError::transport(HTTPErrorCode::BadServerResponse);
        return 0;
    }
    if (line.starts_with("HTTP/")) {
        // A new answer (after "100 Continue" and the like): start its fields afresh.
        t->response_.headers.clear();
        auto space = line.find(' ');
        long status = 0;
        if (space != std::string_view::npos) {
            // Takes at most three digits: "HTTP/1.1 404 Not Found" goes 4, 40, 404.
            for (std::size_t i = space + 1; i < line.size() && i < space + 4; ++i) {
                if (line[i] < '0' || line[i] > '9') break;
                status = status * 10 + (line[i] - '0');
            }
        }
        t->response_.statusCode = status;
        if (t->callbacks_.answerStarted) t->callbacks_.answerStarted();
        return size * count;
    }
    auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        t->response_.headers.add(std::string(trimLine(line.substr(0, colon))),
                                 std::string(trimLine(line.substr(colon + 1))));
    }
    return size * count;
}

bool HTTPTransfer::isRedirectToFollow() const {
    return request_.followsRedirects && isRedirectStatus(response_.statusCode) &&
           response_.headers.contains("Location");
}

// Runs at the first body bytes, when the status and headers are in. A 404 to a download goes to
// memory, so the error page reaches the receiver in the response and not in the file.
void HTTPTransfer::chooseSink() {
    if (isRedirectToFollow()) {
        sink_ = Sink::Discard;
    } else if (isDownloading() && response_.statusCode < 400) {
        sink_ = Sink::File;
    } else {
        sink_ = Sink::Memory;
    }
}

size_t HTTPTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HTTPTransfer*>(self);
    std::size_t n = size * count;
    if (t->sink_ == Sink::Undecided) t->chooseSink();
    switch (t->sink_) {
        case Sink::Discard:
            return n;
        case Sink::File:
            if (t->fileBytes_ + n > t->request_.maxDownloadBytes) {
                t->localFailure_ = HTTPError::transport(HTTPErrorCode::DataLengthExceedsMaximum);
                return 0;
            }
            if (!t->file_->write(std::string_view(data, n))) {
                t->localFailure_ = HTTPError::transport(HTTPErrorCode::CannotWriteToFile);
                return 0;
            }
            t->fileBytes_ += n;
            return n;
        default:
            if (t->response_.body.size() + n > t->request_.maxBodyBytes) {
                t->localFailure_ = HTTPError::transport(HTTPErrorCode::DataLengthExceedsMaximum);
                return 0;
            }
            t->response_.body.append(data, n);
            return n;
    }
}

int HTTPTransfer::onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                             curl_off_t ulNow) {
    auto* t = static_cast<HTTPTransfer*>(self);
    // Reports steps of at least 1 percent, and 1.0 even after a smaller step: after 0.50, 0.505 is
    // passed over, but after 0.995, 1.0 goes out. last starts at -1, so the first call reports,
    // and it is kept across redirects, so a body sent again does not move progress back.
    auto step = [](double fraction, double& last, const std::function<void(double)>& report) {
        fraction = std::clamp(fraction, 0.0, 1.0);
        if (fraction - last >= 0.01 || (fraction == 1.0 && last < 1.0)) {
            last = fraction;
            report(fraction);
        }
    };
    if (t->request_.reportsUploadProgress && t->sendsBody_ && ulTotal > 0) {
        step(static_cast<double>(ulNow) / static_cast<double>(ulTotal), t->lastUpload_,
             t->callbacks_.uploadProgress);
    }
    if (t->request_.reportsDownloadProgress && t->sink_ == Sink::File && dlTotal > 0) {
        step(static_cast<double>(dlNow) / static_cast<double>(dlTotal), t->lastDownload_,
             t->callbacks_.downloadProgress);
    }
    return 0;
}

bool HTTPTransfer::followRedirect() {
    if (redirects_ >= kMaxRedirects) {
        fail(HTTPError::transport(HTTPErrorCode::TooManyRedirects));
        return false;
    }
    auto next = URLParts::resolve(url_, *response_.headers.find("Location"));
    // Nothing is reported here: hopDone sees reported_ still false and delivers the redirect
    // answer itself.
    if (!next) return false;
    ++redirects_;
    long status = response_.statusCode;
    // A POST answered with 302 goes on as a GET without its body, while a PUT answered with 302
    // keeps both. 307 and 308 change nothing, and HEAD stays HEAD.
    if (status == 303 || ((status == 301 || status == 302) && method_ == "POST")) {
        if (method_ != "HEAD") method_ = "GET";
        sendsBody_ = false;
    }
    // Must run before url_ is replaced. The header is removed from request_ itself, so a later hop
    // back to the first host goes without it too.
    if (hostOf(*next) != hostOf(url_)) request_.headers.remove("Authorization");
    url_ = *next;
    if (isDownloading() && !file_->truncate()) {
        fail(HTTPError::transport(HTTPErrorCode::CannotWriteToFile));
        return false;
    }
    fileBytes_ = 0;
    return setUpHop();
}

bool HTTPTransfer::hopDone(CURLcode code) {
    if (code != CURLE_OK) {
        // A callback that stops the hop leaves libcurl with a general write error, so the precise
        // reason noted in localFailure_ comes first.
        fail(localFailure_ ? *localFailure_ : HTTPError::fromCurl(code));
        return false;
    }
    // Stored before the redirect is followed, while url_ is still this hop's address, so that
    // buildHeaders can already send them on the next hop.
    if (request_.cookies) {
        request_.cookies->storeResponseCookies(response_.headers.findAll("Set-Cookie"), url_);
    }
    if (isRedirectToFollow()) {
        if (followRedirect()) return true;
        if (reported_) return false;
    }
    succeed();
    return false;
}

void HTTPTransfer::succeed() {
    if (response_.statusCode >= 400) {
        fail(HTTPError::status(response_.statusCode));
        return;
    }
    if (isDownloading() && !file_->finishWriting()) {
        fail(HTTPError::transport(HTTPErrorCode::CannotWriteToFile));
        return;
    }
    // The total may have been unknown or the last step never reported, so 1.0 is sent here, before
    // finished.
    if (request_.reportsUploadProgress && sendsBody_ && lastUpload_ < 1.0) {
        callbacks_.uploadProgress(1.0);
    }
    if (request_.reportsDownloadProgress && lastDownload_ < 1.0) callbacks_.downloadProgress(1.0);
    report(std::nullopt, false);
}

// Dropping the file first means finished gets none. response_ still goes along, so the receiver
// can read the status and body of an error answer.
void HTTPTransfer::fail(HTTPError error) {
    file_.reset();
    report(std::move(error), false);
}

void HTTPTransfer::abort() {
    file_.reset();
    report(std::nullopt, true);
}

void HTTPTransfer::report(std::optional<HTTPError> error, bool cancelled) {
    if (reported_) return;
    // Set before the callback, so a call to report from inside it does nothing. response_ and
    // file_ are moved out below and must not be read afterwards.
    reported_ = true;
    if (callbacks_.finished) {
        callbacks_.finished(std::move(response_), std::move(error), cancelled, std::move(file_));
    }
}

// The store still belongs to the SSL context, so it is not freed here.
CURLcode HTTPTransfer::addSystemTrust(CURL*, void* context, void*) {
    SystemTrust::shared().addTo(SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context)));
    return CURLE_OK;
}

}  // namespace platform::net
