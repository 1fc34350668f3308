#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct ParsedHostOptions;

// kib's command line:
//   kib [--settings FILE] [--data DIR] [--script FILE] [--tls-dir DIR] [--mic FILE.wav]
//       [--photos DIR] [--camera denied|none] [--timings]
//       [--clock real|virtual] [--missing-pictures FILE]
struct HostOptions {
    // The settings file; by default the demo's.
    std::string settingsFile;
    // The app's sandbox folder.
    std::string dataDir;
    // Commands to run unattended; empty: ask a person at a prompt.
    std::string scriptFile;
    // The certificate and key the embedded demo's secure sites serve.
    std::string tlsDir;
    // A WAVE file of 16-bit PCM the microphone hears; empty: a quiet tone.
    std::string micFile;
    // The picture files the device's photo album starts with; by default the demo's photos.
    std::string photosDir;
    // The camera: empty as a phone has it (present, allowed); "denied" refused by the person;
    // "none" absent.
    std::string camera;
    // The run loop's clock: empty or "real", the wall clock a person lives by; "virtual", time
    // that moves only as the app is let run (waits and settles take no real time, answers from
    // the servers still arrive in between), as the tests run the walks.
    std::string clock;
    // Where to write, as the run ends, each picture the app asked for by name and did not find
    // (one a line); empty: nowhere.
    std::string missingPicturesFile;
    // After each command, a line with the main thread's busy time for it and the page on top.
    bool timings = false;

    static ParsedHostOptions parse(const std::vector<std::string>& arguments);
    static const char* usage();

    // $XDG_STATE_HOME/kib, else ~/.local/state/kib, else the build's kib-data folder.
    static std::string defaultDataDir();
    static std::string defaultSettingsFile();
    static std::string defaultPhotosDir();
};

struct ParsedHostOptions {
    std::optional<HostOptions> options;
    // Why the line was refused; empty with no options for --help.
    std::string problem;
};

}  // namespace host
