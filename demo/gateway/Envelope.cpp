/*
 * Builds the JSON envelope around a service's payload, with a header that carries the addressed
 * service, the result code and its text. The caller passes in code, text and clock, and no state
 * is kept between calls.
 */
#include "demo/gateway/Envelope.h"

#include <cmath>

#include "platform/crypto/Crypto.h"

namespace demo {

namespace {

// Targets and app ids are numbers on the wire when they are written in digits.
nlohmann::json numberOrText(const std::string& text) {
    // Eighteen digits always fit a signed 64-bit integer, so the sum below cannot overflow; longer
    // text stays a string.
    if (text.empty() || text.size() > 18) return text;
    long long n = 0;
    for (char c : text) {
        // One character that is not a digit keeps the whole text a string: "42" becomes 42, but
        // "-42" stays "-42".
        if (c < '0' || c > '9') return text;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string gatewayCodeText(long long code) {
    switch (code) {
        case gatewayCode::success:
            return "成功";
        case gatewayCode::wrongApp:
            return "应用标识错误";
        case gatewayCode::wrongSign:
            return "签名错误";
        case gatewayCode::noService:
            return "服务不存在";
        case gatewayCode::badBody:
            return "请求格式错误";
        default:
            return "系统错误";
    }
}

nlohmann::json makeEnvelope(const EnvelopeAddress& address, long long code,
                            const std::string& description, nlohmann::json payload, double now) {
    nlohmann::json destination = {{"source", numberOrText(address.appId)},
                                  {"target", numberOrText(address.target)},
                                  {"service", address.service},
                                  {"version", "1.0"},
                                  {"mode", 0},
                                  {"sync", 1}};
    // The time comes in seconds and leaves as whole milliseconds, rounded down: 1.2345 becomes
    // 1234. The message id is 8 random bytes, so 16 hexadecimal digits.
    nlohmann::json header = {
        {"messageId", platform::crypto::hexLower(platform::crypto::randomBytes(8))},
        {"op_code", 1},
        {"timestamp", static_cast<long long>(std::floor(now * 1000))},
        {"destination", std::move(destination)},
        {"message_code", code},
        {"description", description}};
    // A null payload is still sent, as a "payload" member holding null.
    return {{"header", std::move(header)}, {"body", {{"payload", std::move(payload)}}}};
}

}  // namespace demo
