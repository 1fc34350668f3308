#include "host/HostApp.h"
#include "platform/foundation/ProgramTree.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "app/framework/KibLaunch.h"
#include "host/EmbeddedDemo.h"
#include "host/HostDeviceMedia.h"
#include "host/HostRunner.h"
#include "host/HostSession.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/media/Microphone.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"

namespace host {

HostApp::HostApp(HostOptions options) : options_(std::move(options)) {}

HostApp::~HostApp() {
    shutDown();
}

bool HostApp::prepare(std::ostream& err) {
    // A virtual clock starts at the wall clock's moment, so the dates the pages show are today's.
    if (options_.clock == "virtual")
        platform::RunLoop::main().setClock(
            std::make_shared<platform::VirtualClock>(platform::RealClock().now()));
    if (!platform::Settings::shared().loadFile(options_.settingsFile)) {
        err << "kib: cannot read the settings file " << options_.settingsFile << "\n";
        return false;
    }
    if (!options_.micFile.empty()) {
        std::string problem;
        microphone_ = platform::MicrophoneSource::wavFile(options_.micFile, problem);
        if (!microphone_) {
            err << "kib: --mic: " << problem << "\n";
            return false;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(options_.dataDir, error);
    if (error || !std::filesystem::is_directory(options_.dataDir)) {
        err << "kib: cannot make the data folder " << options_.dataDir << "\n";
        return false;
    }
    // The crypto library's start (its providers and algorithms) takes milliseconds and needs
    // nothing of the demo's: it runs beside the demo's start rather than after it.
    std::thread cryptoStart([] { platform::crypto::startLibrary(); });
    const bool demoStarted = startDemo(err);
    cryptoStart.join();
    if (!demoStarted) return false;
    setUpProcess();
    return true;
}

bool HostApp::startDemo(std::ostream& err) {
    auto& settings = platform::Settings::shared();
    if (!EmbeddedDemo::settingsPointElsewhere(settings)) {
        auto config = demo::DemoConfig::fromSettings(settings);
        config.tlsCertFile = options_.tlsDir + "/server.pem";
        config.tlsKeyFile = options_.tlsDir + "/server.key";
        // On a virtual clock the servers read the app's time, as the app's tests have them do.
        if (platform::RunLoop::main().virtualClock())
            config.now = [] { return platform::RunLoop::main().now(); };
        demo_ = std::make_unique<EmbeddedDemo>(std::move(config));
        if (auto problem = demo_->start(settings)) {
            err << "kib: the embedded demo does not start: " << *problem << "\n";
            demo_.reset();
            return false;
        }
    }
    return true;
}

// What a start of the app finds: the settings (with the demo's addresses), its sandbox and
// bundle, the log level; and a device that has a push token, as a phone does.
void HostApp::setUpProcess() {
    auto& settings = platform::Settings::shared();
    settings.loadFile(options_.settingsFile);
    if (demo_) demo_->server().writeAddresses(settings);
    platform::Sandbox::setCurrent(std::make_shared<platform::Sandbox>(options_.dataDir));
    platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    platform::Logger::shared().setLevelMask(platform::kLogFlagError | platform::kLogFlagWarning |
                                            platform::kLogFlagInfo);
    platform::Microphone::shared().setSource(microphone_);
    platform::Application::sharedApplication().setDeviceToken(
        platform::crypto::hexLower(platform::crypto::randomBytes(32)));
    // The phone's album and camera.
    HostDeviceMedia::seedPhotos(options_.photosDir);
    HostDeviceMedia::setCamera(options_.camera);
}

void HostApp::launch(HostSession& session) {
    auto& app = platform::Application::sharedApplication();
    app.setExitHandler([&session](int status) { session.requestExit(status); });
    delegate_ = KibLaunch::makeApplicationDelegate();
    app.setDelegate(delegate_);
    app.launch(nullptr);
}

void HostApp::relaunch(HostSession& session) {
    platform::Application::sharedApplication().terminate();
    keepMissingPictures();
    platform::RunLoop::main().reset();
    platform::SharedInstances::resetAll();
    delegate_.reset();
    setUpProcess();
    launch(session);
}

int HostApp::run(std::ostream& out, std::ostream& err) {
    std::ifstream script;
    if (!options_.scriptFile.empty()) {
        script.open(options_.scriptFile);
        if (!script) {
            err << "kib: cannot read the script " << options_.scriptFile << "\n";
            return 2;
        }
    }
    if (!prepare(err)) return 1;
    HostSession session(demo_.get());
    session.setRestartHandler([this, &session] { relaunch(session); });
    launch(session);
    session.settle();
    const int status =
        options_.scriptFile.empty()
            ? HostRunner::runInteractive(session, STDIN_FILENO, out, options_.timings)
            : HostRunner::runScript(session, script, out, options_.timings);
    out.flush();
    shutDown();
    writeMissingPictures(err);
    return status;
}

void HostApp::shutDown() {
    if (delegate_) platform::Application::sharedApplication().terminate();
    keepMissingPictures();
    platform::RunLoop::main().reset();
    platform::SharedInstances::resetAll();
    delegate_.reset();
    if (demo_) demo_->stop();
    demo_.reset();
    platform::Logger::shared().removeAllSinks();
}

void HostApp::keepMissingPictures() {
    for (auto& name : platform::Image::missingNamedImages()) {
        if (std::find(missingPictures_.begin(), missingPictures_.end(), name) ==
            missingPictures_.end())
            missingPictures_.push_back(std::move(name));
    }
}

// One name a line; the file is written even when it stays empty, so a reader knows the run
// got this far.
void HostApp::writeMissingPictures(std::ostream& err) const {
    if (options_.missingPicturesFile.empty()) return;
    std::ofstream file(options_.missingPicturesFile, std::ios::trunc);
    for (const auto& name : missingPictures_) file << name << "\n";
    if (!file) err << "kib: cannot write " << options_.missingPicturesFile << "\n";
}

}  // namespace host
