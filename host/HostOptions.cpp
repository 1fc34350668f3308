/*
 * Builds the options from defaults and then lets the arguments overwrite them from left to right.
 * parse() returns either a full set of options or none, with the problem saying why; none with an
 * empty problem means help was asked for. Default places come from the program tree, except that
 * the data folder prefers the user's state folder.
 */
#include "host/HostOptions.h"
#include "platform/foundation/ProgramTree.h"

#include <cstdlib>
#include <string_view>

#include "demo/core/DemoConfig.h"

namespace host {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv() returns null for an unset variable, from which a std::string must not be built;
    // unset and empty thus look alike to callers.
    return value ? std::string(value) : std::string();
}

}  // namespace

const char* HostOptions::usage() {
    return "usage: kib [--settings FILE] [--data DIR] [--script FILE] [--tls-dir DIR]\n"
           "           [--mic FILE.wav] [--photos DIR] [--camera denied|none] [--timings]\n"
           "           [--clock real|virtual] [--missing-pictures FILE]\n";
}

std::string HostOptions::defaultSettingsFile() {
    return platform::ProgramTree::path("/settings/demo.json");
}

std::string HostOptions::defaultPhotosDir() {
    return platform::ProgramTree::path("/demo/data/photos");
}

std::string HostOptions::defaultDataDir() {
    // Only absolute places: a relative one would move with the working folder.
    if (auto state = environment("XDG_STATE_HOME"); !state.empty() && state.front() == '/')
        return state + "/kib";
    if (auto home = environment("HOME"); !home.empty() && home.front() == '/')
        return home + "/.local/state/kib";
    return platform::ProgramTree::buildPath("/kib-data");
}

ParsedHostOptions HostOptions::parse(const std::vector<std::string>& arguments) {
    // The values are matched to the fields by position, so a new field in HostOptions must be
    // given its place here too. timings is left out and keeps its default of false.
    HostOptions options{defaultSettingsFile(),
                        defaultDataDir(),
                        "",
                        demo::defaultTlsDir(),
                        "",
                        defaultPhotosDir(),
                        "",
                        "",
                        ""};
    // Maps each flag that takes a value to the field it fills. A flag without a value, such as
    // --timings, has to be handled before the lookup.
    const std::pair<std::string_view, std::string HostOptions::*> flags[] = {
        {"--settings", &HostOptions::settingsFile},
        {"--data", &HostOptions::dataDir},
        {"--script", &HostOptions::scriptFile},
        {"--tls-dir", &HostOptions::tlsDir},
        {"--mic", &HostOptions::micFile},
        {"--photos", &HostOptions::photosDir},
        {"--camera", &HostOptions::camera},
        {"--missing-pictures", &HostOptions::missingPicturesFile},
        {"--clock", &HostOptions::clock},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Returns at once, so later arguments are not looked at, but a mistake before it is still
        // reported first.
        if (flag == "--help" || flag == "-h") return {std::nullopt, ""};
        if (flag == "--timings") {
            options.timings = true;
            continue;
        }
        std::string HostOptions::*member = nullptr;
        for (const auto& [name, field] : flags) {
            if (flag == name) member = field;
        }
        if (!member) return {std::nullopt, "unknown option " + flag};
        if (i + 1 >= arguments.size() || arguments[i + 1].empty())
            return {std::nullopt, flag + " needs a value"};
        // Steps over the value so that it is not read as a flag. A repeated flag overwrites the
        // earlier value.
        options.*member = arguments[++i];
    }
    // Checked after the loop, so only the last value given counts. Empty passes because it is the
    // default.
    if (!options.camera.empty() && options.camera != "denied" && options.camera != "none")
        return {std::nullopt, "--camera takes denied or none"};
    if (!options.clock.empty() && options.clock != "real" && options.clock != "virtual")
        return {std::nullopt, "--clock takes real or virtual"};
    return {options, ""};
}

}  // namespace host
