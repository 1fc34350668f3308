/*
 * Runs one hand-written HTTP GET over a socket and turns the reply into a single callback. The
 * setters fill in the target, getMobile stores the query and opens a connection, and from there
 * the socket's delegate calls drive the work: connected sends the text and asks for a block, and
 * each block is taken as a redirect, a result, or a reason to read once more. A redirect rewrites
 * the target and goes through getMobile again on a new socket. The setters and the delegate calls
 * share their fields under mutex_, and every ending goes through report.
 */
#include "account/request/TovSocketRequest.h"

#include <algorithm>

#include "account/core/NRUtil.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/crypto/TovraBytes.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"

namespace {

using Json = nlohmann::json;
using platform::net::SocketClient;
using platform::net::SocketError;

constexpr const char* kBlankLine = "\r\n\r\n";

// Returns at least one element, which is why callers may take front() even for empty text. A
// closing blank line leaves empty entries: "A\r\n\r\n" gives "A", "" and "".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find("\r\n", from);
        lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return lines;
        from = at + 2;
    }
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::string afterFirstQuestionMark(const std::string& address) {
    const auto at = address.find('?');
    return at == std::string::npos ? "" : address.substr(at + 1);
}

// Keeps the socket's code and message but sets a domain, so a caller can tell a transport failure
// from networkError().
TovraError socketError(const SocketError& error) {
    TovraError out(error.code, error.message);
    out.domain = "GCDAsyncSocketErrorDomain";
    return out;
}

}  // namespace

void TovSocketRequest::setBlock(TovraResponseBlock block) {
    std::lock_guard lock(mutex_);
    block_ = std::move(block);
}

void TovSocketRequest::setHost(std::string host) {
    std::lock_guard lock(mutex_);
    host_ = std::move(host);
}

void TovSocketRequest::setPath(std::string path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
}

void TovSocketRequest::setPort(std::int64_t port) {
    std::lock_guard lock(mutex_);
    port_ = port;
}

void TovSocketRequest::setSECURE_CONNECTION(bool secure) {
    std::lock_guard lock(mutex_);
    secure_ = secure;
}

bool TovSocketRequest::SECURE_CONNECTION() const {
    std::lock_guard lock(mutex_);
    return secure_;
}

bool TovSocketRequest::containsStringMethod(const std::string& needle, const std::string& text) {
    // find would report an empty needle as present at position 0; here an empty needle never
    // matches.
    return !needle.empty() && text.find(needle) != std::string::npos;
}

std::string TovSocketRequest::requestText(const std::string& path, const std::string& query,
                                          const std::string& host) {
    return "GET " + path + "?" + query + " HTTP/1.1" + "\r\nHost: " + host + "\r\n\r\n";
}

TovraError TovSocketRequest::networkError() {
    TovraError error(-1, "网络错误");
    error.userInfo = {{"msg", "网络错误"}, {"resultCode", "-1"}};
    return error;
}

std::optional<std::string> TovSocketRequest::redirectAddress(const std::string& text) {
    const auto lines = linesOf(text);
    const auto& status = lines.front();
    // Only the first line is tested for the status, so a "302" further down in the headers or body
    // does not count as a redirect.
    if (!(startsWith(status, "HTTP") || startsWith(status, "http")) ||
        !containsStringMethod("302", status))
        return std::nullopt;
    for (const auto& line : lines) {
        if (!startsWith(line, "Location: ")) continue;
        // The address is cut from the first "http" in the line. A Location line without one, such
        // as a relative path, is passed over, and the block is then read like any other.
        const auto at = line.find("http");
        if (at != std::string::npos) return line.substr(at);
    }
    return std::nullopt;
}

TovSocketRequest::BlockReading TovSocketRequest::readBlock(const std::string& text) {
    BlockReading reading;
    const auto open = text.find('{');
    const auto close = text.find('}');
    // The object runs from the first "{" to the first "}", so it has to be flat. With no such pair
    // jsonText stays empty.
    if (open != std::string::npos && close != std::string::npos && close > open)
        reading.jsonText = text.substr(open, close - open + 1);
    reading.object = NRUtil::dicFromJsonStr(reading.jsonText);
    if (reading.object && !reading.object->is_object()) reading.object.reset();
    auto marker = text.find("jsonp");
    if (marker == std::string::npos) marker = text.find("JSONP");
    // A JSONP marker takes precedence over the object found above, while jsonText keeps the inner
    // JSON. For a line jsonp({"a":1}) the object's jsonpStr is that whole line up to its line end,
    // and jsonText is {"a":1}.
    if (marker != std::string::npos) {
        const auto end = text.find("\r\n", marker);
        const auto jsonp =
            text.substr(marker, end == std::string::npos ? std::string::npos : end - marker);
        reading.object = Json{{"jsonpStr", jsonp}, {"msg", "success"}, {"result", "0"}};
    }
    return reading;
}

void TovSocketRequest::getMobile(const std::string& query) {
    {
        std::lock_guard lock(mutex_);
        paramStr_ = query;
    }
    startSocket();
}

void TovSocketRequest::startSocket() {
    // shared_from_this needs a shared_ptr owner, which make() guarantees because the constructor
    // is private.
    auto socket = SocketClient::make(shared_from_this());
    std::string host;
    std::int64_t port = 0;
    bool secure = false;
    {
        std::lock_guard lock(mutex_);
        // Stored before connecting, because the delegate calls compare their socket with this one
        // and drop those of any other.
        socket_ = socket;
        host = host_;
        secure = secure_;
        // Port 0 means none was given: 443 with TLS, 80 without.
        port = port_ != 0 ? port_ : (secure ? 443 : 80);
        connectionStart_ = platform::RunLoop::main().now();
    }
    // Each connection gets its own allowance of one extra block.
    index_ = false;
    if (auto failed = socket->connectToHost(host, static_cast<int>(port), kConnectSeconds)) {
        KIB_LOG_ERROR("Unable to connect to due to invalid configuration: " + failed->message);
        report(Json(), "", socketError(*failed));
    }
}

bool TovSocketRequest::isDisConnect() const {
    std::lock_guard lock(mutex_);
    return !socket_ || socket_->isDisconnected();
}

bool TovSocketRequest::isCurrent(const SocketClient& socket) const {
    std::lock_guard lock(mutex_);
    return socket_.get() == &socket;
}

double TovSocketRequest::replySecondsLeft() const {
    std::lock_guard lock(mutex_);
    const double spent = platform::RunLoop::main().now() - connectionStart_;
    // The time is counted from the start of the connection, not from each read. If connecting took
    // 4 seconds the first read gets 6, and a second read begun 3 seconds later gets 3. A redirect
    // starts the count anew.
    return std::max(0.0, kReplySeconds - spent);
}

void TovSocketRequest::socketDidConnectToHost(SocketClient& socket, const std::string&, int) {
    if (!isCurrent(socket)) return;
    std::string text;
    std::string host;
    bool secure = false;
    {
        std::lock_guard lock(mutex_);
        text = requestText(path_, paramStr_, host_);
        host = host_;
        secure = secure_;
    }
    // Queued here rather than after connectToHost: this runs on the socket's own thread as soon
    // as the connection stands, so a handshake queued from the caller's side could land behind
    // the request and send it in the clear.
    if (secure) socket.startTLS({host, true});
    socket.writeData(text, -1, 0);
    socket.readDataToData(kBlankLine, replySecondsLeft(), 0, kMaxBlockBytes);
}

void TovSocketRequest::socketDidReceiveTrust(SocketClient&, const platform::net::SocketTrust& trust,
                                             std::function<void(bool)> completion) {
    completion(trust.evaluate());
}

// Returns true when the block is no usable redirect and the caller should go on reading it.
bool TovSocketRequest::followRedirect(const std::string& text) {
    const auto address = redirectAddress(text);
    if (!address) return true;
    const auto url = platform::URL::parse(*address);
    bool tooMany = false;
    {
        std::lock_guard lock(mutex_);
        // The count is raised before the comparison, so the fifth redirect is still followed and
        // the sixth is refused.
        tooMany = ++redirects_ > kMaxRedirects;
    }
    if (!url || tooMany || !TovraSDKgetDomailListResponseModel::isTrustGetMobileHost(*address)) {
        fail();
        return false;
    }
    std::shared_ptr<SocketClient> previous;
    {
        std::lock_guard lock(mutex_);
        // TLS is only ever switched on here, so a redirect from a secure address to a plain http
        // one still connects with TLS. An address without a port resets port_ to 0, which lets
        // startSocket choose the default.
        if (startsWith(*address, "https") || startsWith(*address, "HTTPS")) secure_ = true;
        previous = socket_;
        host_ = url->host();
        path_ = url->path();
        port_ = url->port().value_or(0);
    }
    // Done outside the lock: mutex_ is not recursive, and the delegate calls take it too.
    if (previous) previous->disconnect();
    getMobile(afterFirstQuestionMark(*address));
    return false;
}

void TovSocketRequest::socketDidReadData(SocketClient& socket, const std::string& data, long) {
    if (!isCurrent(socket)) return;
    const bool utf8 = TovraBytes::utf8Text(TovraBytes::Bytes(data.begin(), data.end())).has_value();
    // A block that is not UTF-8 is treated as empty text: it cannot redirect, gives no object, and
    // uses up one of the two blocks.
    const std::string text = utf8 ? data : std::string();
    if (!text.empty() && !followRedirect(text)) return;
    auto reading = readBlock(text);
    if (reading.object) {
        socket.disconnect();
        index_ = false;
        report(*reading.object, reading.jsonText, std::nullopt);
        return;
    }
    // The first block without an object, usually the HTTP headers, sets the flag and asks for the
    // next one. A second such block on the same connection ends the request.
    if (!index_.exchange(true)) {
        socket.readDataToData(kBlankLine, replySecondsLeft(), 0, kMaxBlockBytes);
        return;
    }
    fail();
}

void TovSocketRequest::socketDidDisconnect(SocketClient& socket,
                                           const std::optional<SocketError>& error) {
    // A disconnect without an error reports nothing, and a socket already replaced by a redirect
    // is ignored.
    if (!error || !isCurrent(socket)) return;
    // A reply that outlasts its time or outgrows a block ends as the request's own failure.
    if (error->code == SocketError::ReadTimeout || error->code == SocketError::ReadMaxedOut)
        return fail();
    report(Json(), "", socketError(*error));
}

void TovSocketRequest::fail() {
    // Reported before disconnecting, so that an error raised by the disconnect cannot take the
    // place of this one.
    report(Json(), "", networkError());
    std::shared_ptr<SocketClient> socket;
    {
        std::lock_guard lock(mutex_);
        socket = socket_;
    }
    if (socket) socket->disconnect();
}

void TovSocketRequest::report(const Json& result, const std::string& data,
                              const std::optional<TovraError>& error) {
    // The first caller wins and the flag is never cleared, so an instance serves one request,
    // redirects included.
    if (reported_.exchange(true)) return;
    TovraResponseBlock block;
    {
        std::lock_guard lock(mutex_);
        block = block_;
    }
    if (!block) return;
    platform::RunLoop::main().post(
        [block, result, data, error] { block(result, data, Json(), error, ""); });
}
