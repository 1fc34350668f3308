#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace platform {
class ApplicationDelegate;
class MicrophoneSource;
}  // namespace platform

namespace host {

class EmbeddedDemo;
class HostSession;

// The application run under the host: the settings, the sandbox, the bundle, the embedded demo
// unless the settings point elsewhere, and the app launched with its delegate on the real clock.
class HostApp {
  public:
    explicit HostApp(HostOptions options);
    ~HostApp();
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;

    // Sets everything up, runs the script or the prompt, and takes it all down; the exit status.
    int run(std::ostream& out, std::ostream& err);

  private:
    bool prepare(std::ostream& err);
    // The embedded demo, unless the settings point elsewhere; false when it does not start.
    bool startDemo(std::ostream& err);
    void setUpProcess();
    void launch(HostSession& session);
    void relaunch(HostSession& session);
    void shutDown();
    // Keeps the pictures the app asked for and did not find before the shared instances go.
    void keepMissingPictures();
    void writeMissingPictures(std::ostream& err) const;

    HostOptions options_;
    std::unique_ptr<EmbeddedDemo> demo_;
    std::shared_ptr<platform::ApplicationDelegate> delegate_;
    // What the microphone hears (--mic), kept across restarts; null for the quiet tone.
    std::shared_ptr<platform::MicrophoneSource> microphone_;
    // Every picture name asked for and not found, across restarts, in the order first asked.
    std::vector<std::string> missingPictures_;
};

}  // namespace host
