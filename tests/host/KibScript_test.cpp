// Runs the kib binary on the scenarios of start-up, sign-on and the home tab.

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/ProgramTree.h"

#include "tests/host/support/KibScriptFixture.h"

namespace {

using namespace host::test;
namespace fs = std::filesystem;

// A topic of the class forum of c1001, which a class code opens.
constexpr const char* kForumFirstTopic = "\"请问结业论文的字数要求是多少？\"";

// The program's output is read as a transcript: a command is echoed after "> " and its result
// follows on the next lines. The patterns therefore hold a command and its answer together, so an
// answer printed for some other command does not satisfy them.
TEST_F(KibScriptTest, TheStartUpScenarioRunsOnTheEmbeddedDemo) {
    const auto run = walk("startup");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // Searching backwards from position 0 can only match at index 0, so this checks what the
    // output starts with.
    EXPECT_EQ(out.rfind("[status] active\n", 0), 0u) << out;
    EXPECT_TRUE(contains(out, "\n> demo maintenance on\nmaintenance on\n")) << out;
    EXPECT_TRUE(contains(out, "\n> demo maintenance\nmaintenance on\n")) << out;
    EXPECT_TRUE(
        contains(out, "\n> background\nthe app went to the background\n[status] background\n"))
        << out;
    EXPECT_TRUE(contains(out, "\n> quit\n[status] active\n")) << out;
    // A command is echoed when it runs, so a missing echo means the command was not reached.
    EXPECT_FALSE(contains(out, "> tap Nothing")) << out;
    // The sandbox is the folder given.
    EXPECT_TRUE(fs::is_directory(dir / "data"));
}

// The sandbox's stores as text: the user-defaults file, and the keychain's item names (kept
// hex-encoded there).
std::string scriptReadFile(const fs::path& path) {
    // A file that cannot be opened gives an empty string, not an error, so a test that needs the
    // file must also look for something that has to be in it.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes two lowercase digits a byte, the high half first: "Or" is 0x4f 0x72 and becomes "4f72".
// The case matters, as the result is searched for literally in the keychain file.
std::string hexOf(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // The bytes are taken as unsigned because a negative char, as in UTF-8 text, would give a
    // negative index into the digits.
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// Three walks run in turn with freshSandbox() between them. The stores are read after the first
// walk, where the sign-on must have filled them, and after the second, where the logout must have
// emptied them; the third is judged by its screens alone.
TEST_F(KibScriptTest, ADemoUserSignsOnRegistersComesBackSignsOutAndMeetsMaintenance) {
    // The file is read again at each call, so a check sees what the latest walk left and not a
    // copy from an earlier one.
    const auto defaults = [this] {
        return scriptReadFile(dir / "data/Library/Preferences/UserDefaults.json");
    };
    // The quotes around the hex make this a match on a whole JSON string, so a longer item name
    // that merely starts the same way does not count.
    const auto keychainHolds = [this](const std::string& item) {
        return contains(scriptReadFile(dir / "data/Library/Keychains/keychain.json"),
                        "\"" + hexOf(item) + "\"");
    };

    const auto first = walk("signon-first");
    EXPECT_EQ(first.status, 0) << first.output;
    // Every start shows the sign-on page first.
    EXPECT_EQ(first.output.rfind("[status] active\n[web] 统一身份认证\n", 0), 0u) << first.output;
    EXPECT_TRUE(contains(first.output, "<username: >\n")) << first.output;
    EXPECT_TRUE(contains(first.output, "> wait 1\nwaited 1 s\n[status] active\n[web] 完善资料\n"))
        << first.output;
    EXPECT_TRUE(contains(first.output, "> link 完成注册\nfollowed 完成注册\n")) << first.output;
    EXPECT_TRUE(contains(first.output, "[tabs] ")) << first.output;
    EXPECT_TRUE(contains(first.output, "upns.device.regist -> 200 10000\n")) << first.output;
    // The value sits in a small object, under "s" for this text and under "b" for the flag below,
    // so the pattern has to include that wrapper. The flag's key ends in the user id stored here,
    // 10001, which ties the registration to that user.
    EXPECT_TRUE(contains(defaults(), "\"UserDefaultUserId\":{\"s\":\"10001\"}")) << defaults();
    EXPECT_TRUE(contains(defaults(), "\"partyRegister10001\":{\"b\":true}")) << defaults();
    EXPECT_TRUE(keychainHolds("OrvSessionKey"));
    EXPECT_TRUE(keychainHolds("preLoginUserPSW"));
    EXPECT_TRUE(keychainHolds("UserDefaultPassword"));
    // The three items above must be in the keychain, and the password's plain text must not have
    // reached the user defaults as well.
    EXPECT_FALSE(contains(defaults(), "demo-pass-1"));

    freshSandbox();
    const auto again = walk("signon-again");
    EXPECT_EQ(again.status, 0) << again.output;
    // (The status line may carry the icon's badge, once the start's timeline fetch is in.)
    EXPECT_TRUE(contains(again.output, "> screen\n[status] active")) << again.output;
    EXPECT_TRUE(contains(again.output, "\n[nav] [image:help.png] | 岚桥学苑 | [image:Scan code]\n"))
        << again.output;
    EXPECT_TRUE(contains(again.output, "[tabs] ")) << again.output;
    // The position is asserted before it is used, because substr throws when given npos.
    const auto restart = again.output.find("> restart");
    ASSERT_NE(restart, std::string::npos) << again.output;
    // Only the text from the restart on is searched: the registration page is shown once per user,
    // so it must not come back for one who is already registered.
    EXPECT_FALSE(contains(again.output.substr(restart), "完善资料")) << again.output;
    EXPECT_TRUE(contains(again.output, "\n> background\nthe app went to the background\n"))
        << again.output;
    EXPECT_TRUE(contains(again.output, "upns.timeline.find -> 200 10000\n")) << again.output;
    EXPECT_TRUE(
        contains(again.output, "> logout\nsigned out\n[status] active\n[web] 统一身份认证\n"))
        << again.output;
    EXPECT_TRUE(contains(again.output, "upns.device.deregist -> 200 10000\n")) << again.output;
    // The logout takes away both the user id and the password item, the same two entries that the
    // first walk had to leave behind.
    EXPECT_FALSE(contains(defaults(), "UserDefaultUserId")) << defaults();
    EXPECT_FALSE(keychainHolds("preLoginUserPSW"));

    freshSandbox();
    const auto last = walk("maintenance");
    EXPECT_EQ(last.status, 0) << last.output;
    // The name is remembered, the password is not, and nothing is posted.
    EXPECT_TRUE(contains(last.output, "> screen\n[status] active\n[web] 统一身份认证\n"))
        << last.output;
    EXPECT_TRUE(contains(last.output, "<username: zhangwei>\n")) << last.output;
    EXPECT_TRUE(contains(last.output, "<password: >\n")) << last.output;
    EXPECT_TRUE(contains(last.output, "[alert] 系统正在维护中，请稍后再试 [退出应用]\n"))
        << last.output;
    EXPECT_TRUE(contains(last.output, "> alert 退出应用\n")) << last.output;
    // Once the alert has been answered, no later `screen` may still print it directly under the
    // status line.
    EXPECT_FALSE(contains(last.output, "> screen\n[status] active\n[alert]")) << last.output;
}

// The unread count is followed through the whole walk: seven after the first poll, then fifteen,
// shown both on the message tab and in the status line's badge.
TEST_F(KibScriptTest, TheHomeTabShowsTheBannerTheTabsSwitchAndNewMessagesReachTheBadge) {
    const auto run = walk("home");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // Most screen checks below put this bar straight after the status line, which proves that the
    // home page itself is on top and not a page opened over it.
    const std::string home = "[nav] [image:help.png] | 岚桥学苑 | [image:Scan code]\n";
    EXPECT_TRUE(contains(out, "> screen\n[status] active\n" + home +
                                  "image banner-1.png\npage 1/3\n[学苑]\n[web] 首页\n"
                                  "zhangwei，欢迎回来\n"))
        << out;
    // Three seconds of waiting move the banner on by one page, from 1/3 in the check above to 2/3.
    EXPECT_TRUE(contains(
        out, "> wait 3\nwaited 3 s\n[status] active\n" + home + "image banner-2.png\npage 2/3\n"))
        << out;
    // The star marks the selected tab and tabs are numbered from 0, so 消息, the second one, answers
    // as tab 1. It carries no count here, as its messages have not been polled yet.
    EXPECT_TRUE(contains(out, "[tabs] 首页* | 消息 | 我的\n\n> tap 消息\nselected tab 1\n")) << out;
    // The message tab's first poll: its first ten messages, seven unread.
    EXPECT_TRUE(contains(out, "[tabs] 首页 | 消息(7) | 我的*\n")) << out;
    EXPECT_TRUE(contains(out, "| 详情 | [image:class_menu_icon_share]\n")) << out;
    // Back from the topic the tab is the home tab again; the phone link opens nothing.
    EXPECT_FALSE(contains(out, "[tabs] ZoneCommonTopicDetailViewController")) << out;
    EXPECT_TRUE(
        contains(out, "> link 咨询电话\nfollowed 咨询电话\n[status] active · badge 7\n" + home))
        << out;
    EXPECT_TRUE(contains(out, "> demo messages 3\n3 new messages on the timeline\n")) << out;
    // The first poll's seven, the next poll's five and the three new ones.
    EXPECT_TRUE(contains(out,
                         "> foreground\nthe app came to the foreground\n"
                         "[status] active · badge 15\n"))
        << out;
    // The tab's count must agree with the status line's badge: 7 + 5 + 3 = 15.
    EXPECT_TRUE(contains(out, "[tabs] 首页* | 消息(15) | 我的\n")) << out;
    EXPECT_TRUE(contains(out, kForumFirstTopic)) << out;
    // The article link's page, titled by the article once it has loaded.
    EXPECT_TRUE(contains(out,
                         "[nav] [image:btn_back_normal] | 2027年度培训计划发布 | "
                         "[image:subscribe_share]\n\"2027年度培训计划发布\"\n"))
        << out;
}

// The keychain file's secrets by service name (the file keeps names and secrets hex-encoded).
std::map<std::string, std::string> keychainSecrets(const fs::path& file) {
    // Undoes hexOf, two digits a byte, so "4f72" gives "Or". The loop condition drops an odd last
    // digit, and an empty string stays empty; a pair that does not start with a hex digit makes
    // stoi throw.
    auto unhex = [](const std::string& hex) {
        std::string text;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        return text;
    };
    std::map<std::string, std::string> secrets;
    // With exceptions turned off, an empty or broken file gives a discarded value, which the next
    // line turns into an empty map. The caller's assertions then fail with a clear place instead
    // of an exception.
    auto document = nlohmann::json::parse(scriptReadFile(file), nullptr, false);
    // The object test has to come first, since indexing a discarded value by name throws. On an
    // object without "items" the lookup adds a null, which is no array, so that case returns empty
    // too.
    if (!document.is_object() || !document["items"].is_array()) return secrets;
    for (const auto& item : document["items"]) {
        // An entry without a service name lands under the empty name, and of two entries with the
        // same service the later one wins.
        secrets[unhex(item.value("service", ""))] = unhex(item.value("secret", ""));
    }
    return secrets;
}

// What the app showed: the output without the script's own command lines ("> fill pwd …").
std::string screensOf(const std::string& output) {
    // Needed because a walk types the password in a command, and its echo would otherwise count as
    // the password being shown. For example "> fill pwd x\nok\n" becomes "ok\n".
    std::string shown;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        // A last line without a newline is still taken, and gets one in the result.
        if (end == std::string::npos) end = output.size();
        if (output.compare(start, 2, "> ") != 0) shown += output.substr(start, end - start) + "\n";
        // After such a last line start is one past the size, which ends the loop.
        start = end + 1;
    }
    return shown;
}

// After a whole session (sign-on, registration, the shell, background and foreground, links),
// the gateway's session keys and the password are in the keychain file and nowhere else: not in
// another file of the sandbox, not in the log, not on the screen.
TEST_F(KibScriptTest, AFullSessionLeavesTheSessionKeyAndThePasswordInTheKeychainAlone) {
    const fs::path logFile = dir / "kib.log";
    const auto run = walk("home", logFile);
    // A failed run stops the test here, because everything below reads files that the run should
    // have written.
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path keychain = dir / "data/Library/Keychains/keychain.json";
    const auto secrets = keychainSecrets(keychain);
    // Collects the values to hunt for: the password the walk signs in with, then the session key
    // and the session cookie as the keychain holds them for this run.
    std::vector<std::string> kept{"demo-pass-1"};
    ASSERT_TRUE(secrets.count("OrvSessionKey"));
    kept.push_back(secrets.at("OrvSessionKey"));
    ASSERT_TRUE(secrets.count("LoginCookies"));
    // This secret is itself JSON text, a list of cookies, so it is parsed a second time after its
    // hex has been undone.
    auto cookies = nlohmann::json::parse(secrets.at("LoginCookies"), nullptr, false);
    ASSERT_TRUE(cookies.is_array());
    for (const auto& cookie : cookies) {
        if (cookie.value("name", "") == "session_key") kept.push_back(cookie.value("value", ""));
    }
    // The password, the session key and exactly one session_key cookie. Without the count, a
    // missing cookie would go unnoticed and the loop below would simply check less.
    ASSERT_EQ(kept.size(), 3u);
    for (const auto& secret : kept) {
        // An empty string is found in any text and a very short one may turn up by chance, so the
        // searches below would mean nothing for such a value.
        ASSERT_GE(secret.size(), 8u);
        // The secret must really be in the keychain, in hex; the searches that follow then show
        // that its plain text is nowhere else.
        EXPECT_TRUE(contains(scriptReadFile(keychain), hexOf(secret)));
        EXPECT_FALSE(contains(screensOf(run.output), secret)) << "the screen";
        EXPECT_FALSE(contains(scriptReadFile(logFile), secret)) << "the log";
        for (const auto& entry : fs::recursive_directory_iterator(dir / "data")) {
            // The keychain file is skipped by comparing paths, which works because both are built
            // from the same dir / "data" start.
            if (!entry.is_regular_file() || entry.path() == keychain) continue;
            EXPECT_FALSE(contains(scriptReadFile(entry.path()), secret)) << entry.path();
        }
    }
}

// The walk's commands follow each other without waits, so each answer must already show the page
// that the next command works on.
TEST_F(KibScriptTest, TheReadmesSignInBlockWorksPastedWithNoWaits) {
    const auto run = walk("readme-signin");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(
        contains(run.output, "> submit\nsubmitted the form\n[status] active\n[web] 完善资料\n"))
        << run.output;
    // The note after the link is no part of its text.
    EXPECT_TRUE(contains(run.output,
                         "# the registration page, shown once per user\n"
                         "followed 完成注册\n[status] active\n"
                         "[nav] [image:help.png] | 岚桥学苑 | [image:Scan code]\n"))
        << run.output;
    // The message tab has no count yet, so the block ends on the home tab before any unread
    // messages are shown.
    EXPECT_TRUE(contains(run.output, "[tabs] 首页* | 消息 | 我的\n")) << run.output;
}

// What the bar prints in brackets, image:Scan code, is the very name the tap takes, so a person
// can copy it from the screen.
TEST_F(KibScriptTest, TheScanButtonIsReachedByWhatTheScreenPrintsForIt) {
    const auto run = walk("home-scan");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "[nav] [image:help.png] | 岚桥学苑 | [image:Scan code]\n"))
        << run.output;
    EXPECT_TRUE(contains(run.output,
                         "> tap image:Scan code\ntapped a view\n[status] active\n"
                         "[nav] [image:btn_back_normal] | 培训班报名 | \n"))
        << run.output;
    EXPECT_TRUE(contains(run.output, kForumFirstTopic)) << run.output;
}

TEST_F(KibScriptTest, OffTheNetworkAReadCodeFailsWithTheNetworkErrorAndBackOnItOpens) {
    const auto run = walk("offline");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto off = run.output.find("> net off\nthe network is off\n");
    const auto on = run.output.find("> net on\nthe network is on (Wi-Fi)\n");
    ASSERT_NE(off, std::string::npos) << run.output;
    ASSERT_NE(on, std::string::npos) << run.output;
    // The output is cut at the two network commands, so that the same page title can be required
    // absent while the network is off and present once it is back.
    const std::string offline = run.output.substr(off, on - off);
    const std::string online = run.output.substr(on);
    EXPECT_TRUE(contains(offline, "[overlay error] 网络连接不可用，请稍后重试\n")) << offline;
    EXPECT_FALSE(contains(offline, "| 青年学习社区 |")) << offline;
    EXPECT_TRUE(contains(online, "| 青年学习社区 |")) << online;
}

TEST_F(KibScriptTest, TheCircleCodeIsTypedAfterATapOnItsField) {
    const auto run = walk("circle-code");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "> tap 请输入验证码\ntapped \"请输入验证码\"\n"))
        << run.output;
    // The code must stand in the field that has the focus, which shows that the tap gave it the
    // keyboard before the typing.
    EXPECT_TRUE(contains(run.output, "<KIB3002> (focused)\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "kib.v2.topic.codeverify -> 200 10000\n")) << run.output;
}

TEST_F(KibScriptTest, AnOutsideUserJoinsAScannedCircleByItsCodeFromTheHomePage) {
    // The demo's outside user: the mine tab's profile fetch marks her as from outside.
    const auto run = walk("circle-join");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // Here the button is reached by a name starting with #, not by its image name as in the
    // home-scan walk; both open the page titled 培训班报名.
    EXPECT_TRUE(contains(out,
                         "> tap #scanBtn\ntapped a view\n[status] active\n"
                         "[nav] [image:btn_back_normal] | 培训班报名"))
        << out;
    EXPECT_TRUE(contains(out,
                         "[nav] [image:btn_back_normal] | 加入圈子 | [取消]\n"
                         "\"您将申请加入《课题研究圈圈》\"\n"))
        << out;
    const auto confirmed = out.find("> tap 确定\n");
    ASSERT_NE(confirmed, std::string::npos) << out;
    // Cut at the confirming tap because the join page's title is expected earlier in the walk and
    // forbidden from here on.
    const std::string after = out.substr(confirmed);
    // The joined circle's own screen, on its home.
    EXPECT_TRUE(contains(after, "| 课题研究圈 |")) << after;
    EXPECT_TRUE(
        contains(after, "[tabs] 全部* | 精华 | image:tabbarcontroller_icon_pencil | 分类 | 专题\n"))
        << after;
    // The "加入成功" overlay may be gone by the time the loaded circle screen prints; the app's
    // tests of the join check it.
    EXPECT_FALSE(contains(after, "加入圈子 | [取消]")) << after;
}

// Each script has a `back` after its bad command. Status 1 tells of the failure, and the missing
// echo of `back` proves that the script stopped there and did not just report the error and go on.
TEST_F(KibScriptTest, AScriptStopsWithAFailureAtTheFirstCommandThatFindsNothing) {
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"tap Nothing here\nback\n", "! nothing shows \"Nothing here\"\n"},
        {"fly away\nback\n", "! unknown command \"fly\"; try \"help\"\n"},
        {"scan KIB-1\nback\n", "! no camera is reading codes\n"},
        {"demo fly\nback\n", "! unknown demo command \"fly\"; try \"help\"\n"},
    };
    for (const auto& c : cases) {
        const auto run = script(write("failing.kib", c.script));
        EXPECT_EQ(run.status, 1) << c.script << run.output;
        EXPECT_TRUE(contains(run.output, c.says)) << c.script << run.output;
        EXPECT_FALSE(contains(run.output, "> back")) << c.script << run.output;
    }
}

TEST_F(KibScriptTest, TheFingerAndDeviceCommandsStopAScriptWhenTheyFindNothing) {
    struct Case {
        const char* script;
        const char* says;
    };
    // The message names what the command was looking for: any shown text, a switch, a date picker,
    // the keyboard's field, a table row or a registered page.
    const Case cases[] = {
        {"hold 无此物 1\nback\n", "! nothing shows \"无此物\"\n"},
        {"longpress 无此物\nback\n", "! nothing shows \"无此物\"\n"},
        {"toggle 无此物\nback\n", "! no switch for 无此物\n"},
        {"date 2024-01-01\nback\n", "! no date picker is shown\n"},
        {"delete 2\nback\n", "! no text input has the keyboard\n"},
        {"swipe 无此物 delete\nback\n", "! no row shows \"无此物\"\n"},
        {"page NoSuchViewController\nback\n", "! no page is registered as NoSuchViewController\n"},
    };
    for (const auto& c : cases) {
        const auto run = script(write("failing.kib", c.script));
        EXPECT_EQ(run.status, 1) << c.script << run.output;
        EXPECT_TRUE(contains(run.output, c.says)) << c.script << run.output;
        EXPECT_FALSE(contains(run.output, "> back")) << c.script << run.output;
    }
}

TEST_F(KibScriptTest, WithTimingsEachCommandsScreenIsFollowedByItsBusyTimeAndPage) {
    const auto run =
        script(write("timed.kib", "# the first page\n\nwait 0.1\nquit\n"), "--timings");
    EXPECT_EQ(run.status, 0) << run.output;
    // Lines counted as the file has them, comments and blank lines included.
    const auto first = run.output.find("[timing] line 3: ");
    const auto second = run.output.find("[timing] line 4: ");
    ASSERT_NE(first, std::string::npos) << run.output;
    ASSERT_NE(second, std::string::npos) << run.output;
    // The timing of `wait` has to stand between its own echo and the echo of `quit`, so it comes
    // after the screen it measures.
    EXPECT_LT(run.output.find("> wait 0.1"), first);
    EXPECT_LT(first, run.output.find("> quit"));
    const std::string line = run.output.substr(first, run.output.find('\n', first) - first);
    EXPECT_NE(line.find(" ms · "), std::string::npos) << line;
    // The counterpart: without --timings no such line may appear.
    EXPECT_FALSE(contains(script(write("plain.kib", "wait 0.1\nquit\n")).output, "[timing]"));
}

TEST_F(KibScriptTest, MemoryTellsTheProcesssPeakAndPresentResidentMemory) {
    const auto run = script(write("memory.kib", "memory\nquit\n"));
    EXPECT_EQ(run.status, 0) << run.output;
    const auto at = run.output.find("> memory\nmemory peak ");
    ASSERT_NE(at, std::string::npos) << run.output;
    // Steps over the echoed command, nine characters with its newline, so that the line cut out
    // next begins with "memory peak".
    const auto from = at + std::string("> memory\n").size();
    const std::string line = run.output.substr(from, run.output.find('\n', from) - from);
    double peak = 0, now = 0;
    // sscanf returns how many numbers it read, so 2 means that both the peak and the present size
    // were there in this wording.
    ASSERT_EQ(std::sscanf(line.c_str(), "memory peak %lf MB, now %lf MB", &peak, &now), 2) << line;
    // Only a floor of 1 MB is asked for, as the real sizes differ from one machine and build to
    // another.
    EXPECT_GT(peak, 1);
    EXPECT_GT(now, 1);
}

// Settings with a gateway address of their own leave the demo commands nothing to talk to, so even
// `demo help` fails and ends the script with status 1.
TEST_F(KibScriptTest, SettingsThatNameTheGatewayRunNoEmbeddedDemo) {
    const auto settings = write("elsewhere.json", R"({
        "gateway": {"appId": "60001", "appKey": "Kd7mQ2xe", "address": "http://127.0.0.9:1"},
        "resource": {"domain": "kelvo"}
    })");
    // The path is put in single quotes because the arguments go through a shell, where a space in
    // the folder's name would split it.
    const auto run =
        script(write("demo.kib", "demo help\n"), "--settings '" + settings.string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "! no embedded demo runs: the settings point elsewhere\n"))
        << run.output;
}

TEST_F(KibScriptTest, WithoutAScriptItPromptsForEachLineUntilTheInputEnds) {
    // The tap that must fail stands in the middle, so the wait after it can show that the session
    // went on.
    const auto input = write("typed.txt", "wait 0.1\ntap Nothing\nwait 0.2");
    const auto run = kib("< '" + input.string() + "'");
    // A person's failed command does not end the session.
    EXPECT_EQ(run.status, 0) << run.output;
    // The input comes from a file and is not echoed, so the answer follows the prompt directly,
    // unlike the "> " echo of a script.
    EXPECT_TRUE(contains(run.output, "kib> waited 0.1 s\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "kib> ! nothing shows \"Nothing\"\n")) << run.output;
    // The last line counts without its newline.
    EXPECT_TRUE(contains(run.output, "kib> waited 0.2 s\n")) << run.output;
}

// Status 2 is for a command line that cannot be used: an unknown option, an option without its
// value, or a script file that is not there. A missing settings file gives 1.
TEST_F(KibScriptTest, ABadCommandLineOrMissingFileIsRefused) {
    EXPECT_EQ(kib("--colour blue").status, 2);
    EXPECT_EQ(kib("--script").status, 2);
    EXPECT_EQ(script(dir / "missing.kib").status, 2);
    // The script here is empty and has no command that could fail, so the status comes from the
    // settings alone.
    EXPECT_EQ(kib("--settings '" + (dir / "missing.json").string() + "' --script /dev/null").status,
              1);
    const auto help = kib("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(contains(help.output, "usage: kib")) << help.output;
}

}  // namespace
