/*
 * Exercises two messenger clients that share one type but keep separate state. A send is checked
 * against registration, installation, scene and address, and then waits for its answer. The answer
 * travels as an address opened on the application, whose delegate offers it to both clients; the
 * client that recognises it calls the listener back. The delegate records the source and the
 * response, so the tests can see that the answer reached the right client with its original
 * request.
 */
#include "platform/services/MessengerClient.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"

namespace platform {
namespace {

// What the app's delegate does with an incoming address: offer it to both messengers, with
// itself as the listener.
class ShareDelegate : public ApplicationDelegate, public MessengerResponseListener {
  public:
    bool application_openURL(Application&, const std::string& url,
                             const std::string& source) override {
        sources.push_back(source);
        // Both calls are made before the results are combined, so the second messenger is offered
        // the address even when the first has taken it.
        const bool corvin = MessengerClient::corvin().handleOpenURL(url, this);
        const bool wechat = MessengerClient::wechat().handleOpenURL(url, this);
        return corvin || wechat;
    }
    void onResponse(MessengerClient& client, const MessengerResponse& r) override {
        // Gives entries such as "corvin -3 title". The title comes from the request, which shows
        // that the client paired the answer with what it had sent.
        responses.push_back(std::string(client.name()) + " " + std::to_string(r.code) + " " +
                            r.request.message.title);
    }
    std::vector<std::string> responses;
    std::vector<std::string> sources;
};

class MessengerClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SharedInstances::resetAll();
        // Set after the reset, so that the reset cannot undo it.
        Application::sharedApplication().setDelegate(delegate);
    }
    void TearDown() override {
        SharedInstances::resetAll();
        // The install addresses written by one test must not reach the next.
        Settings::shared().clear();
    }
    static MessengerSendRequest page(std::string title, int scene) {
        MessengerSendRequest request;
        request.message.title = std::move(title);
        request.message.description = "订阅号";
        request.message.thumbData = std::string("\xff\xd8\xff\xd9", 4);
        request.message.webpageUrl = "https://m.example/a/1";
        request.scene = scene;
        return request;
    }
    std::shared_ptr<ShareDelegate> delegate = std::make_shared<ShareDelegate>();
};

TEST_F(MessengerClientTest, SendingNeedsRegistrationInstallationAKnownSceneAndAnAddress) {
    auto& wechat = MessengerClient::wechat();
    // The conditions are met one at a time: this send fails for lack of registration, the later
    // one for lack of installation. An empty id and one with a space do not register.
    EXPECT_FALSE(wechat.sendReq(page("未注册", 0)));
    EXPECT_FALSE(wechat.registerApp(""));
    EXPECT_FALSE(wechat.registerApp("wx 12"));
    ASSERT_TRUE(wechat.registerApp("wx1234"));
    EXPECT_FALSE(wechat.sendReq(page("未安装", 0)));
    wechat.setInstalled(true);
    struct Case {
        int scene;
        std::string url;
        bool sent;
    };
    // Scenes 0 and 1 are sent, 2 and -1 lie outside the range on either side, and an empty address
    // fails even with a good scene. That leaves two sent requests.
    for (const Case& c : {Case{0, "https://m.example", true}, Case{1, "https://m.example", true},
                          Case{2, "https://m.example", false}, Case{-1, "https://m.example", false},
                          Case{0, "", false}}) {
        auto request = page("标题", c.scene);
        request.message.webpageUrl = c.url;
        EXPECT_EQ(wechat.sendReq(request), c.sent) << c.scene << " " << c.url;
    }
    EXPECT_EQ(wechat.sentRequests().size(), 2u);
    // The first call is the send refused before registration, the one with page's own address, so
    // calls logs refused attempts that sentRequests leaves out.
    EXPECT_EQ(wechat.calls().front(), "sendReq scene=0 url=https://m.example/a/1");
    // The other messenger keeps its own state.
    EXPECT_TRUE(MessengerClient::corvin().sentRequests().empty());
    EXPECT_FALSE(MessengerClient::corvin().isAppInstalled());
}

TEST_F(MessengerClientTest, TheAnswerComesBackThroughTheAppsAddressToTheRightClient) {
    auto& wechat = MessengerClient::wechat();
    auto& corvin = MessengerClient::corvin();
    ASSERT_TRUE(wechat.registerApp("wx1234"));
    ASSERT_TRUE(corvin.registerApp("cv5678"));
    wechat.setInstalled(true);
    corvin.setInstalled(true);

    EXPECT_FALSE(corvin.answer(0));  // nothing waits
    ASSERT_TRUE(corvin.sendReq(page("珂文分享", 1)));
    ASSERT_TRUE(wechat.sendReq(page("微信分享", 0)));
    // Both requests are waiting at this point, so each answer has to find its own client.
    EXPECT_TRUE(corvin.answer(-3));
    EXPECT_TRUE(wechat.answer(0));
    EXPECT_EQ(delegate->responses,
              (std::vector<std::string>{"corvin -3 珂文分享", "wechat 0 微信分享"}));
    EXPECT_EQ(delegate->sources, (std::vector<std::string>{"corvin", "wechat"}));
    EXPECT_FALSE(wechat.hasWaitingRequest());

    // Addresses that are not the messenger coming back are left to the app; a return without
    // a readable code is taken but reports nothing.
    for (const std::string url :
         {"kelvokib://passport/x", "wx12345://response?code=0", "https://wx1234/response?code=0"}) {
        // The second address shows that the scheme must match in full, as "wx12345" merely begins
        // with the registered "wx1234". The third has the id as its host, which does not count.
        EXPECT_FALSE(Application::sharedApplication().handleOpenURL(url, "")) << url;
    }
    ASSERT_TRUE(wechat.sendReq(page("再次", 0)));
    // The scheme matches whatever its case. The code "x" is no number, so the request keeps
    // waiting and the responses stay at two.
    EXPECT_TRUE(Application::sharedApplication().handleOpenURL("WX1234://response?code=x", ""));
    EXPECT_TRUE(wechat.hasWaitingRequest());
    EXPECT_EQ(delegate->responses.size(), 2u);
}

TEST_F(MessengerClientTest, InstallAddressesComeFromTheSettings) {
    Settings::shared().set("messenger.wechat.installUrl", "https://store.example/wechat");
    Settings::shared().set("messenger.corvin.installUrl", "https://store.example/corvin");
    EXPECT_EQ(MessengerClient::wechat().installUrl(), "https://store.example/wechat");
    EXPECT_EQ(MessengerClient::corvin().installUrl(), "https://store.example/corvin");
}

}  // namespace
}  // namespace platform
