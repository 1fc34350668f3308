/*
 * Opens addresses through the application's own entry point and compares what the app then shows,
 * stores, sends and logs with expected values. The table-driven tests hand their rows to one
 * checker, which relaunches the app for each row, optionally brings up the shell, opens the
 * address and compares the outcome field by field. The remaining tests walk longer paths, where
 * the page's content, a certification step or a messenger's reply matters. The root page and the
 * log position are noted after setup and before the open, so only the link's own effects count.
 */
#include <string>
#include <vector>

#include "app/session/links/LinksFixture.h"
#include "platform/services/MessengerClient.h"

namespace links::test {
namespace {

// Finds format complaints of whatever wording around it; the checker also spells the same words
// out in the full line it expects, so the two must change together.
constexpr const char* kFormatLog = "Format wrong";

// Addresses reaching the app from outside, with nobody signed in (the login page is the root)
// or with the main shell up: what the delegate answers and what the app does.
class IncomingLinksTest : public LinksFixture {
  protected:
    // Defaults describe an address that is refused and leaves no trace. Each setter changes one
    // field and returns the same object, so a row names only its differences, as in
    // none().taken().stores("P1001|hunan").newLogin().
    struct Effect {
        bool answer = false;
        std::string partner = "-|-";
        // "same": the launch's login page stays; "login": a new login page.
        std::string root = "same";
        std::string presented = "none";
        std::vector<std::string> joins;
        std::vector<std::string> overlays;
        bool formatLogged = false;

        // The comma operator runs the assignment first and then yields *this, which lets the
        // setters chain.
        Effect& taken() { return answer = true, *this; }
        Effect& stores(std::string value) { return partner = std::move(value), *this; }
        Effect& newLogin() { return root = "login", *this; }
        Effect& shows(std::string page) { return presented = std::move(page), *this; }
        Effect& joined(std::string circle) { return joins.push_back(std::move(circle)), *this; }
        Effect& overlay(std::string text) { return overlays.push_back(std::move(text)), *this; }
        Effect& logged() { return formatLogged = true, *this; }
    };
    static Effect none() { return Effect{}; }
    struct Case {
        const char* what;
        std::string url;
        // True brings up the shell with an inside user signed in; false leaves the login page with
        // nobody signed in.
        bool withShell;
        Effect effect;
    };

    void run(const Case& c) {
        relaunch();
        if (c.withShell) shell();
        // Taken after shell(), so the switch from login page to shell is not counted as the link's
        // doing.
        const auto* before = root();
        const auto linesBefore = log().texts().size();
        // open() keeps the delegate's answer, then advances the app, so the checks below see what
        // the link set going.
        const bool answer = open(c.url);
        EXPECT_EQ(answer, c.effect.answer) << c.what;
        EXPECT_EQ(partner(), c.effect.partner) << c.what;
        // Compares identity before name: a replaced login page is also called "login", and only
        // the changed pointer tells it from the launch's own.
        const std::string rootNow = root() == before ? "same" : nameOf(root());
        EXPECT_EQ(rootNow, c.effect.root) << c.what;
        EXPECT_EQ(presented(), c.effect.presented) << c.what;
        EXPECT_EQ(joinsSeen(), c.effect.joins) << c.what;
        EXPECT_EQ(overlays(), c.effect.overlays) << c.what;
        bool logged = false;
        const auto lines = log().texts();
        for (auto i = linesBefore; i < lines.size(); ++i) {
            if (lines[i] == "application url(" + c.url + ") Format wrong") logged = true;
            // Holds in both directions: a new line mentioning the format error must be exactly the
            // one quoting this address, so a complaint about a different or altered address fails
            // too.
            EXPECT_EQ(lines[i].find(kFormatLog) != std::string::npos,
                      lines[i] == "application url(" + c.url + ") Format wrong")
                << c.what << ": " << lines[i];
        }
        EXPECT_EQ(logged, c.effect.formatLogged) << c.what;
        // Hand-offs in these tables run with nobody signed in, so the question about leaving the
        // current account must not appear.
        EXPECT_TRUE(alerts().empty()) << c.what;
    }
};

// A hunan hand-off has three comma-separated pieces; two or four are not taken. Being taken does
// not mean a user is stored: a padded payload or a missing user= changes nothing, while an
// undecodable or empty payload still stores the type and brings a new login page. For oa, the uid
// ends at the first userName, so P2userName3userName=x gives P2.
TEST_F(IncomingLinksTest, PartnerHandOffsAreSortedBeforeAnythingElse) {
    const std::string bundle = kBundleId;
    const Case cases[] = {
        {"a hunan hand-off", handOff("P1001"), false,
         none().taken().stores("P1001|hunan").newLogin()},
        {"its payload coded with padding", handOff("P1001") + "==", false, none().taken()},
        {"two pieces", bundle + "://login,user=abc", false, none()},
        {"four pieces", handOff("P1001") + ",more", false, none()},
        {"no key part", bundle + "://login,partner,abc", false, none().taken()},
        {"a payload that decodes to no text", bundle + "://login,partner,user=***", false,
         none().taken().stores("-|hunan").newLogin()},
        {"an empty payload", bundle + "://login,partner,user=", false,
         none().taken().stores("-|hunan").newLogin()},
        {"an oa hand-off", "kelvokib://passport/P2002userName=li", false,
         none().taken().stores("P2002|oa").newLogin()},
        {"the uid up to the first userName", "kelvokib://passport/P2userName3userName=x", false,
         none().taken().stores("P2|oa").newLogin()},
        {"an oa hand-off without userName", "kelvokib://passport/P2002", false, none()},
        // Taken by the oa hand-off, never by the router's passport command.
        {"an oa prefix with a passport path", "kelvokib://passport/pp-lina-5d21/", false, none()},
    };
    for (const auto& c : cases) run(c);
}

TEST_F(IncomingLinksTest, AppSchemeCommandsNeedTheirPartsAndTheShell) {
    // Percent-encoded UTF-8 of the seven characters 新任干部培训班, three bytes each; the page must
    // receive the decoded name.
    const std::string name = "%E6%96%B0%E4%BB%BB%E5%B9%B2%E9%83%A8%E5%9F%B9%E8%AE%AD%E7%8F%AD";
    // Builds the text nameOf() gives for a topic page inside a navigation controller: class name,
    // arguments as JSON, then the title.
    const auto topic = [](const char* page, const char* setter, const char* id, const char* circle,
                          const char* circleName) {
        // The JSON library keeps object keys sorted, so the order written here does not affect the
        // comparison.
        nlohmann::json arguments = {
            {"isPresent", true},
            {setter, {{"topicId", id}, {"trainingId", circle}, {"trainName", circleName}}}};
        return std::string("nav[") + page + " " + arguments.dump() + " 详情]";
    };
    const char* great = "ZoneGreatDetailViewController";
    const char* common = "ZoneCommonTopicDetailViewController";
    // No row expects a true answer, even where a page opens. Topic commands need three parts after
    // the command: 77/c1001 alone logs a format error, while a complete command before the shell
    // is dropped without a log line. The join request goes out even when no page follows, as for
    // c3004, which only yields an overlay. An article title that cannot be decoded is shown as
    // written.
    const Case cases[] = {
        {"no scheme separator", "kelvokib//topicselect/77/c1001/x", true, none().logged()},
        {"another scheme", "https://example.org/topicselect/77/c1001/x", true, none()},
        {"a featured topic", "kelvokib://topicselect/77/c1001/" + name, true,
         none().joined("c1001").shows(topic(great, "zoneTopic", "77", "c1001", "新任干部培训班"))},
        {"a featured topic before the shell", "kelvokib://topicselect/77/c1001/" + name, false,
         none()},
        {"a featured topic without the name", "kelvokib://topicselect/77/c1001", true,
         none().logged()},
        {"a common topic in a joined community", "kelvokib://topiccommon/78/c2001/x", true,
         none().joined("c2001").shows(topic(common, "topic", "78", "c2001", "x"))},
        {"a circle closed to joining", "kelvokib://topiccommon/79/c3003/x", true,
         none().joined("c3003").shows(topic(common, "topic", "79", "c3003", "x"))},
        {"a circle joined now", "kelvokib://topicselect/80/c3001/x", true,
         none().joined("c3001").shows(topic(great, "zoneTopic", "80", "c3001", "x"))},
        {"a circle that does not exist", "kelvokib://topicselect/81/c3004/x", true,
         none().joined("c3004").overlay("圈子不存在")},
        {"a code asked of an inside user", "kelvokib://topicselect/82/c3002/x", true,
         none().joined("c3002")},
        {"an article", "kelvokib://articleselect/a9/unused/%E6%A0%87%E9%A2%98", true,
         none().shows(R"(nav[WyxSubscribeDetailViewController {"articleId":"a9"} 标题])")},
        {"an article title that does not decode", "kelvokib://articleselect/a9/x/%E6%A0", true,
         none().shows(R"(nav[WyxSubscribeDetailViewController {"articleId":"a9"} %E6%A0])")},
        {"an article before the shell", "kelvokib://articleselect/a9/x/t", false, none()},
        {"an article of three parts", "kelvokib://articleselect/a9/x", true, none().logged()},
        {"an unknown command", "kelvokib://unknown/a/b/c", true, none()},
        {"an unknown command of two parts", "kelvokib://unknown/a", true, none().logged()},
        {"a passport without its part", "kelvokib://x://passport", true, none().logged()},
        {"an unknown passport", "kelvokib://x://passport/nobody", false,
         none().overlay("获取用户信息失败，请手动填写登录信息")},
    };
    for (const auto& c : cases) run(c);
}

// The topic the demo's home page names is there; one the server does not have says so on its
// page, where the topic would be, instead of leaving the page blank.
TEST_F(IncomingLinksTest, ATopicLinkShowsTheTopicOrTheServersRefusal) {
    const struct {
        const char* url;
        // Null where no particular text is required and only the absence of the refusal is
        // checked.
        const char* shown;
        bool refused;
    } cases[] = {
        {"kelvokib://x://topiccommon/77/c1001/x", "本周五下午两点在二号教室举行结业考试", false},
        {"kelvokib://x://topicselect/77/c1001/x", nullptr, false},
        {"kelvokib://x://topicselect/7001/c1001/x", "话题不存在", true},
        {"kelvokib://x://topiccommon/7001/c1001/x", "话题不存在", true},
    };
    for (const auto& c : cases) {
        relaunch();
        shell();
        open(c.url);
        // Gives the topic page more time than open() does, since its text or refusal comes from
        // the server.
        advance(2);
        const std::string screen = driver.screen();
        if (c.shown) EXPECT_NE(screen.find(c.shown), std::string::npos) << c.url << "\n" << screen;
        if (!c.refused)
            EXPECT_EQ(screen.find("话题不存在"), std::string::npos) << c.url << "\n" << screen;
    }
}

TEST_F(IncomingLinksTest, AnOutsideUserCertifiesBeforeTheTopicOpens) {
    shell();
    // Must follow shell(), which signs in an inside user itself and would overwrite the outside
    // flag.
    signedIn("zhangwei", true);
    EXPECT_FALSE(open("kelvokib://topicselect/82/c3002/%E9%9D%92%E5%B9%B4"));
    EXPECT_EQ(presented(), R"(nav[ZoneCertificationViewController "c3002" "青年"])");
    auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(
        root()->presentedViewController());
    ASSERT_TRUE(navigation);
    auto page = std::dynamic_pointer_cast<ZoneCertificationViewController>(
        navigation->viewControllers().front());
    // The shared pointer keeps the page alive past its dismissal, so its block can still be called
    // below.
    ASSERT_TRUE(page && page->verifySuccessedBlock());
    // The page reports success once it is gone; the topic then opens over the root.
    root()->dismissViewControllerAnimated(false, nullptr);
    advance();
    // The first call fetches the block, the second runs it; the topic held back by open() is
    // presented only now.
    page->verifySuccessedBlock()();
    advance();
    EXPECT_EQ(
        presented(),
        R"(nav[ZoneGreatDetailViewController {"isPresent":true,"zoneTopic":{"topicId":"82","trainName":"青年","trainingId":"c3002"}} 详情])");
}

// Code 0 reports success and -3 failure for both messengers, while -2 from WeChat and 1 from
// Corvin stay silent. The address is taken whatever the code.
TEST_F(IncomingLinksTest, MessengersComingBackShowTheShareResult) {
    struct Case {
        platform::MessengerKind kind;
        int code;
        std::vector<std::string> alerts;
    } cases[] = {
        {platform::MessengerKind::WeChat, 0, {"分享成功||确定"}},
        {platform::MessengerKind::Corvin, 0, {"分享成功||确定"}},
        {platform::MessengerKind::WeChat, -3, {"分享失败||确定"}},
        {platform::MessengerKind::Corvin, -3, {"分享失败||确定"}},
        {platform::MessengerKind::WeChat, -2, {}},
        {platform::MessengerKind::Corvin, 1, {}},
    };
    for (const auto& c : cases) {
        relaunch();
        auto& messenger = platform::MessengerClient::shared(c.kind);
        messenger.setInstalled(true);
        platform::MessengerSendRequest request;
        request.message.webpageUrl = "http://127.0.0.7/kib/app/share.html";
        // A request must be waiting before the reply arrives, or the later check that none waits
        // would prove nothing.
        ASSERT_TRUE(messenger.sendReq(request));
        markAlerts();
        const std::string url = messenger.appId() + "://response?code=" + std::to_string(c.code);
        EXPECT_TRUE(open(url)) << url;
        EXPECT_EQ(alerts(), c.alerts) << url;
        // The reply uses up the request even when no alert is shown.
        EXPECT_FALSE(messenger.hasWaitingRequest());
    }
    // A return address with nothing waiting is the messenger's all the same; another app's is not.
    markAlerts();
    EXPECT_TRUE(open(std::string(kWeChatId) + "://response?code=0"));
    // The scheme must be the app's own messenger id; beginning with wx is not enough.
    EXPECT_FALSE(open("wxother://response?code=0"));
    EXPECT_TRUE(alerts().empty());
}

}  // namespace
}  // namespace links::test
