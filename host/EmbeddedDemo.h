#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo/core/DemoServer.h"

namespace platform {
class Settings;
}

namespace host {

// The demo servers in the host's own process, on free loopback ports. Its control commands are
// the sites' (each site owns the words it understands, such as "maintenance on") and any the
// host adds for what spans the app and the demo.
class EmbeddedDemo {
  public:
    using Handler = std::function<demo::ControlResult(const std::vector<std::string>& words)>;

    // Settings that already name the gateway point elsewhere: then no demo runs.
    static bool settingsPointElsewhere(const platform::Settings& settings);

    explicit EmbeddedDemo(demo::DemoConfig config);
    // Starts every site and writes their addresses into the settings; else why not.
    std::optional<std::string> start(platform::Settings& settings);
    void stop() { server_.stop(); }

    // A command of the host's own, tried before the sites'; its first word names it.
    void addCommand(std::string word, std::string help, Handler handler);
    demo::ControlResult command(std::string_view line);

    demo::DemoServer& server() { return server_; }

  private:
    struct Command {
        std::string word;
        std::string help;
        Handler run;
    };

    demo::DemoServer server_;
    std::vector<Command> commands_;
};

}  // namespace host
