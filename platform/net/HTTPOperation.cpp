/*
 * Holds the state of one exchange from setup to result. makeRequest() turns the settings into an
 * HTTPRequest each time the client sends the operation, progress reports arrive while it runs, and
 * finish() stores the reply and calls either the completion or the error handlers. The cancelled
 * and finished flags gate these deliveries, so late reports already posted to the main loop are
 * ignored. Handlers may cancel the operation or release it while they run, which is why delivery
 * works on local handler lists and holds a reference to the operation.
 */
#include "platform/net/HTTPOperation.h"

#include <algorithm>

namespace platform::net {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut short.
bool isValidUTF8(std::string_view text) {
    std::size_t i = 0;
    // Each pass decodes one character. The lead byte gives the number of continuation bytes and
    // the smallest code that needs that length. E2 82 AC starts with code 2, becomes 0x82, then
    // 0x20AC, which is above the minimum of 0x800 and passes.
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra and must lie inside the text. For E2 82
        // alone, 0 + 2 >= 2, so it is rejected before the loop reads past the end.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The bit patterns alone would let these through: C0 80 decodes to 0, below the 0x80
        // minimum, and ED A0 80 decodes to the surrogate 0xD800.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

HTTPOperation::HTTPOperation(std::string url, HTTPParameters parameters, std::string method)
    : url_(std::move(url)), parameters_(std::move(parameters)), method_(std::move(method)) {
    // putsParametersInQuery() compares with uppercase names, so "get" must become "GET" here to
    // have its parameters put in the query.
    std::transform(method_.begin(), method_.end(), method_.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (method_.empty()) method_ = "GET";
}

void HTTPOperation::setCustomBodyEncoder(BodyEncoder encoder, std::string contentType) {
    encoder_ = std::move(encoder);
    encoderContentType_ = std::move(contentType);
}

void HTTPOperation::addData(std::string data, std::string fieldName, std::string contentType,
                            std::string fileName) {
    parts_.push_back(
        {std::move(data), std::move(fieldName), std::move(contentType), std::move(fileName)});
}

void HTTPOperation::addCompletionHandler(CompletionHandler handler) {
    // An empty std::function would throw when called. After a cancel the lists have already been
    // dropped, and a handler stored now could keep the operation alive through its own reference.
    if (handler && !cancelled_) completions_.push_back(std::move(handler));
}

void HTTPOperation::addErrorHandler(ErrorHandler handler) {
    if (handler && !cancelled_) errors_.push_back(std::move(handler));
}

void HTTPOperation::onUploadProgressChanged(ProgressHandler handler) {
    if (handler && !cancelled_) uploadProgress_.push_back(std::move(handler));
}

void HTTPOperation::onDownloadProgressChanged(ProgressHandler handler) {
    if (handler && !cancelled_) downloadProgress_.push_back(std::move(handler));
}

void HTTPOperation::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    dropHandlers();
    // The hook is taken out first and runs last: it removes the operation from the client's list,
    // which may release the last reference, so no member is touched afterwards. A moved-from
    // std::function has no specified content, hence the explicit reset.
    if (auto hook = std::move(cancelHook_)) {
        cancelHook_ = nullptr;
        hook();
    }
}

void HTTPOperation::abandon() {
    cancelled_ = true;
    // Unlike cancel(), the hook is dropped without being called, since the client is being
    // destroyed and shuts its transport down itself.
    cancelHook_ = nullptr;
    dropHandlers();
}

void HTTPOperation::dropHandlers() {
    // Handlers often hold the operation itself; letting them go breaks that cycle.
    completions_.clear();
    errors_.clear();
    uploadProgress_.clear();
    downloadProgress_.clear();
}

std::optional<std::string> HTTPOperation::responseString() const {
    if (!isValidUTF8(response_.body)) return std::nullopt;
    return response_.body;
}

std::optional<nlohmann::json> HTTPOperation::responseJSON() const {
    if (response_.body.empty()) return std::nullopt;
    // The last argument turns exceptions off, so bad input comes back as a discarded value, tested
    // below.
    auto parsed = nlohmann::json::parse(response_.body, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

bool HTTPOperation::putsParametersInQuery() const {
    return method_ == "GET" || method_ == "HEAD" || method_ == "DELETE";
}

// A kept operation is sent again through here, so the settings are copied into the request and
// left intact.
HTTPRequest HTTPOperation::makeRequest() const {
    HTTPRequest request;
    request.url = url_;
    request.method = method_;
    if (putsParametersInQuery()) {
        if (!parameters_.empty()) {
            // Joins the parameters to whatever the address already has: "/a" gains "?", "/a?b=1"
            // gains "&", and "/a?" or "/a?b=1&" gains nothing. The empty check is needed because
            // back() on an empty string is undefined.
            char last = request.url.empty() ? '\0' : request.url.back();
            bool hasQuery = request.url.find('?') != std::string::npos;
            if (!hasQuery) {
                request.url += '?';
            } else if (last != '?' && last != '&') {
                request.url += '&';
            }
            request.url += parameters_.formEncoded();
        }
    } else if (!parts_.empty()) {
        request.multipart = true;
        request.formFields = parameters_.fieldPairs();
        request.parts = parts_;
    } else {
        request.hasBody = true;
        if (encoder_) {
            request.body = encoder_(parameters_);
            request.headers.set("Content-Type", encoderContentType_);
        } else {
            request.body = parameters_.formEncoded();
            request.headers.set("Content-Type", "application/x-www-form-urlencoded");
        }
    }
    // Applied after the defaults, so a "Content-Type" set by the caller replaces the one chosen
    // above.
    for (const auto& [name, value] : headers_.fields()) request.headers.set(name, value);
    request.timeoutSeconds = timeout_;
    request.followsRedirects = followsRedirects_;
    request.downloadPath = downloadPath_;
    request.reportsUploadProgress = !uploadProgress_.empty();
    request.reportsDownloadProgress = !downloadProgress_.empty();
    return request;
}

void HTTPOperation::reportUploadProgress(double fraction) {
    if (cancelled_ || finished_) return;
    auto self = shared_from_this();
    // A copy, because a handler may cancel, which clears the member list, or add another handler,
    // which may reallocate it, and the list is needed again for the next report.
    auto handlers = uploadProgress_;
    for (auto& h : handlers) {
        if (cancelled_) return;
        h(fraction);
    }
}

void HTTPOperation::reportDownloadProgress(double fraction) {
    if (cancelled_ || finished_) return;
    auto self = shared_from_this();
    auto handlers = downloadProgress_;
    for (auto& h : handlers) {
        if (cancelled_) return;
        h(fraction);
    }
}

void HTTPOperation::finish(HTTPResponse response, std::optional<HTTPError> error) {
    if (cancelled_ || finished_) return;
    // Set before any handler runs, so a nested or repeated finish() returns at once. The reply is
    // stored on failure too, letting error handlers read its status and body.
    finished_ = true;
    cancelHook_ = nullptr;
    response_ = std::move(response);
    error_ = std::move(error);
    auto self = shared_from_this();
    if (error_) {
        // Moved to a local list so that a cancel() inside a handler cannot destroy the function
        // being run; the flag then stops the remaining ones.
        auto handlers = std::move(errors_);
        HTTPError e = *error_;
        for (auto& h : handlers) {
            if (cancelled_) break;
            h(self, e);
        }
    } else {
        auto handlers = std::move(completions_);
        for (auto& h : handlers) {
            if (cancelled_) break;
            h(self);
        }
    }
    // Releases the handlers that were not called, such as the completions after an error, along
    // with the progress handlers.
    dropHandlers();
}

}  // namespace platform::net
