/*
 * Parses an app link and carries out its command. cookApplicationUrl is the entry: an article
 * opens directly, while a topic first goes through a join request whose answer decides between the
 * topic page, the certification page and an error message. A passport leads through a user lookup,
 * a check of the deciphered password and, if someone is signed in, a confirmation to the automatic
 * login page. Callbacks that continue the work hold the manager weakly and stop once it is gone.
 * The open question and its action are kept together until clicked or replaced.
 */
#include "app/session/links/KibAppUrlManager.h"

#include <nlohmann/json.hpp>

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneTopic.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/KibQRText.h"
#include "app/framework/circles/ZoneCertificationViewController.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/framework/shell/JixTabBarController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/UserDefault.h"
#include "app/session/cipher/NSString_JixCryptor.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "app/session/login/KibAutoLoginViewController.h"
#include "app/session/login/KibLoginSettings.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* kTopicCommon = "topiccommon";
constexpr const char* kTopicSelect = "topicselect";

void logFormatWrong(const std::string& url) {
    // The two characters "%@" give way to the address, so "kelvokib:x" is logged as "application
    // url(kelvokib:x) Format wrong".
    std::string line = KibAppUrlManager::kFormatWrong;
    line.replace(line.find("%@"), 2, url);
    KIB_LOG_INFO(line);
}

// A percent-encoded name of the address; as it stands when it does not decode.
std::string decodedName(const std::string& text) {
    return Utility::decodeUrlToUTF8(text).value_or(text);
}

// The topic as the detail pages build it: its id and its circle's id and name.
nlohmann::json topicArgument(const ZoneTopic& topic) {
    nlohmann::json argument = nlohmann::json::object();
    for (const auto& [key, value] :
         {std::pair{"topicId", topic.topicId()}, std::pair{"trainingId", topic.trainingId()},
          std::pair{"trainName", topic.trainName()}}) {
        // Null fields are left out, so the page gets a key only for what the topic has.
        if (!value.is_null()) argument[key] = value;
    }
    return argument;
}

}  // namespace

std::shared_ptr<KibAppUrlManager> KibAppUrlManager::sharedInstence() {
    static std::shared_ptr<KibAppUrlManager> instance;
    // The static initializer registers the reset hook a single time, however often the instance is
    // dropped and made anew. After a reset the next call builds a fresh manager; the old one lives
    // on only while someone still holds it.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("KibAppUrlManager", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) instance = std::make_shared<KibAppUrlManager>();
    return instance;
}

platform::Window* KibAppUrlManager::appWindow() {
    if (auto delegate = KibAppDelegate::current(); delegate && delegate->window()) {
        return delegate->window().get();
    }
    auto& app = platform::Application::sharedApplication();
    for (auto* window : app.windows()) {
        // The alert window is skipped so that a page is not presented over an alert. The pointer
        // returned passes no ownership, and it is null when no window fits.
        if (window != app.alertWindow() && window->rootViewController()) return window;
    }
    return nullptr;
}

void KibAppUrlManager::presentOverRoot(const std::shared_ptr<platform::ViewController>& page) {
    auto* window = appWindow();
    if (!window || !window->rootViewController()) return;
    auto navigation = platform::make<JixNavigationController>(page);
    window->rootViewController()->presentViewController(navigation, true, nullptr);
}

void KibAppUrlManager::cookApplicationUrl(const std::string& url) {
    const auto parts = KibQRText::components(url, "://");
    if (parts.size() < 2) return logFormatWrong(url);
    // Another scheme ends here without the log line that a text lacking "://" gets.
    if (parts.front() != kScheme) return;
    const auto pieces = KibQRText::components(parts.back(), "/");
    const std::string& command = pieces.front();

    // Handled before the shell check below, since a passport may arrive while nobody is signed in.
    if (command == "passport") {
        if (pieces.size() < 2) return logFormatWrong(url);
        return getUserInfoWithPassport(pieces[1]);
    }
    // An article link needs four pieces as well, though its third is not read; the title is the
    // fourth.
    if (pieces.size() < 4) return logFormatWrong(url);
    auto* window = appWindow();
    // Links that arrive before the signed-in shell is up are not kept for later.
    if (!window || !dynamic_cast<JixTabBarController*>(window->rootViewController().get())) return;

    if (command == "articleselect") return openArticle(pieces[1], decodedName(pieces[3]));
    // The command travels on as the type that later picks the page. A command matching neither
    // topic word falls through and does nothing.
    if (command == kTopicSelect || command == kTopicCommon) {
        auto topic = std::make_shared<ZoneTopic>();
        topic->setTopicId(pieces[1]);
        topic->setTrainingId(pieces[2]);
        topic->setTrainName(decodedName(pieces[3]));
        certifyCircleWithCircleId_type_topic(pieces[2], command, topic);
    }
}

void KibAppUrlManager::openArticle(const std::string& articleId, const std::string& title) {
    auto page = KibPageRegistry::shared().pageWithClassName("WyxSubscribeDetailViewController",
                                                            {{"articleId", articleId}});
    // The page sets itself up first, so that the link's title is the one shown.
    page->view();
    page->navigationItem().setTitle(title);
    presentOverRoot(page);
}

void KibAppUrlManager::certifyCircleWithCircleId_type_topic(
    const std::string& circleId, const std::string& type, const std::shared_ptr<ZoneTopic>& topic) {
    std::weak_ptr<KibAppUrlManager> weak = weak_from_this();
    auto open = [weak, circleId, type, topic] {
        if (auto self = weak.lock()) {
            self->presentCorVinSharedContentWithCircleId_type_topic(circleId, type, topic);
        }
    };
    // A user who is already in the circle gets that answer as an error code, 96114 for instance,
    // and the topic opens just as after a success. Code 96112 leads to certification instead, and
    // any other code shows the error's message, or an empty one if it has none.
    joinCircleRequest_ = ZoneHTTPEngine::sharedEngine()->joinCircleWithCircleId(
        circleId, [open](const auto&) { open(); },
        [weak, open, circleId, type, topic](const OrvRequestError& error) {
            auto self = weak.lock();
            if (!self) return;
            const auto code = error.messageCode();
            if (code == kJoinClosed || code == kJoinedCircle || code == kJoinedCommunity) {
                open();
            } else if (code == kJoinNeedsCode) {
                self->certifyOutsideUser(circleId, type, topic);
            } else {
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
            }
        });
}

void KibAppUrlManager::certifyOutsideUser(const std::string& circleId, const std::string& type,
                                          const std::shared_ptr<ZoneTopic>& topic) {
    if (!UserDefault::sharedUser()->isOutsideUser()) return;
    auto circle = std::make_shared<ZoneCircle>();
    circle->setClass_id(circleId);
    circle->setClass_name(topic ? topic->trainName() : nlohmann::json());
    auto page = platform::make<ZoneCertificationViewController>();
    page->setZoneCircle(circle);
    std::weak_ptr<KibAppUrlManager> weak = weak_from_this();
    // The topic opens only once verification succeeds, so the circle id, type and topic are copied
    // into the block, which outlives this call.
    page->setVerifySuccessedBlock([weak, circleId, type, topic] {
        if (auto self = weak.lock()) {
            self->presentCorVinSharedContentWithCircleId_type_topic(circleId, type, topic);
        }
    });
    presentOverRoot(page);
}

void KibAppUrlManager::presentCorVinSharedContentWithCircleId_type_topic(
    const std::string& circleId, const std::string& type, const std::shared_ptr<ZoneTopic>& topic) {
    (void)circleId;
    // The type fixes both the page class and the name of the argument that carries the topic:
    // "topiccommon" goes with "topic" and "topicselect" with "zoneTopic". The two choices must
    // stay in step, and any other type opens nothing.
    const char* className = type == kTopicCommon   ? "ZoneCommonTopicDetailViewController"
                            : type == kTopicSelect ? "ZoneGreatDetailViewController"
                                                   : nullptr;
    if (!className) return;
    const char* topicSetter = type == kTopicCommon ? "topic" : "zoneTopic";
    KibPageArguments arguments{{"isPresent", true}};
    arguments[topicSetter] = topic ? topicArgument(*topic) : nlohmann::json();
    presentOverRoot(KibPageRegistry::shared().pageWithClassName(className, arguments));
}

void KibAppUrlManager::getUserInfoWithPassport(const std::string& passport) {
    std::weak_ptr<KibAppUrlManager> weak = weak_from_this();
    KibHTTPEngine::sharedEngine()->getUserDetailWithPassport(
        passport,
        [weak](const nlohmann::json& user) {
            auto self = weak.lock();
            if (!self) return;
            const auto loginName = platform::Json::text(user, "loginName");
            const auto cipher = platform::Json::text(user, "originalPwd").value_or("");
            const auto password = NSString_JixCryptor::decryptUsingBlowfishWithKey(
                cipher, platform::Settings::shared().string("cipher.passportKey"), 0);
            // A password that does not decipher would only fail at the sign-on page.
            if (!loginName || loginName->empty() || !password || password->empty()) {
                platform::StatusOverlay::showErrorWithStatus(
                    KibHTTPEngine::kPassportFailureMessage);
                return;
            }
            // The same name as the current user's ends the hand-off with neither a question nor a
            // logout.
            if (loginName == UserDefault::sharedUser()->userName()) return;
            // Name and password are copied into the action, since the answer to the question may
            // come after this callback's JSON is gone.
            self->confirmUserSwitch([weak, name = *loginName, secret = *password] {
                if (auto again = weak.lock()) again->signInHandedOverUser(name, secret);
            });
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void KibAppUrlManager::signInHandedOverUser(const std::string& loginName,
                                            const std::string& password) {
    auto delegate = KibAppDelegate::current();
    if (!delegate) return;
    // The old session ends before the new login page is built, and the page gets its addresses,
    // listener and login before it becomes the root, so it is complete when shown.
    delegate->logout();
    auto page = platform::make<KibAutoLoginViewController>();
    page->setLoginUrl_loadingUrl(KibLoginSettings::loginUrl(), KibLoginSettings::loadingUrl());
    page->setDelegate(platform::WeakRef<OrvLoginViewControllerDelegate>(delegate));
    page->setLoginName(loginName);
    page->setPassword(password);
    if (auto* window = appWindow()) window->setRootViewController(page);
}

void KibAppUrlManager::confirmUserSwitch(Proceed proceed) {
    if (!UserDefault::sharedUser()->hasLogined()) {
        if (proceed) proceed();
        return;
    }
    if (switchAlert_) switchAlert_->dismissWithClickedButtonIndex(0, false);
    // Stored only after the old alert is dismissed: a click reported during that dismissal clears
    // the old action, not this one.
    switchProceed_ = std::move(proceed);
    switchAlert_ = std::make_shared<platform::AlertView>(
        kSwitchUserQuestion, "", weak_from_this(), kCancel, std::vector<std::string>{kConfirm});
    switchAlert_->show();
}

void KibAppUrlManager::alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) {
    // A click from an alert that has been replaced must not run the newer question's action.
    if (&alert != switchAlert_.get()) return;
    // The state is emptied before the action runs, so an action that asks a new question does not
    // have it wiped afterwards. The explicit null is needed because a moved-from std::function has
    // no specified content.
    auto proceed = std::move(switchProceed_);
    switchProceed_ = nullptr;
    switchAlert_.reset();
    if (index == alert.firstOtherButtonIndex() && proceed) proceed();
}
