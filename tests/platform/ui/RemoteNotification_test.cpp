/*
 * Sends remote notifications to the shared application, once in front and once in the background,
 * and compares the order of its delegate calls. From the background, the notification arrives
 * between the foreground and active calls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTest.h"
#include "platform/ui/Application.h"

namespace platform {
namespace {

// Writes each call, and the state the application was in when a notification came.
class PushListener : public ApplicationDelegate {
  public:
    std::vector<std::string> calls;
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
    void application_didReceiveRemoteNotification(Application& app,
                                                  const nlohmann::json& userInfo) override {
        // Read inside the callback because the state moves on: a notification that arrives while
        // inactive leaves the application active by the time receiveRemoteNotification returns.
        const char* state = app.applicationState() == ApplicationState::Active     ? "active"
                            : app.applicationState() == ApplicationState::Inactive ? "inactive"
                                                                                   : "background";
        // A notification without an id is written as "?".
        calls.push_back(std::string("push ") + userInfo.value("id", "?") + " while " + state);
    }
};

class RemoteNotificationTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        app().setDelegate(listener);
        app().launch(nullptr);
        // Launching makes delegate calls of its own, so the list is emptied to leave only what a
        // test causes.
        listener->calls.clear();
    }
    Application& app() { return Application::sharedApplication(); }
    std::shared_ptr<PushListener> listener = std::make_shared<PushListener>();
};

TEST_F(RemoteNotificationTest, InFrontItGoesStraightToTheDelegate) {
    app().receiveRemoteNotification({{"id", "7"}});
    EXPECT_EQ(listener->calls, std::vector<std::string>{"push 7 while active"});
    EXPECT_EQ(app().applicationState(), ApplicationState::Active);
}

TEST_F(RemoteNotificationTest, InTheBackgroundItOpensTheAppAndArrivesWhileInactive) {
    app().enterBackground();
    // Drops whatever going to the background wrote, so the comparison covers the return alone.
    listener->calls.clear();
    app().receiveRemoteNotification({{"id", "8"}});
    EXPECT_EQ(listener->calls,
              (std::vector<std::string>{"foreground", "push 8 while inactive", "active"}));
    EXPECT_EQ(app().applicationState(), ApplicationState::Active);
}

}  // namespace
}  // namespace platform
