#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/composer/JixVoiceRecorder.h"
#include "app/composer/JixVoiceView.h"
#include "app/session/UserDefault.h"
#include "app/support/GatewayFixture.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/Microphone.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace voice::test {

// A signed-in user with the app's pictures and a key window whose page holds what a test puts
// there; the microphone hears a tone at a level the test may state.
class VoiceFixture : public gateway::test::GatewayFixture {
  protected:
    static constexpr const char* kUser = "10001";

    void SetUp() override {
        GatewayFixture::SetUp();
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        UserDefault::sharedUser()->setUserId(std::string(kUser));
        page = platform::make<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        settle();
    }
    void TearDown() override {
        window.reset();
        GatewayFixture::TearDown();
    }

    std::shared_ptr<JixVoiceRecorder> recorder() { return JixVoiceRecorder::sharedInstence(); }
    JixVoiceView& overlay() { return *recorder()->detectView(); }
    std::string hint() { return overlay().infoLabel()->text(); }
    bool overlayShown() { return overlay().window() == window.get(); }
    static bool ignoringTouches() {
        return platform::Application::sharedApplication().isIgnoringInteractionEvents();
    }
    // The microphone's level as the meter reads it, in decibels.
    static void speakAt(double decibels) {
        auto tone = platform::MicrophoneSource::quietTone();
        tone->setStatedPower(decibels);
        platform::Microphone::shared().setSource(tone);
    }
    static std::filesystem::path userFolder(const std::string& userId) {
        return platform::Sandbox::current()->documents() / userId;
    }
    // A recording held for so long on the clock, then stopped.
    std::optional<JixVoiceRecorder::VoiceClip> record(double seconds) {
        recorder()->startRecording();
        platform::RunLoop::main().runFor(seconds);
        return recorder()->stopRecording();
    }

    std::shared_ptr<platform::ViewController> page;
    std::shared_ptr<platform::Window> window;
    platform::Driver driver;
};

}  // namespace voice::test
