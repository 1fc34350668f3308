/*
 * Checks how the app asks for an update, when it shows the offer and what its buttons do. A check
 * goes through the app engine to the demo service or to a canned site, and its result is read from
 * the alert log, the opened addresses and the engine's manifest address. The driver presses alert
 * buttons by title. The bundle version and the device kind are shared state that a test sets
 * before it checks.
 */
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/model/OrvUpgradeResult.h"
#include "app/support/CannedSite.h"
#include "app/support/GatewayFixture.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Driver.h"

namespace gateway::test {
namespace {

using platform::Application;
using platform::UserInterfaceIdiom;

constexpr const char* kDemoNotes = "修复了已知问题，提升了稳定性。";

// The app at a version against the demo update service, checked as the app engine starts it.
class UpdateCheckTest : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        // The demo offers 2.1.0 by default, so this version makes a plain check end in an offer.
        platform::Bundle::main().setInfoValue(platform::Bundle::kVersionKey, "2.0.0");
    }

    // The answer arrives asynchronously; without settle() the alert and the manifest would be read
    // too early.
    void check() {
        KibHTTPEngine::sharedEngine()->autoUpgrade();
        settle();
    }
    // An entry reads "title|message|buttons", with the buttons separated by commas.
    static const std::vector<std::string>& alerts() {
        return Application::sharedApplication().alertLog();
    }
    static const std::vector<std::string>& opened() {
        return Application::sharedApplication().openedURLs();
    }
    std::string manifest(const std::string& kind) const {
        return platform::Settings::shared().string("update.address") + "/manifest/60001/" + kind +
               ".plist";
    }
    // The manifest address is appended as it is, without percent encoding.
    static std::string installUrl(const std::string& manifestUrl) {
        return std::string("itms-services://?action=download-manifest&url=") + manifestUrl;
    }

    void addSites(demo::DemoServer& server) override {
        canned_ = static_cast<CannedSite*>(
            &server.addSite(std::make_unique<CannedSite>("canned", "127.0.0.6")));
    }
    // The check goes to the canned site, which answers the phone's check with the body.
    void cannedAnswer(std::string body) {
        // The path ends in the phone's device kind, so the canned reply does not serve a check
        // made as a tablet.
        canned_->answer("/Check/60001/iphone", {std::move(body)});
        engine()->setAutoUpdateUrl(platform::Settings::shared().string("canned.address") +
                                   "/Check");
    }

    platform::Driver driver;
    CannedSite* canned_ = nullptr;
};

TEST_F(UpdateCheckTest, OffersAnotherVersionByTextWithTheLaterButtonUnlessEnforced) {
    struct Case {
        const char* what;
        const char* installed;
        std::vector<std::string> commands;
        // Versions are compared as text for equality, not by order: 3.0.0 is still offered 2.1.0,
        // and so is "2.1", while an exact match offers nothing.
        std::optional<std::string> alert;  // nothing: no alert
    } cases[] = {
        {"a newer version",
         "2.0.0",
         {},
         "新版本(2.1.0)|" + std::string(kDemoNotes) + "|更新版本,下次再说"},
        {"enforced",
         "2.0.0",
         {"update enforce on"},
         "新版本(2.1.0)|" + std::string(kDemoNotes) + "|更新版本"},
        {"enforce off again",
         "2.0.0",
         {"update enforce on", "update enforce off"},
         "新版本(2.1.0)|" + std::string(kDemoNotes) + "|更新版本,下次再说"},
        {"the installed version", "2.1.0", {}, std::nullopt},
        {"an older version",
         "3.0.0",
         {},
         "新版本(2.1.0)|" + std::string(kDemoNotes) + "|更新版本,下次再说"},
        {"the same version written otherwise",
         "2.1",
         {},
         "新版本(2.1.0)|" + std::string(kDemoNotes) + "|更新版本,下次再说"},
        {"an offered version the app has", "2.5.1", {"update version 2.5.1"}, std::nullopt},
        {"an offered build",
         "2.1.0",
         {"update version 2.1.0-b7"},
         "新版本(2.1.0-b7)|" + std::string(kDemoNotes) + "|更新版本,下次再说"},
    };
    for (const auto& c : cases) {
        // The size check below expects a single alert, so no case may inherit an alert or a log
        // entry from the one before.
        restart();
        // Commands change the service and would carry over, for example "update enforce on" into
        // the next case.
        ASSERT_TRUE(demo().command("update reset").ok);
        for (const auto& command : c.commands) ASSERT_TRUE(demo().command(command).ok) << command;
        platform::Bundle::main().setInfoValue(platform::Bundle::kVersionKey, c.installed);
        check();
        if (c.alert) {
            ASSERT_EQ(alerts().size(), 1u) << c.what;
            EXPECT_EQ(alerts()[0], *c.alert) << c.what;
            // False while the alert is up, which keeps a further check from stacking a second one.
            EXPECT_FALSE(engine()->shouldShowUpgradeAlert()) << c.what;
        } else {
            EXPECT_TRUE(alerts().empty()) << c.what;
            EXPECT_TRUE(engine()->shouldShowUpgradeAlert()) << c.what;
        }
        // Either way the answer's manifest is kept.
        EXPECT_EQ(engine()->plistUrl(), manifest("iphone")) << c.what;
    }
}

TEST_F(UpdateCheckTest, UpdateOpensTheInstallerOnTheServedManifest) {
    check();
    // Pressing the button opens the installer address and also ends the alert, so the flag must be
    // true again afterwards.
    ASSERT_TRUE(driver.answerAlert("更新版本").ok);
    ASSERT_EQ(opened(), std::vector<std::string>{installUrl(manifest("iphone"))});
    EXPECT_TRUE(engine()->shouldShowUpgradeAlert());

    // The address the installer is given serves the manifest of the offered version.
    std::optional<std::string> served;
    // Follows the manifest address as the installer would, to prove that it leads to the offered
    // version and its package.
    engine()->requestWithUrl(
        *engine()->plistUrl(), std::nullopt, "GET",
        [&](const OrvHTTPEngine::Request& done, const nlohmann::json&) {
            served = done->responseString();
        },
        nullptr);
    settle();
    ASSERT_TRUE(served.has_value());
    EXPECT_NE(served->find("<string>2.1.0</string>"), std::string::npos) << *served;
    EXPECT_NE(served->find("/package/60001/iphone.ipa"), std::string::npos) << *served;
}

TEST_F(UpdateCheckTest, LaterOnlyClosesAndTheNextCheckOffersAgain) {
    check();
    ASSERT_TRUE(driver.answerAlert("下次再说").ok);
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(engine()->shouldShowUpgradeAlert());
    EXPECT_EQ(driver.topAlert(), nullptr);

    // Declining is not remembered: the log grows to two entries for the same version.
    check();
    EXPECT_EQ(alerts().size(), 2u);
}

TEST_F(UpdateCheckTest, ASecondCheckWhileShownOnlyReplacesTheManifest) {
    check();
    ASSERT_EQ(alerts().size(), 1u);
    // The second answer names another manifest: the tablet's.
    platform::Device::currentDevice().setUserInterfaceIdiom(UserInterfaceIdiom::Pad);
    // The alert from the first check is still open, so this answer may change the manifest address
    // but must not add an alert.
    check();
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(engine()->plistUrl(), manifest("ipad"));

    // The button uses the manifest address current at the press, not the one from when the alert
    // appeared.
    ASSERT_TRUE(driver.answerAlert("更新版本").ok);
    EXPECT_EQ(opened(), std::vector<std::string>{installUrl(manifest("ipad"))});
}

TEST_F(UpdateCheckTest, TheDeviceKindEndsTheCheckAddress) {
    const std::string check = platform::Settings::shared().string("update.address") + "/Check";
    struct Case {
        UserInterfaceIdiom idiom;
        std::string address;
    } cases[] = {
        {UserInterfaceIdiom::Phone, check + "/60001/iphone"},
        {UserInterfaceIdiom::Pad, check + "/60001/ipad"},
        {UserInterfaceIdiom::Unspecified, check + "/60001/iphone"},
    };
    // An unspecified device kind is treated as a phone.
    for (const auto& c : cases) {
        platform::Device::currentDevice().setUserInterfaceIdiom(c.idiom);
        EXPECT_EQ(engine()->autoUpdateUrlWithAPPId("60001"), c.address);
    }
    // Building the full address must leave the base address unchanged, or device kinds would pile
    // up at its end.
    EXPECT_EQ(engine()->autoUpdateUrl(), check);
}

TEST_F(UpdateCheckTest, OddAnswersOfferOnlyWhatTheyHold) {
    struct Case {
        const char* what;
        const char* body;
        std::optional<std::string> alert;
        // Independent of the alert: an answer without a version shows nothing but still delivers
        // its manifest address.
        std::optional<std::string> plistUrl;
    } cases[] = {
        {"no manifest", R"({"code":"2.2","description":"d"})", "新版本(2.2)|d|更新版本,下次再说",
         std::nullopt},
        {"a numeric version", R"({"code":3,"url":"http://x/m.plist","enforce":"1"})",
         "新版本(3)||更新版本", "http://x/m.plist"},
        {"no version", R"({"url":"http://x/m.plist"})", std::nullopt, "http://x/m.plist"},
        {"no JSON object", R"(["2.2"])", std::nullopt, std::nullopt},
        {"no JSON", "<html>busy</html>", std::nullopt, std::nullopt},
    };
    // The numeric code 3 is shown as "3", the missing description leaves an empty middle part, and
    // "enforce" given as the string "1" removes the later button.
    for (const auto& c : cases) {
        restart();
        cannedAnswer(c.body);
        check();
        EXPECT_EQ(engine()->plistUrl(), c.plistUrl) << c.what;
        if (!c.alert) {
            EXPECT_TRUE(alerts().empty()) << c.what;
            // With no alert open there is no button to press, so the rest of the loop does not
            // apply.
            continue;
        }
        ASSERT_EQ(alerts().size(), 1u) << c.what;
        EXPECT_EQ(alerts()[0], *c.alert) << c.what;
        // Without a manifest the update button only closes the alert.
        ASSERT_TRUE(driver.answerAlert("更新版本").ok) << c.what;
        EXPECT_EQ(opened().size(), c.plistUrl ? 1u : 0u) << c.what;
    }
}

TEST_F(UpdateCheckTest, AFailedCheckOffersNothing) {
    // No offer for this app: the service answers 404, and nothing changes.
    engine()->autoUpdateWithAPPId("99999");
    settle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(engine()->plistUrl().has_value());

    // An address without a service behind it.
    engine()->setAutoUpdateUrl("http://127.0.0.1:1/Check");
    // The check fails to connect, and the flag must stay true so that a later check can still make
    // an offer.
    check();
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(engine()->shouldShowUpgradeAlert());
}

TEST_F(UpdateCheckTest, TheCompletionGetsTheAnswerAsAModel) {
    std::shared_ptr<OrvUpgradeResult> got;
    engine()->autoUpdateWithAPPId_completionBlock(
        "60001", [&](const OrvHTTPEngine::Request&, const auto& answer) { got = answer; }, nullptr);
    settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code(), "2.1.0");
    EXPECT_EQ(got->upgradeDescription(), kDemoNotes);
    EXPECT_EQ(got->url(), manifest("iphone"));
    // With a completion of its own the caller gets the model and decides what to do; the engine
    // shows no alert, although 2.1.0 differs from the installed 2.0.0.
    EXPECT_TRUE(alerts().empty());
}

}  // namespace
}  // namespace gateway::test
