/*
 * Plays the messenger's side of sharing: it accepts a request, holds it until a code arrives, and
 * hands both to the app's listener. registerApp() must come first, because the app id is both the
 * condition for sending and the scheme of the returning address. answer() does not reach the
 * listener directly; it sends an address through Application, and the response is delivered once
 * that address comes to handleOpenURL().
 */
#include "platform/services/MessengerClient.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"

namespace platform {

namespace {

// One map holds the clients of both kinds, so a reset drops them together.
std::map<MessengerKind, std::unique_ptr<MessengerClient>>& clients() {
    static std::map<MessengerKind, std::unique_ptr<MessengerClient>> made;
    return made;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An address scheme: a letter, then letters, digits, "+", "-" or ".".
bool isScheme(const std::string& text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

// The whole-number value of `key` in the address's query, when there is one.
std::optional<int> queryNumber(const std::string& url, const std::string& key) {
    const auto question = url.find('?');
    if (question == std::string::npos) return std::nullopt;
    std::string_view query(url);
    query.remove_prefix(question + 1);
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // The "=" must follow the key directly: with the key "code", the pair "codes=1" has an "s"
        // there and is passed over.
        if (pair.size() > key.size() && pair.substr(0, key.size()) == key &&
            pair[key.size()] == '=') {
            const std::string_view value = pair.substr(key.size() + 1);
            int number = 0;
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), number);
            // The whole value must be a number that fits an int: "-2" gives -2, while "2x" and an
            // empty value give nothing. The first pair with the key decides; later ones are not
            // tried.
            if (ec == std::errc() && end == value.data() + value.size()) return number;
            return std::nullopt;
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace

MessengerClient& MessengerClient::shared(MessengerKind kind) {
    auto& made = clients();
    auto& client = made[kind];
    if (!client) {
        client = std::make_unique<MessengerClient>(kind);
        SharedInstances::registerReset("MessengerClient.shared", [] { clients().clear(); });
    }
    return *client;
}

MessengerClient& MessengerClient::wechat() {
    return shared(MessengerKind::WeChat);
}

MessengerClient& MessengerClient::corvin() {
    return shared(MessengerKind::Corvin);
}

const char* MessengerClient::name() const {
    return kind_ == MessengerKind::WeChat ? "wechat" : "corvin";
}

bool MessengerClient::registerApp(const std::string& appId) {
    // Recorded before the check, so refused calls show up in calls() too. A refused id leaves an
    // earlier registration in place.
    calls_.push_back("registerApp " + appId);
    if (!isScheme(appId)) return false;
    appId_ = appId;
    return true;
}

std::string MessengerClient::installUrl() const {
    return Settings::shared().string(std::string("messenger.") + name() + ".installUrl");
}

bool MessengerClient::sendReq(const MessengerSendRequest& request) {
    calls_.push_back("sendReq scene=" + std::to_string(request.scene) +
                     (request.bText ? " text" : " url=" + request.message.webpageUrl));
    // The scene is a plain int, so a number outside the enum can arrive; 7, for example, is
    // refused.
    const bool knownScene = request.scene == static_cast<int>(MessengerScene::Session) ||
                            request.scene == static_cast<int>(MessengerScene::Timeline);
    const bool hasContent =
        request.bText ? !request.text.empty() : !request.message.webpageUrl.empty();
    if (appId_.empty() || !installed_ || !knownScene || !hasContent) return false;
    sent_.push_back(request);
    // There is room for one waiting request: a second one sent before the answer takes the first
    // one's place here, while sent_ keeps both.
    waiting_ = request;
    return true;
}

bool MessengerClient::answer(int code) {
    if (!waiting_) return false;
    const std::string url = appId_ + "://response?code=" + std::to_string(code);
    // waiting_ is left set, because handleOpenURL() needs the request for the response and clears
    // it there. True means the address was passed on, not that the app took it.
    Application::sharedApplication().handleOpenURL(url, name());
    return true;
}

bool MessengerClient::handleOpenURL(const std::string& url, MessengerResponseListener* listener) {
    calls_.push_back("handleOpenURL " + url);
    const auto colon = url.find("://");
    if (appId_.empty() || colon == std::string::npos ||
        lowered(url.substr(0, colon)) != lowered(appId_))
        return false;
    const auto code = queryNumber(url, "code");
    // An address with the right scheme is taken even when it has no code or no request waits; the
    // listener is then not called.
    if (code && waiting_) {
        MessengerResponse response{kind_, *code, *waiting_};
        // Cleared before the listener runs, so a request the listener sends from onResponse()
        // stays waiting.
        waiting_.reset();
        if (listener) listener->onResponse(*this, response);
    }
    return true;
}

}  // namespace platform
