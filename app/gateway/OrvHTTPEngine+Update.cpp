/*
 * Asks the update service about an app id and offers the version it names in an alert. The check
 * is a plain unsigned GET; its reply becomes a model, and offerUpgrade compares that with the
 * running version. The manifest address and the alert are kept in the engine, because the button
 * press arrives later through alertView_clickedButtonAtIndex. A flag lets only one alert stand at
 * a time.
 */
#include <string>

#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/model/KeyValueModel.h"
#include "app/gateway/model/OrvUpgradeResult.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"

std::string OrvHTTPEngine::autoUpdateUrlWithAPPId(const std::string& appId) {
    // The address is read from the settings once and kept, so a later change of the setting has no
    // effect on this engine.
    if (!autoUpdateUrl_) {
        autoUpdateUrl_ = platform::Settings::shared().string("update.address") + "/Check";
    }
    const bool tablet =
        platform::Device::currentDevice().userInterfaceIdiom() == platform::UserInterfaceIdiom::Pad;
    return *autoUpdateUrl_ + "/" + appId + "/" + (tablet ? "ipad" : "iphone");
}

OrvHTTPEngine::Request OrvHTTPEngine::autoUpdateWithAPPId_completionBlock(
    const std::string& appId, UpgradeCompletionBlock completion, ErrorBlock error) {
    auto built = [completion = std::move(completion)](const Request& done,
                                                      const nlohmann::json& reply) {
        if (completion) completion(done, makeModel<OrvUpgradeResult>(reply));
    };
    return requestWithUrl(autoUpdateUrlWithAPPId(appId), std::nullopt, "GET", std::move(built),
                          std::move(error));
}

OrvHTTPEngine::Request OrvHTTPEngine::autoUpdateWithAPPId(const std::string& appId) {
    std::weak_ptr<OrvHTTPEngine> weak = weak_from_this();
    return autoUpdateWithAPPId_completionBlock(
        appId,
        [weak](const Request&, const std::shared_ptr<OrvUpgradeResult>& answer) {
            auto engine = weak.lock();
            // The engine may be gone by the time the answer comes. With no error block passed, a
            // failed check stays silent.
            if (engine && answer) engine->offerUpgrade(*answer);
        },
        nullptr);
}

void OrvHTTPEngine::offerUpgrade(const OrvUpgradeResult& answer) {
    // Stored before the tests below, so a newer answer replaces the address even while an alert is
    // already showing.
    plistUrl_ = platform::Json::text(answer.url());
    // A number counts by its decimal text.
    const auto code = platform::Json::text(answer.code());
    // Any other text is another version, older ones included: the service decides.
    if (!code || *code == platform::Bundle::main().version()) return;
    if (!shouldShowUpgradeAlert_) return;

    // The upgrade button must stay first, since the click handler takes index 0 for it. An
    // enforced upgrade gets no second button; a missing or unreadable flag counts as not enforced.
    std::vector<std::string> buttons{kUpgradeButton};
    if (!platform::Json::boolean(answer.enforce()).value_or(false)) {
        buttons.emplace_back(kLaterButton);
    }
    upgradeAlertView_ = std::make_shared<platform::AlertView>(
        std::string(kUpgradeTitlePrefix) + *code + ")",
        platform::Json::text(answer.upgradeDescription()).value_or(""), weak_from_this(),
        std::nullopt, std::move(buttons));
    upgradeAlertView_->show();
    shouldShowUpgradeAlert_ = false;
}

void OrvHTTPEngine::alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert != upgradeAlertView_.get()) return;
    // Any button allows the next check to offer again, so choosing later does not silence the
    // alert for the rest of the run.
    shouldShowUpgradeAlert_ = true;
    if (index != 0 || !plistUrl_) return;
    // The manifest address goes on as the service gave it; the installer reads it whole.
    platform::Application::sharedApplication().openURL(kInstallUrlFormat + *plistUrl_);
}
