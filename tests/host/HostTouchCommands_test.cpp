// The host's commands for a finger over time, the device's controls and its surroundings, on a
// page of their own.

#include "host/HostTouchCommands.h"

#include <gtest/gtest.h>

#include "app/framework/KibPageRegistry.h"
#include "host/HostSession.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace host {
namespace {

using Log = std::vector<std::string>;
using platform::control_events::TouchCancel;
using platform::control_events::TouchDown;
using platform::control_events::TouchUpInside;
using platform::control_events::TouchUpOutside;

// Holds an empty titled page inside a navigation controller, to which tests add their own views.
// Controls and gesture recognizers write short words into log, so a test can compare what a
// command set off, and in what order.
class HostTouchCommandsTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = platform::make<platform::ViewController>();
        page->setTitle("练习");
        window = std::make_shared<platform::Window>();
        window->setRootViewController(platform::make<platform::NavigationController>(page));
        window->makeKeyAndVisible();
        session = std::make_unique<HostSession>();
    }
    // Puts the view on the page and hands it back, so that making, adding and naming it fit in one
    // expression.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> view) {
        page->view()->addSubview(view);
        return view;
    }
    // Attaches a recognizer that logs "NAME began" when it begins and "NAME" when it ends. One
    // that goes straight to its end, as a tap does, leaves a single entry; movement in between
    // leaves none.
    template <class R>
    std::shared_ptr<R> recognise(platform::View& view, const std::string& name) {
        auto r = platform::make<R>();
        r->addTarget(&view, [this, name](platform::GestureRecognizer& g) {
            if (g.state() == platform::GestureRecognizerState::Began)
                log.push_back(name + " began");
            if (g.state() == platform::GestureRecognizerState::Ended) log.push_back(name);
        });
        view.addGestureRecognizer(r);
        return r;
    }
    // For commands that should succeed: a refusal fails the test with the reason. Expected
    // refusals call session->execute directly instead.
    HostCommandResult run(const std::string& line) {
        auto result = session->execute(line);
        EXPECT_TRUE(result.ok) << line << ": " << result.message;
        return result;
    }

    std::shared_ptr<platform::ViewController> page;
    std::shared_ptr<platform::Window> window;
    std::unique_ptr<HostSession> session;
    Log log;
};

TEST_F(HostTouchCommandsTest, AFingerHoldsPressesPansAndTapsAPoint) {
    auto talk = add(std::make_shared<platform::Button>(platform::Rect(20, 100, 200, 44)));
    talk->setTitle("按住说话", platform::control_state::Normal);
    // Each touch event of the button gets its own word, so the log tells a release inside from one
    // outside and from a cancelled touch.
    for (auto [event, name] : {std::pair{TouchDown, "down"}, std::pair{TouchUpInside, "send"},
                               std::pair{TouchUpOutside, "drop"}, std::pair{TouchCancel, "stop"}}) {
        talk->addTarget(
            this, [this, name = std::string(name)](platform::Control&) { log.push_back(name); },
            event);
    }
    auto avatar = add(std::make_shared<platform::Label>(platform::Rect(20, 160, 200, 30)));
    avatar->setText("头像");
    avatar->setUserInteractionEnabled(true);
    recognise<platform::LongPressGestureRecognizer>(*avatar, "press");
    // Shares the label with the long press, so the cases below also show that neither sets off the
    // other.
    recognise<platform::TapGestureRecognizer>(*avatar, "double")->setNumberOfTapsRequired(2);
    auto pad = add(std::make_shared<platform::View>(platform::Rect(0, 220, 375, 100)));
    pad->setAccessibilityIdentifier("pad");
    auto pan = recognise<platform::PanGestureRecognizer>(*pad, "pan");
    auto tap = recognise<platform::TapGestureRecognizer>(*pad, "tap");

    // Without a last word the finger lifts inside the button. On the label 0.2 s is too short for
    // a long press and 1 s is enough, while "longpress" needs no time given. "tap @30,240" aims at
    // a point of the screen, not at a view.
    struct Case {
        const char* line;
        Log log;
    } cases[] = {
        {"hold 按住说话 2", {"down", "send"}},
        {"hold 按住说话 0.5 outside", {"down", "drop"}},
        {"hold 按住说话 1 cancel", {"down", "stop"}},
        {"hold 头像 0.2", {}},
        {"hold 头像 1", {"press began", "press"}},
        {"longpress 头像", {"press began", "press"}},
        {"doubletap 头像", {"double"}},
        {"pan #pad 0 80", {"pan began", "pan"}},
        {"tap @30,240", {"tap"}},
    };
    for (const auto& c : cases) {
        // Emptied before each command, so a case sees its own events and not those of the case
        // before.
        log.clear();
        run(c.line);
        EXPECT_EQ(log, c.log) << c.line;
        // The finger must be up again after each command, the cancelled hold included, or the next
        // one would start with a touch still going on.
        EXPECT_FALSE(session->driver().isTouching()) << c.line;
    }
    // The recognizer still holds the movement of its last pan, 0 across and 80 down as the command
    // asked.
    EXPECT_EQ(pan->translationInView(nullptr), platform::Point(0, 80));
    // The pad starts at y 220, so the screen point 30,240 is 30,20 inside it.
    EXPECT_EQ(tap->locationInView(pad.get()), platform::Point(30, 20));

    // A missing or negative time gets the same usage text. The button reacts to touches but has no
    // gesture recognizer, so "longpress" refuses it. "swipe" complains about its form before it
    // looks for the row.
    const std::pair<const char*, const char*> refused[] = {
        {"hold 无此物 1", "nothing shows \"无此物\""},
        {"hold 按住说话", "hold takes TARGET SECONDS [outside|cancel]"},
        {"hold 按住说话 -1", "hold takes TARGET SECONDS [outside|cancel]"},
        {"pan #pad 0", "pan takes TARGET DX DY"},
        {"longpress 按住说话", "no gesture recognizer at \"按住说话\""},
        {"tap @1", "tap @X,Y takes a point of the screen"},
        {"swipe 行 1", "swipe takes ROW delete"},
    };
    for (const auto& [line, message] : refused) {
        const auto result = session->execute(line);
        EXPECT_FALSE(result.ok) << line;
        EXPECT_EQ(result.message, message) << line;
    }
    const std::string help = session->commands().helpText();
    // The newline before and the space after each name make sure that it starts a line of the
    // help, and is not just a word inside another command's description.
    for (const char* name : {"hold ", "longpress ", "doubletap ", "pan ", "swipe ", "delete ",
                             "date ", "toggle ", "net ", "apps ", "page "}) {
        EXPECT_NE(help.find(std::string("\n") + name), std::string::npos) << name;
    }
}

TEST_F(HostTouchCommandsTest, TheDeleteKeyTheDateTheSwitchAndAPageByName) {
    // Fixes the device eight hours ahead of UTC, so the picker's times below do not depend on the
    // machine that runs the test.
    platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600, "Asia/Shanghai"));
    auto field = add(std::make_shared<platform::TextField>(platform::Rect(20, 100, 300, 30)));
    field->setText("abcd");
    auto name = add(std::make_shared<platform::Label>(platform::Rect(15, 150, 150, 31)));
    name->setText("提醒");
    // Sits at the same height as the label, whose text the screen prints beside it and "toggle"
    // finds it by.
    auto toggle = add(std::make_shared<platform::Switch>(platform::Rect(300, 150, 0, 0)));
    auto picker = add(std::make_shared<platform::DatePicker>(platform::Rect(0, 200, 320, 216)));
    picker->setDate(1700000000);  // 2023-11-15 06:13 in Shanghai
    // The page is opened by its registered name; this function gets the new controller with the
    // command's JSON and takes the title from it.
    KibPageRegistry::shared().registerPageClass<platform::ViewController>(
        "KibHostTestViewController", [](platform::ViewController& opened, const auto& arguments) {
            opened.setTitle(KibPageArguments(arguments).at("title").template get<std::string>());
        });

    // The tap gives the field the keyboard, which the delete key needs. Three presses turn "abcd"
    // into "a", a bare "delete" is one press, and a count of 0 is refused.
    run("tap abcd");
    EXPECT_EQ(run("delete 3").message, "deleted");
    EXPECT_EQ(field->text(), "a");
    run("delete");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(session->execute("delete 0").ok);

    EXPECT_NE(session->screen().find("\"提醒\"\n[switch off] 提醒\n"), std::string::npos)
        << session->screen();
    EXPECT_EQ(run("toggle 提醒").message, "switch on");
    EXPECT_TRUE(toggle->isOn());

    // A date alone keeps the time and a time alone keeps the date. The picker starts at 06:13, so
    // the first row moves the day only, the second stays on 2024-02-29 and sets 21:05, and the
    // third sets both.
    const std::pair<const char*, const char*> dates[] = {
        {"date 2024-02-29", "2024-02-29 06:13"},
        {"date 21:05", "2024-02-29 21:05"},
        {"date 2025-01-02 08:30", "2025-01-02 08:30"},
    };
    for (const auto& [line, shown] : dates) {
        EXPECT_EQ(run(line).message, std::string("picked ") + shown) << line;
    }
    EXPECT_EQ(session->execute("date tomorrow").message,
              "date takes yyyy-MM-dd, HH:mm or yyyy-MM-dd HH:mm");

    run("page KibHostTestViewController {\"title\": \"打开的页\"}");
    // The page was pushed on the navigation controller: 练习 is now the way back and the title comes
    // from the JSON.
    EXPECT_NE(session->screen().find("[nav] ‹ 练习 | 打开的页 | \n"), std::string::npos)
        << session->screen();
    EXPECT_EQ(session->execute("page NoSuchViewController").message,
              "no page is registered as NoSuchViewController");
    // [1] is valid JSON but not an object, so it holds no named arguments.
    EXPECT_EQ(session->execute("page KibHostTestViewController [1]").message,
              "page takes a JSON object");
}

TEST_F(HostTouchCommandsTest, TheNetworkGoesOffAndOnAndAddressesHandedOutsideShow) {
    auto& center = platform::NotificationCenter::defaultCenter();
    // Drops earlier posts, so the count below covers this test's commands alone.
    center.clearPosts();
    run("net off");
    EXPECT_FALSE(platform::net::Reachability::shared()->isReachable());
    EXPECT_EQ(session->execute("net off").message, "the network is off already");
    run("net on");
    EXPECT_TRUE(platform::net::Reachability::shared()->isReachableViaWiFi());
    Log changes;
    // Collects the status number each change of the network carried, in the order posted.
    for (const auto& post : center.posts()) {
        if (post.name == platform::net::kReachabilityChangedNotification)
            changes.push_back(std::to_string(static_cast<int>(
                *post.find(platform::net::kReachabilityStatusUserInfoKey)->number())));
    }
    // 0 for going off and 1 for coming back over WiFi. The second "net off" was refused and posted
    // nothing.
    EXPECT_EQ(changes, (Log{"0", "1"}));
    EXPECT_FALSE(session->execute("net maybe").ok);

    auto& app = platform::Application::sharedApplication();
    // Names the URL schemes that count as installed apps: weixin can be opened now, and tel, which
    // is not in the list, cannot.
    run("apps weixin mqq");
    EXPECT_TRUE(app.canOpenURL("weixin://app/open"));
    EXPECT_FALSE(app.canOpenURL("tel:10086"));
    auto call = add(std::make_shared<platform::Button>(platform::Rect(20, 100, 200, 44)));
    call->setTitle("拨打", platform::control_state::Normal);
    call->addTarget(
        this,
        [](platform::Control&) {
            // The address has a query, so the check below can see that the screen shows what
            // stands before the "?" and leaves the rest out.
            platform::Application::sharedApplication().openURL("tel:10086?from=kib&token=x");
        },
        TouchUpInside);
    run("tap 拨打");
    // Kept in a variable because reading the screen uses up the line about the opened address: a
    // second call no longer shows it.
    const std::string screen = session->screen();
    EXPECT_NE(screen.find("\n[opened outside] tel:10086\n"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("token"), std::string::npos) << screen;
    EXPECT_EQ(session->screen().find("[opened outside]"), std::string::npos) << "shown once";
    // Without names the command empties the list, so the weixin address that could be opened above
    // is refused again.
    EXPECT_EQ(run("apps").message, "no other app is installed");
    EXPECT_FALSE(app.canOpenURL("weixin://app/open"));
}

}  // namespace
}  // namespace host
