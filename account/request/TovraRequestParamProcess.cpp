/*
 * Turns a list of parameters into a finished request in two steps: the pairs become the fields to
 * send (plain, encrypted, or signed for the gateway), and the fields then go into the query.
 * requestNetData also writes them into a multipart body for a POST. App key, secret and server
 * version are read from the shared global data while a request is built, so nothing is kept
 * between calls. Each builder ends in baseRequest, which adds the method and the time-out.
 */
#include "account/request/TovraRequestParamProcess.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraAESCrypt.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/crypto/TovraEncryptorRSA.h"
#include "account/crypto/TovraEncryptorXXTEA.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using Process = TovraRequestParamProcess;

// The buffer holds "%", two hex digits and the closing zero, which is enough only because an
// unsigned char never exceeds FF. A signed byte above 7F would be widened to a negative int and
// print more digits. A blank (32) gives "%20".
std::string percent(unsigned char c) {
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", c);
    return escaped;
}

// std::isalnum is defined only for values an unsigned char can hold, hence the parameter type. Its
// answer follows the C locale; in the default one only ASCII letters and digits pass.
bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// "%" counts as legal so that text escaped earlier passes through: "%20" stays "%20" instead of
// turning into "%2520".
bool isLegalInURL(unsigned char c) {
    static constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=%";
    return isUnreserved(c) || kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

// Compares without regard to case, so "post" counts as well. Only the copy is changed; the request
// keeps the method as the caller wrote it.
bool isPost(const std::string& method) {
    std::string upper = method;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "POST";
}

TovraMutableRequest baseRequest(std::string url, const std::string& method) {
    TovraMutableRequest request;
    request.url = std::move(url);
    request.method = method;
    request.timeoutSeconds = Process::timeoutInterval();
    return request;
}

// Without encryption the caller's pairs come back as they are, with "pic" still among them and no
// signature added. serializeURL and getBodyData therefore each have to skip "pic" themselves.
TovraParams moduleFields(const TovraParams& params, bool encrypt) {
    if (!encrypt) return params;
    auto data = TovraGlobalDataManager::sharedAppKey();
    return Process::handleRequestParams(params, data->appKey(), data->appSecret());
}

}  // namespace

// Meant for a single key or value, not a whole address, because separators are escaped too: "a
// b&c" becomes "a%20b%26c". "%" is escaped as well, so text must not be encoded before it comes
// here. A multi-byte character yields one escape per byte.
std::string TovraRequestParamProcess::queryEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) out += isUnreserved(c) ? std::string(1, c) : percent(c);
    return out;
}

// Running it twice changes nothing more, since an escape consists of "%" and hex digits, which all
// count as legal.
std::string TovraRequestParamProcess::escapeIllegal(const std::string& url) {
    std::string out;
    for (unsigned char c : url) out += isLegalInURL(c) ? std::string(1, c) : percent(c);
    return out;
}

std::string TovraRequestParamProcess::pairString(const TovraParams& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        if (key == kPicKey) continue;
        // Tests the output rather than the position in the list, so a skipped "pic" leaves no
        // stray "&": a=1, pic, b=2 gives "a=1&b=2".
        if (!out.empty()) out += '&';
        out += key + "=" + value;
    }
    return out;
}

TovraParams TovraRequestParamProcess::handleRequestParams(const TovraParams& params,
                                                          const std::string& appKey,
                                                          const std::string& secret) {
    // Read once, so that the version that is signed and the version that is sent are the same.
    const auto serverVersion = TovraGlobalDataManager::sharedAppKey()->serverVersion();
    const auto paras = TovraEncryptorXXTEA::XXTEAEncryptStr(pairString(params), secret);
    // The signature covers the encrypted text, not the readable pairs, and joins the values
    // without separators. Their order is part of the result: changing it, or signing a value other
    // than the one sent below, gives a signature that no longer fits the fields.
    const auto sign =
        TovraUtil::hmacSha1WithKey(secret, appKey + kClientType + kFormat + serverVersion + paras);
    TovraParams fields;
    if (!appKey.empty()) fields.emplace_back("appId", appKey);
    fields.emplace_back("paras", paras);
    fields.emplace_back("sign", sign);
    fields.emplace_back("clientType", kClientType);
    fields.emplace_back("format", kFormat);
    fields.emplace_back("version", serverVersion);
    return fields;
}

TovraParams TovraRequestParamProcess::gatewayHandleRequestParams(const TovraParams& params,
                                                                 const std::string& appKey,
                                                                 const std::string& secret,
                                                                 bool encrypt) {
    TovraParams copy;
    for (const auto& pair : params) {
        // The picture is dropped before anything else, so in this form it is neither encrypted,
        // signed nor sent.
        if (pair.first != kPicKey) copy.push_back(pair);
    }
    if (encrypt) {
        // Each call draws a new key. The text is encrypted with AES under that key, and the key
        // itself travels encrypted with the RSA public key, so reading the text takes the matching
        // private key.
        const auto oneTimeKey = TovraUtil::getRandomUUIDShort();
        const auto text = pairString(copy);
        auto sealedKey =
            TovraEncryptorRSA::encryptString(oneTimeKey, TovraCryptoBridge::requestKeyPublicKey());
        auto sealedText = TovraAESCrypt::encrypt(text, oneTimeKey);
        // Replaces the caller's pairs instead of adding to them, so their names and values no
        // longer appear in the query.
        copy = {{"paramKey", sealedKey.value_or("")}, {"paramStr", sealedText.value_or("")}};
    }
    const auto serverVersion = TovraGlobalDataManager::sharedAppKey()->serverVersion();
    // Overwrites a pair of the same name in place, or appends a new one. A caller's own "version"
    // or "format" thus gives way to the module's value instead of being sent twice.
    auto put = [&copy](const std::string& key, const std::string& value) {
        for (auto& pair : copy) {
            if (pair.first == key) {
                pair.second = value;
                return;
            }
        }
        copy.emplace_back(key, value);
    };
    // These four go in before the signature is computed, so it covers them too.
    put("clientId", appKey);
    put("clientType", kClientType);
    put("format", kFormat);
    put("version", serverVersion);
    std::vector<std::string> keys;
    for (const auto& pair : copy) keys.push_back(pair.first);
    std::string signedText;
    // Only the values are joined, in the order of their keys. With app key "k1", server version
    // "2" and the plain pair uid=7 the order is clientId, clientType, format, uid, version, and
    // the text is "k130300json72".
    for (const auto& key : arraySort(keys)) signedText += tovraParam(copy, key).value_or("");
    put("sign", TovraUtil::hmacSha1WithKey(secret, signedText));
    return copy;
}

std::vector<std::string> TovraRequestParamProcess::arraySort(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string TovraRequestParamProcess::serializeURL(const std::string& url,
                                                   const TovraParams& params,
                                                   const std::string& /*method*/) {
    // An address that already has a query is continued: "/a?x=1" with b=2 gives "/a?x=1&b=2",
    // while "/a" gives "/a?b=2". Without any pairs the joiner still ends the address.
    const char* joiner = url.find('?') != std::string::npos ? "&" : "?";
    std::string pairs;
    for (const auto& [key, value] : params) {
        if (key == kPicKey) continue;
        if (!pairs.empty()) pairs += '&';
        pairs += queryEncode(key) + "=" + queryEncode(value);
    }
    return url + joiner + pairs;
}

TovraParams TovraRequestParamProcess::getRequestPicDataParams(const TovraParams& params) {
    if (auto pic = tovraParam(params, kPicKey)) return {{kPicKey, *pic}};
    return {};
}

std::string TovraRequestParamProcess::getBodyData(const TovraParams& fields,
                                                  const TovraParams& picture) {
    const std::string opening = std::string("--") + kBoundary + "\r\n";
    std::string body;
    for (const auto& [name, value] : fields) {
        // Unencrypted fields still hold "pic"; without this check the image would be sent a second
        // time as a text part.
        if (name == kPicKey) continue;
        body += opening;
        body += "Content-Type: text/plain\r\n";
        body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    for (const auto& [name, bytes] : picture) {
        body += opening;
        body += "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"pic\"\r\n";
        body += "Content-Type: image/jpeg \r\n";
        body += "Content-Transfer-Encoding: binary \r\n\r\n";
        // No line end is added here, because the one that leads the closing delimiter ends the
        // picture. This relies on there being at most one picture, as getRequestPicDataParams
        // ensures.
        body += bytes;
    }
    body += std::string("\r\n--") + kBoundary + "--\r\n";
    return body;
}

// Needs the finished body, since the length is its size in bytes. The boundary must be the one
// getBodyData wrote between the parts.
void TovraRequestParamProcess::setRequest(TovraMutableRequest& request, const std::string& body) {
    request.setValue(std::string("multipart/form-data; boundary=") + kBoundary, "Content-Type");
    request.setValue(std::to_string(body.size()), "Content-Length");
}

double TovraRequestParamProcess::timeoutInterval() {
    const auto seconds = platform::UserDefaults::standard().integerForKey(kTimeIntervalKey);
    // A negative setting falls back to the default just as 0 does: 15 gives 15.0, -3 gives 6.
    return seconds > 0 ? static_cast<double>(seconds) : kDefaultTimeout;
}

TovraMutableRequest TovraRequestParamProcess::requestNetData(const std::string& url,
                                                             const TovraParams& params,
                                                             bool encrypt,
                                                             const std::string& method) {
    const auto fields = moduleFields(params, encrypt);
    auto request = baseRequest(serializeURL(url, fields, method), method);
    if (!isPost(method)) return request;
    // Taken from the caller's parameters, not from the fields: the encrypted fields no longer
    // contain "pic".
    const auto picture = getRequestPicDataParams(params);
    request.body = getBodyData(fields, picture);
    if (!picture.empty()) setRequest(request, *request.body);
    return request;
}

TovraMutableRequest TovraRequestParamProcess::requestNetDataWithPostButNoBody(
    const std::string& url, const TovraParams& params, bool encrypt, const std::string& method) {
    return baseRequest(serializeURL(url, moduleFields(params, encrypt), method), method);
}

TovraMutableRequest TovraRequestParamProcess::gatewayRequestNetData(const std::string& url,
                                                                    const TovraParams& params,
                                                                    bool encrypt,
                                                                    const std::string& method) {
    auto data = TovraGlobalDataManager::sharedAppKey();
    const auto fields =
        gatewayHandleRequestParams(params, data->appKey(), data->appSecret(), encrypt);
    // The pairs are already percent-encoded and pass through unchanged, so this step affects only
    // the address the caller gave.
    return baseRequest(escapeIllegal(serializeURL(url, fields, method)), method);
}

TovraMutableRequest TovraRequestParamProcess::gatewayRequestNetDataInCpp(
    const std::string& url, const std::string& paramString, bool /*encrypt*/,
    const std::string& method) {
    // The text is not split into pairs, so "&", "=" and "#" in it keep their meaning in the
    // address. Values that contain them must be encoded by the caller beforehand.
    return baseRequest(escapeIllegal(url + "?" + paramString), method);
}
