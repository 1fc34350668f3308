#include "host/EmbeddedDemo.h"

#include <sstream>

#include "platform/foundation/Settings.h"

namespace host {

bool EmbeddedDemo::settingsPointElsewhere(const platform::Settings& settings) {
    return settings.find("gateway.address").has_value();
}

EmbeddedDemo::EmbeddedDemo(demo::DemoConfig config) : server_(std::move(config)) {}

std::optional<std::string> EmbeddedDemo::start(platform::Settings& settings) {
    if (auto problem = server_.start(0)) return problem;
    server_.writeAddresses(settings);
    // The page package the demo offers from the start, for a walk whose first page load must
    // find it ("v2", "broken md5"); by default nothing newer.
    if (auto offer = settings.find("demo.accountPackage"); offer && !offer->empty())
        server_.command("account package " + *offer);
    return std::nullopt;
}

void EmbeddedDemo::addCommand(std::string word, std::string help, Handler handler) {
    commands_.push_back({std::move(word), std::move(help), std::move(handler)});
}

demo::ControlResult EmbeddedDemo::command(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (!words.empty()) {
        for (const auto& command : commands_) {
            if (command.word == words[0]) return command.run(words);
        }
    }
    auto result = server_.command(line);
    if (words.empty() || words[0] == "help") {
        for (const auto& command : commands_) result.text += command.help + "\n";
    }
    return result;
}

}  // namespace host
