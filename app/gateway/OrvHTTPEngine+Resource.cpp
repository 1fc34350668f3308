/*
 * Builds addresses for scaled images and moves files to and from plain addresses, outside the
 * signed gateway calls. An image address carries an encrypted token made of user, expiry and
 * resource id; a width and height are first reduced to one of a few widths. Downloads and uploads
 * take a request from plainOperation, finish setting it up and only then enqueue it. An upload's
 * answer is read from its raw text, because the file record may arrive as plain JSON, as JSON
 * inside a string, or with stray backslashes.
 */
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/gateway/OrvHTTPEngine.h"
#include "app/session/cipher/NSString_JixCryptor.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HTTPClient.h"
#include "platform/ui/ProgressView.h"

using platform::net::HTTPParameters;

namespace {

// A bucket edge as a whole number, truncated toward zero and kept within int.
int wholeEdge(double value) {
    // Written as a negated comparison so that NaN, which fails every ordering test, also gives 0.
    if (!(value > 0)) return 0;
    // Converting a double beyond int's range is undefined behaviour, so large and infinite values
    // stop at the maximum before the cast.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

// An absent text becomes JSON null, so the field stays in the form and differs from one holding an
// empty text.
nlohmann::json textOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json();
}

}  // namespace

std::string OrvHTTPEngine::defaultResourceDomain() {
    return platform::Settings::shared().string("resource.domain");
}

std::optional<std::string> OrvHTTPEngine::imageUrlWithResourceId(const std::string& resourceId,
                                                                 const std::string& resolution,
                                                                 const std::string& baseUrl,
                                                                 const Text& domain) {
    // One value serves as the token's key, as a path segment and as the domain parameter, so all
    // three change together.
    const std::string words = domain.value_or(defaultResourceDomain());
    const std::string user = userId_.value_or("");
    // The clock is cut to whole seconds before scaling: 12.9 seconds counts as 12000 milliseconds,
    // to which the lifetime is added.
    const auto seconds = static_cast<long long>(std::floor(platform::RunLoop::main().now()));
    const long long expiry = seconds * 1000 + kImageLifetimeMillis;
    // The token's plain text is user@expiry@resourceId. As the expiry comes from the current time,
    // asking again in a later second gives another address for the same image, so the address is
    // no stable cache key.
    auto token = NSString_JixCryptor::encryptUsingBlowfishWithKey(
        user + "@" + std::to_string(expiry) + "@" + resourceId, words, 0);
    // Without a token there is no address at all, rather than one lacking that segment.
    if (!token) return std::nullopt;
    return baseUrl + "/img/" + words + "/" + user + "/" + *token +
           "?query_str?&resource_id=" + resourceId +
           "&uri_type=img&resource_type=image&domain=" + words +
           "&convert_type=resolution&user_id=" + user + "&resolution=" + resolution;
}

std::optional<std::string> OrvHTTPEngine::resolutionBucket(double width, double height) {
    // The negated tests turn away NaN as well as negative sizes; zero passes.
    if (!(width >= 0) || !(height >= 0)) {
        KIB_LOG_INFO("切图宽高不能小于0");
        return std::nullopt;
    }
    // Width decides first: below 300 the bucket is 100 whatever the height; from 300 on, the
    // height picks 300 or 600. The height then keeps the proportion, cut to a whole number: 200 by
    // 150 gives 100x75, 400 by 500 gives 300x375, and 800 by 600 gives 600x450.
    const int bucketWidth = width < 300 ? 100 : (height < 600 ? 300 : 600);
    // A zero width has no proportion to keep: its height is 0.
    const int bucketHeight = width > 0 ? wholeEdge(bucketWidth * height / width) : 0;
    // The longest text is a three-digit width, the x and a ten-digit height, well within the
    // buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%ix%i", bucketWidth, bucketHeight);
    return std::string(text);
}

std::optional<std::string> OrvHTTPEngine::imageUrlWithResourceId(const std::string& resourceId,
                                                                 double width, double height,
                                                                 const std::string& baseUrl,
                                                                 const Text& domain) {
    auto resolution = resolutionBucket(width, height);
    if (!resolution) return std::nullopt;
    return imageUrlWithResourceId(resourceId, *resolution, baseUrl, domain);
}

void OrvHTTPEngine::watchProgress(OrvHTTPRequest& request, const ProgressViewPtr& view,
                                  bool upload) {
    if (!view) return;
    // The handler holds the view weakly, so a running transfer does not keep a closed view alive;
    // later progress is then dropped.
    std::weak_ptr<platform::ProgressView> weak = view;
    auto show = [weak](double fraction) {
        if (auto shown = weak.lock()) shown->setProgress(static_cast<float>(fraction));
    };
    if (upload) {
        request.onUploadProgressChanged(std::move(show));
    } else {
        request.onDownloadProgressChanged(std::move(show));
    }
}

OrvHTTPEngine::Request OrvHTTPEngine::downloadFileFromUrl(const std::string& url,
                                                          const std::string& path,
                                                          const ProgressViewPtr& progressView,
                                                          PlainCompletionBlock completion,
                                                          ErrorBlock error) {
    auto request =
        plainOperation(url, std::nullopt, "GET", std::move(completion), std::move(error));
    // Path and progress handler are set before enqueue, so the transfer cannot start without them.
    request->setDownloadPath(path);
    watchProgress(*request, progressView, false);
    networkEngine_->enqueue(request);
    return request;
}

OrvHTTPEngine::Request OrvHTTPEngine::uploadFileToUrl(
    const std::string& url, std::string data, const std::string& fileName, const Text& resourceType,
    const ProgressViewPtr& progressView, const Text& appId, const Text& domain, const Text& userId,
    UploadCompletionBlock completion, ErrorBlock error) {
    HTTPParameters fields{{"app_id", textOrNull(appId)},
                          {"domain", textOrNull(domain)},
                          {"creator", textOrNull(userId)},
                          {"resource_type", textOrNull(resourceType)}};
    // Stays empty when the caller gave no completion, and plainOperation then adds no handler.
    PlainCompletionBlock answered;
    if (completion) {
        answered = [completion = std::move(completion)](const Request& done,
                                                        const nlohmann::json&) {
            // The already parsed reply is ignored in favour of the raw text, which the fallback
            // readings need. The completion also runs when no record is found, with an absent one,
            // so callers must check it.
            completion(done, fileRecordFromUploadAnswer(done->responseData()));
        };
    }
    auto request = plainOperation(url, fields, "POST", std::move(answered), std::move(error));
    request->addData(std::move(data), "myfile", "application/octet-stream", fileName);
    request->setKeepAndResend(true);
    watchProgress(*request, progressView, true);
    networkEngine_->enqueue(request);
    return request;
}

OrvHTTPEngine::Request OrvHTTPEngine::uploadFileToUrl(const std::string& url, std::string data,
                                                      const std::string& fileName,
                                                      const ProgressViewPtr& progressView,
                                                      const Text& resourceType,
                                                      UploadCompletionBlock completion,
                                                      ErrorBlock error) {
    // Fills in the engine's own app id and user and the default domain. Resource type and progress
    // view stand in the opposite order in the two overloads.
    return uploadFileToUrl(url, std::move(data), fileName, resourceType, progressView, appId_,
                           defaultResourceDomain(), userId_, std::move(completion),
                           std::move(error));
}

namespace {

// The proxy sends the object as a JSON string literal; its content is the object's text.
std::optional<nlohmann::json> literalReading(std::string_view answer) {
    auto document = platform::JsonText::parse(answer);
    // A string is parsed once more: "{\"files\":[1]}" with its outer quotes first gives the text
    // {"files":[1]}, then the object. Any other valid document is returned as it is. If the inner
    // text does not parse, the result is absent and the caller tries the next reading.
    if (document && document->is_string()) {
        return platform::JsonText::parse(document->get_ref<const std::string&>());
    }
    return document;
}

// Some proxies leave the outer quotes off (`{\"files\":[…]}`): every backslash goes, then one
// leading and one trailing quote. A name holding a quote or a backslash does not survive this.
std::optional<nlohmann::json> unescapedReading(std::string_view answer) {
    std::string text;
    for (char c : answer) {
        if (c != '\\') text += c;
    }
    // A lone quote is left alone; from two characters on, each end is trimmed separately, so a
    // quote at just one end goes too.
    if (text.size() > 1) {
        if (text.front() == '"') text.erase(0, 1);
        if (!text.empty() && text.back() == '"') text.pop_back();
    }
    return platform::JsonText::parse(text);
}

}  // namespace

std::optional<nlohmann::json> OrvHTTPEngine::fileRecordFromUploadAnswer(std::string_view answer) {
    auto document = literalReading(answer);
    // The lossy reading runs only when the strict one fails, so names with escapes survive in a
    // well-formed answer. A document that parses but has no files is not read a second time.
    if (!document) document = unescapedReading(answer);
    if (!document) return std::nullopt;
    const nlohmann::json* files = platform::Json::member(*document, "files");
    if (!files || !files->is_array() || files->empty()) return std::nullopt;
    // Only the first record is returned, as a copy that outlives the parsed document.
    return files->front();
}
