/*
 * Feeds command lines to a HostSession and checks the ok flag, the message and the screen text
 * that come back. One fixture launches a sample app, the other puts a single page in a window;
 * both build the session after the interface is up and settle it before the first command.
 * Commands in a test share one session, so each starts from what the one before left on screen.
 * Further tests cover exit, the embedded demo, a camera scanner and a drawer.
 */
#include "host/HostSession.h"

#include <gtest/gtest.h>

#include "demo/core/DemoConfig.h"
#include "demo/mobile/MobileSite.h"
#include "host/EmbeddedDemo.h"
#include "host/support/HostSampleAppDelegate.h"
#include "platform/foundation/Settings.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureDeviceInput.h"
#include "platform/media/CaptureSession.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace host {
namespace {

// One row of a table for play(): the command, whether it should succeed, and what to look for
// afterwards.
struct Step {
    const char* line;
    bool ok;
    // The message, word for word; null: not checked.
    const char* message;
    // A text the screen shows after the step; null: not checked.
    const char* shows;
};

// The sample page launched, on the virtual clock.
class HostSessionTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        delegate = std::make_shared<HostSampleAppDelegate>();
        auto& app = platform::Application::sharedApplication();
        app.setDelegate(delegate);
        // The handler looks session up when the app exits, not now, so it can be set before
        // start() has made the session. An exit before start() would find a null pointer.
        app.setExitHandler([this](int status) { session->requestExit(status); });
        app.launch(nullptr);
    }
    // Kept apart from SetUp so that a test can first start a demo and hand it over; without one,
    // the session has no demo to pass commands to.
    void start(EmbeddedDemo* demo = nullptr) {
        session = std::make_unique<HostSession>(demo);
        session->settle();
    }
    // Runs the steps in order on the one session. A failed expectation does not stop the loop, so
    // later rows still run, but from whatever state the failed one left.
    void play(const std::vector<Step>& steps) {
        for (const auto& step : steps) {
            const auto result = session->execute(step.line);
            EXPECT_EQ(result.ok, step.ok) << step.line << ": " << result.message;
            // The null test has to come first: a null pointer cannot be compared as text.
            if (step.message) EXPECT_EQ(result.message, step.message) << step.line;
            if (step.shows)
                EXPECT_NE(session->screen().find(step.shows), std::string::npos)
                    << step.line << " shows\n"
                    << session->screen();
        }
    }

    std::shared_ptr<platform::ApplicationDelegate> delegate;
    std::unique_ptr<HostSession> session;
};

TEST_F(HostSessionTest, CommandsActOnTheScreenAndSayWhenThereIsNothingToActOn) {
    start();
    // The whole screen is compared, so an extra or missing line fails too. The bar's back and
    // right places are empty on the first page.
    EXPECT_EQ(session->screen(),
              "[status] active\n"
              "[nav]  | 岚桥学苑 | \n"
              "\"A sample page for the host's commands.\"\n"
              "\"The settings name no servers.\"\n"
              "[Open a page not built yet]\n");
    // The second "back" fails because the first has already returned to the root page. After '#',
    // digits look up a numeric tag and other text a name. "open" succeeds although the app
    // answered no: ok says that the command was carried out, the message carries the answer. A
    // note line starting with # succeeds and says nothing.
    play({
        {"tap Open a page not built yet", true, "tapped \"Open a page not built yet\"",
         "\"openedFrom: HostSamplePage\""},
        {"back", true, "went back", "A sample page for the host's commands."},
        {"back", false, "no back button", nullptr},
        {"tap Nothing here", false, "nothing shows \"Nothing here\"", nullptr},
        {"tap", false, "missing TEXT or #TAG", nullptr},
        {"tap #4242", false, "nothing shown has the tag 4242", nullptr},
        {"tap #loginButton", false, "nothing shown is named loginButton", nullptr},
        {"type abc", false, "no text input has the keyboard", nullptr},
        {"pick", false, "missing TITLE", nullptr},
        {"alert 确定", false, "no alert is up", nullptr},
        {"open kib://course/12", true, "the app answered no to kib://course/12", nullptr},
        {"fill username 张三", false, "no web page is on screen", nullptr},
        {"link 首页", false, "no web page is on screen", nullptr},
        {"scan KIB-SIGN-1", false, "no camera is reading codes", nullptr},
        {"scan", false, "missing TEXT", nullptr},
        {"demo help", false, "no embedded demo runs: the settings point elsewhere", nullptr},
        {"dance", false, "unknown command \"dance\"; try \"help\"", nullptr},
        {"# a note", true, "", nullptr},
        {"help", true, nullptr, nullptr},
        {"screen", true, "", "[Open a page not built yet]"},
    });
}

TEST_F(HostSessionTest, TheAppGoesToTheBackgroundAndBackAndTimePasses) {
    start();
    const double before = clock->now();
    // The order matters: a push in the foreground just arrives, while one in the background brings
    // the app to the front, which the status line shows. Broken JSON and a JSON array are both
    // refused. For wait, -1 and 1e9 lie outside 0 to 3600, nan is no usable number, and "2s" has a
    // letter left over.
    play({
        {"background", true, "the app went to the background", "[status] background\n"},
        {"background", false, "the app is in the background already", nullptr},
        {"foreground", true, "the app came to the foreground", "[status] active\n"},
        {"foreground", false, "the app is not in the background", nullptr},
        {"push {\"aps\": {\"alert\": \"新消息\"}}", true, "the push arrived", nullptr},
        {"push {\"aps\": ", false, "push takes a JSON object", nullptr},
        {"push [1]", false, "push takes a JSON object", nullptr},
        {"background", true, nullptr, nullptr},
        {"push {}", true, "the push opened the app", "[status] active\n"},
        {"wait 2.5", true, "waited 2.5 s", nullptr},
        {"wait", false, "wait takes seconds from 0 to 3600", nullptr},
        {"wait -1", false, nullptr, nullptr},
        {"wait 1e9", false, nullptr, nullptr},
        {"wait nan", false, nullptr, nullptr},
        {"wait 2s", false, nullptr, nullptr},
    });
    // A lower bound only, since settling after a command can move the clock further than the wait
    // itself.
    EXPECT_GE(clock->now() - before, 2.5);
}

TEST_F(HostSessionTest, QuitAndTheAppsOwnExitEndTheSession) {
    start();
    EXPECT_TRUE(session->execute("quit").quit);
    // The added command returns done(), which does not ask to quit. The quit flag must therefore
    // come by the other way: Application::exit calls the handler from SetUp, which calls
    // requestExit(3) on the session.
    session->commands().add(
        {"leave", "leave", "the app exits", [](HostSession&, const std::string&) {
             platform::Application::sharedApplication().exit(3);
             return HostCommandResult::done();
         }});
    const auto result = session->execute("leave");
    EXPECT_TRUE(result.quit);
    EXPECT_EQ(session->exitStatus(), 3);
}

TEST_F(HostSessionTest, DemoCommandsReachTheEmbeddedDemoAndItsAddressesTheSettings) {
    auto& settings = platform::Settings::shared();
    settings.set("gateway.appKey", "t3stK3y8");
    settings.set("resource.domain", "testdomain");
    // The same question is asked before and after start(): no at first, then yes, because start()
    // has written the demo's own addresses into the settings.
    ASSERT_FALSE(EmbeddedDemo::settingsPointElsewhere(settings));
    // Read before start() changes the settings.
    auto config = demo::DemoConfig::fromSettings(settings);
    EmbeddedDemo demo(config);
    // start() returns a problem text on failure and nullopt when the demo runs.
    ASSERT_EQ(demo.start(settings), std::nullopt);
    EXPECT_TRUE(EmbeddedDemo::settingsPointElsewhere(settings));
    const std::string gateway = settings.string("gateway.address");
    // rfind from position 0 can match only at the beginning, so this is a prefix test; the port
    // after the colon is left open.
    EXPECT_EQ(gateway.rfind("http://127.0.0.2:", 0), 0u) << gateway;
    // words holds the command's own name as well: "demo greet a b" arrives as three words and
    // answers "hello 3".
    demo.addCommand("greet", "greet                a host command", [](const auto& words) {
        return demo::ControlResult{true, "hello " + std::to_string(words.size())};
    });

    start(&demo);
    play({
        {"demo maintenance on", true, "maintenance on", nullptr},
        {"demo greet a b", true, "hello 3", nullptr},
        {"demo fly", false, "unknown demo command \"fly\"; try \"help\"", nullptr},
        {"demo maintenance maybe", false, "usage: maintenance [on|off]", nullptr},
    });
    // Looks at the server itself, so the command is known to have had its effect and not just a
    // fitting message. The refused "maintenance maybe" after it left the state on.
    EXPECT_TRUE(demo.server().mobileSite().maintenance());
    EXPECT_NE(session->execute("demo addresses").message.find("gateway.address " + gateway),
              std::string::npos);
    // The help lists the built-in commands together with the one added above.
    const auto help = session->execute("demo help");
    EXPECT_NE(help.message.find("maintenance"), std::string::npos);
    EXPECT_NE(help.message.find("a host command"), std::string::npos);
    demo.stop();
}

// A sign-in page: a name field that has the keyboard, a sign-in button (tag 7) that asks first,
// and a help button known by its name.
class SignInPage : public platform::ViewController, public platform::TextFieldDelegate {
  public:
    std::shared_ptr<platform::TextField> name =
        std::make_shared<platform::TextField>(platform::Rect(15, 80, 345, 40));
    std::shared_ptr<platform::Button> signIn =
        std::make_shared<platform::Button>(platform::Rect(15, 130, 345, 44));
    std::shared_ptr<platform::Button> help =
        std::make_shared<platform::Button>(platform::Rect(15, 190, 345, 44));
    std::shared_ptr<platform::Label> status =
        std::make_shared<platform::Label>(platform::Rect(15, 250, 345, 20));
    // Counts presses of the return key, which leave no trace in the field's text.
    int returns = 0;

    void viewDidLoad() override {
        name->setPlaceholder("用户名");
        name->setDelegate(this);
        signIn->setTitle("登录", platform::control_state::Normal);
        signIn->setTag(7);
        signIn->addTarget(this, &SignInPage::signInClicked,
                          platform::control_events::TouchUpInside);
        help->setTitle("帮助", platform::control_state::Normal);
        help->setAccessibilityIdentifier("helpButton");
        help->addTarget(this, &SignInPage::helpClicked, platform::control_events::TouchUpInside);
        for (const auto& v :
             std::vector<std::shared_ptr<platform::View>>{name, signIn, help, status})
            view()->addSubview(v);
    }
    // Gives the field the keyboard once the page is up, so "type" works without a tap first.
    void viewDidAppear(bool) override { name->becomeFirstResponder(); }
    bool textFieldShouldReturn(platform::TextField&) override {
        ++returns;
        return true;
    }
    // Puts the question up and leaves status alone; the text changes only in the handler of 确定.
    // That handler reads the name again when it runs and uses this page, which must outlive the
    // alert.
    void signInClicked() {
        auto ask = platform::AlertController::alertControllerWithTitle(
            "登录", "以 " + name->text() + " 登录?", platform::AlertControllerStyle::Alert);
        ask->addAction(platform::AlertAction::actionWithTitle(
            "取消", platform::AlertActionStyle::Cancel, nullptr));
        ask->addAction(platform::AlertAction::actionWithTitle(
            "确定", platform::AlertActionStyle::Default,
            [this](platform::AlertAction&) { status->setText("signed in " + name->text()); }));
        presentViewController(ask, true, nullptr);
    }
    void helpClicked() { status->setText("help shown"); }
};

// Puts a SignInPage straight into a window, with no app delegate and no launch, for commands that
// need only a page.
class HostSessionOnAPageTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = platform::make<SignInPage>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        session = std::make_unique<HostSession>();
        session->settle();
    }
    // A plain substring search over the screen text; a "\n" at the end of the sought text also
    // pins the end of the line.
    bool shows(const std::string& text) const {
        return session->screen().find(text) != std::string::npos;
    }

    std::shared_ptr<SignInPage> page;
    std::shared_ptr<platform::Window> window;
    std::unique_ptr<HostSession> session;
};

TEST_F(HostSessionOnAPageTest, TypingTappingByTagOrNameAndAnsweringAnAlert) {
    ASSERT_TRUE(shows("<placeholder: 用户名> (focused)\n")) << session->screen();
    // "\n" in a command is the return key, "\\" one backslash.
    EXPECT_TRUE(session->execute("type 张三\\n").ok);
    // The command carries a backslash and an n, which become one press of return: the text stays
    // 张三 and the page counts one return.
    EXPECT_EQ(page->name->text(), "张三");
    EXPECT_EQ(page->returns, 1);
    // The C++ literal holds two backslashes and an x, and the command turns the pair into one. The
    // field still has the keyboard, so the text is added at its end.
    EXPECT_TRUE(session->execute("type \\\\x").ok);
    EXPECT_EQ(page->name->text(), "张三\\x");

    // Found by the accessibility identifier; "#7" below is found by the tag set on the sign-in
    // button.
    EXPECT_TRUE(session->execute("tap #helpButton").ok);
    EXPECT_EQ(page->status->text(), "help shown");
    EXPECT_TRUE(session->execute("tap #7").ok);
    EXPECT_TRUE(shows("[alert] 登录: 以 张三\\x 登录? [取消] [确定]\n")) << session->screen();
    // The alert has no button of that name. It stays up, so the next command can still answer it.
    EXPECT_FALSE(session->execute("alert 好的").ok);
    const auto answered = session->execute("alert 确定");
    EXPECT_TRUE(answered.ok) << answered.message;
    EXPECT_FALSE(shows("[alert]")) << session->screen();
    EXPECT_EQ(page->status->text(), "signed in 张三\\x");
}

// What a scan page runs: the camera into a QR reader on the main queue.
class Scanner : public platform::CaptureMetadataOutputObjectsDelegate {
  public:
    // Builds the chain from camera to input to session to output, with this object as the receiver
    // on the main run loop. A failed ASSERT returns from start() alone, so the calling test would
    // go on with a scanner that is not running.
    void start() {
        std::string error;
        auto input = platform::CaptureDeviceInput::deviceInputWithDevice(
            platform::CaptureDevice::defaultDeviceWithMediaType(platform::MediaTypeVideo), &error);
        ASSERT_TRUE(input) << error;
        session->addInput(input);
        // The output joins the session before the code types are set on it, and the answer of that
        // call is checked.
        session->addOutput(output);
        output->setMetadataObjectsDelegate(this, &platform::RunLoop::main());
        ASSERT_TRUE(output->setMetadataObjectTypes({platform::MetadataObjectTypeQRCode}));
        session->startRunning();
    }
    void captureOutput(
        platform::CaptureMetadataOutput&,
        const std::vector<std::shared_ptr<platform::MetadataMachineReadableCodeObject>>& objects)
        override {
        // Gathers the texts over all calls, so a code delivered twice would show as two entries.
        for (const auto& o : objects) texts.push_back(o->stringValue);
    }
    std::shared_ptr<platform::CaptureSession> session = platform::make<platform::CaptureSession>();
    std::shared_ptr<platform::CaptureMetadataOutput> output =
        std::make_shared<platform::CaptureMetadataOutput>();
    std::vector<std::string> texts;
};

TEST_F(HostSessionTest, AScannedCodeReachesTheRunningScanner) {
    start();
    Scanner scanner;
    scanner.start();
    const auto result = session->execute("scan KibUserId=42");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.message, "the camera saw KibUserId=42");
    // The comparison covers the whole list: the code came once, and had already arrived when
    // execute returned.
    EXPECT_EQ(scanner.texts, std::vector<std::string>{"KibUserId=42"});
    scanner.session->stopRunning();
    // The camera still exists, but with its session stopped nothing reads codes, so the command is
    // refused.
    EXPECT_FALSE(session->execute("scan KibUserId=43").ok);
}

// A page that shows one line of text.
class TextPage : public platform::ViewController {
  public:
    // Keeps the text until viewDidLoad, when the label that shows it is made.
    explicit TextPage(std::string text) : text_(std::move(text)) {}
    void viewDidLoad() override {
        auto label = std::make_shared<platform::Label>(platform::Rect(15, 80, 200, 20));
        label->setText(text_);
        view()->addSubview(label);
    }

  private:
    std::string text_;
};

TEST_F(HostSessionOnAPageTest, TheDrawerOpensOnASideAndCloses) {
    // Asked while the plain sign-in page is still the root, so there is no drawer to find.
    EXPECT_EQ(session->execute("drawer left").message, "no drawer on screen");
    // The pages are the centre, the left side and the right side; the left one is null, so opening
    // it must fail.
    auto drawer = platform::make<platform::DrawerController>(
        platform::make<TextPage>("论坛"), nullptr, platform::make<TextPage>("班级菜单"));
    drawer->setOpenDrawerGestureModeMask(platform::open_drawer_gesture_mode::All);
    drawer->setCloseDrawerGestureModeMask(platform::close_drawer_gesture_mode::All);
    // Replaces the page from SetUp, and the settle after it lets the new one come up before the
    // first command.
    window->setRootViewController(platform::make<platform::NavigationController>(drawer));
    session->settle();
    struct Case {
        const char* line;
        bool ok;
        const char* shows;
    };
    // Each row builds on the one before: the right side opens, cannot open twice, closes, and
    // cannot close twice. The last two rows name a side without a page and a word that is no side.
    const Case steps[] = {
        {"drawer right", true, "\"班级菜单\""}, {"drawer right", false, nullptr},
        {"drawer close", true, "\"论坛\""},     {"drawer close", false, nullptr},
        {"drawer left", false, nullptr},  // it has no left side
        {"drawer up", false, nullptr},
    };
    for (const auto& step : steps) {
        const auto result = session->execute(step.line);
        EXPECT_EQ(result.ok, step.ok) << step.line << ": " << result.message;
        if (step.shows) EXPECT_TRUE(shows(step.shows)) << step.line << "\n" << session->screen();
    }
    // The refused commands at the end must not have left the drawer open or half moved.
    EXPECT_EQ(drawer->openSide(), platform::DrawerSide::None);
}

}  // namespace
}  // namespace host
