// kib-demo-gateway: the servers' side of the app on loopback, until killed.
//
//   kib-demo-gateway [--port N] [--data DIR] [--settings FILE] [--demo-data DIR] [--tls-dir DIR]
//
// --port N: the gateway listens on N and the other sites on N+1, N+2, ...; 0 (the default) picks
// free ports. --data DIR keeps uploads in DIR (in memory without it).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "demo/core/DemoServer.h"
#include "platform/foundation/Settings.h"

namespace {

struct Options {
    int port = 0;
    std::string storeDir;
    std::string settingsFile = demo::defaultSettingsFile();
    std::string dataDir = demo::defaultDataDir();
    std::string tlsDir = demo::defaultTlsDir();
};

std::optional<int> portOf(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    int port = std::stoi(text);
    return port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        std::string value = argv[++i];
        if (flag == "--port") {
            auto port = portOf(value);
            if (!port) return std::nullopt;
            options.port = *port;
        } else if (flag == "--data") {
            options.storeDir = value;
        } else if (flag == "--settings") {
            options.settingsFile = value;
        } else if (flag == "--demo-data") {
            options.dataDir = value;
        } else if (flag == "--tls-dir") {
            options.tlsDir = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: kib-demo-gateway [--port N] [--data DIR] [--settings FILE] "
                     "[--demo-data DIR] [--tls-dir DIR]\n";
        return 2;
    }
    platform::Settings settings;
    if (!settings.loadFile(options->settingsFile)) {
        std::cerr << "cannot read the settings file " << options->settingsFile << "\n";
        return 1;
    }
    auto config = demo::DemoConfig::fromSettings(settings);
    config.dataDir = options->dataDir;
    config.storeDir = options->storeDir;
    config.tlsCertFile = options->tlsDir + "/server.pem";
    config.tlsKeyFile = options->tlsDir + "/server.key";

    // Blocked before the server threads start, so that they inherit the mask and only the
    // wait below takes the signal.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    demo::DemoServer server(std::move(config));
    if (auto problem = server.start(options->port)) {
        std::cerr << "kib-demo-gateway: " << *problem << "\n";
        return 1;
    }
    const auto& sites = server.sites();
    std::cout << "listening on " << sites.front()->address() << "\n";
    for (std::size_t i = 1; i < sites.size(); ++i) {
        std::cout << sites[i]->settingsKey() << " " << sites[i]->address() << "\n";
    }
    // The further settings an app run against these servers needs, such as the account
    // service's OAuth base and the demo CA to trust.
    platform::Settings written;
    server.writeAddresses(written);
    for (const auto& [key, value] : written.all()) {
        if (!server.site(key.substr(0, key.find('.'))) || !key.ends_with(".address"))
            std::cout << key << " " << value << "\n";
    }
    std::cout.flush();

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
