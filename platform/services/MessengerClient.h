#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Image;
class MessengerClient;

enum class MessengerKind { WeChat, Corvin };

// Where a message goes: a chat with a friend or the user's timeline (moments).
enum class MessengerScene { Session = 0, Timeline = 1 };

// A web page to share: the address, its title and description, and a thumbnail given either
// as an image or as its encoded bytes.
struct MessengerWebPageMessage {
    std::string title;
    std::string description;
    std::shared_ptr<const Image> thumbImage;
    std::string thumbData;
    std::string webpageUrl;
};

struct MessengerSendRequest {
    // A text-only request carries `text`; otherwise `message`.
    bool bText = false;
    std::string text;
    MessengerWebPageMessage message;
    int scene = static_cast<int>(MessengerScene::Session);
};

// What the messenger reports once the user comes back: 0 sent, −2 cancelled, −3 failed …
struct MessengerResponse {
    MessengerKind kind = MessengerKind::WeChat;
    int code = 0;
    // The request it answers.
    MessengerSendRequest request;
};

// The app's listener for what the messenger hands back through the app's address.
class MessengerResponseListener {
  public:
    virtual ~MessengerResponseListener() = default;
    virtual void onResponse(MessengerClient& client, const MessengerResponse& response) {}
};

// A messenger's share client, a stand-in for the messenger app on the device. The app registers
// its app id; sending needs the registration and the messenger installed, and waits for the
// user's answer. A test or the host answers with a code: the messenger then comes back to the
// app through "<appId>://response?code=<code>", which the app offers to handleOpenURL as it
// offers every incoming address. Every call is recorded.
// The two shared clients are made on first use; SharedInstances::resetAll() drops them.
class MessengerClient {
  public:
    static MessengerClient& wechat();
    static MessengerClient& corvin();
    static MessengerClient& shared(MessengerKind kind);

    explicit MessengerClient(MessengerKind kind) : kind_(kind) {}

    MessengerKind kind() const { return kind_; }
    // "wechat" or "corvin": the settings' key part and the answering app's name.
    const char* name() const;

    // False for an empty app id or one that is no address scheme.
    bool registerApp(const std::string& appId);
    const std::string& appId() const { return appId_; }
    bool isAppInstalled() const { return installed_; }
    // The messenger's install or store page, from the setting "messenger.<name>.installUrl".
    std::string installUrl() const;

    // False (nothing sent) when not registered, not installed, for a scene other than a chat or
    // the timeline, or for a message with no address.
    bool sendReq(const MessengerSendRequest& request);
    // Takes an address that is the messenger coming back to this app (its scheme is the app
    // id); a response in it goes to the listener with the request it answers.
    bool handleOpenURL(const std::string& url, MessengerResponseListener* listener);

    // Test and host hooks.
    void setInstalled(bool installed) { installed_ = installed; }
    const std::vector<MessengerSendRequest>& sentRequests() const { return sent_; }
    // Every call as one line ("registerApp wx123", "sendReq scene=1 …", "handleOpenURL …").
    const std::vector<std::string>& calls() const { return calls_; }
    bool hasWaitingRequest() const { return waiting_.has_value(); }
    // The user finishes in the messenger with this code: it returns to the app through the
    // application's incoming-address handling. False when no request waits.
    bool answer(int code);

  private:
    MessengerKind kind_;
    std::string appId_;
    bool installed_ = false;
    std::optional<MessengerSendRequest> waiting_;
    std::vector<MessengerSendRequest> sent_;
    std::vector<std::string> calls_;
};

}  // namespace platform
