/*
 * Reads the account module's settings from the shared platform settings on each call, with nothing
 * cached here. Host lists are stored as the text of a JSON array and parsed by list(); addresses
 * and keys are handed back as the settings hold them.
 */
#include "account/core/TovraSettings.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Settings.h"

std::vector<std::string> TovraSettings::list(const std::string& key) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an array,
    // so a bad setting reads as an empty list instead of throwing.
    auto parsed =
        nlohmann::json::parse(platform::Settings::shared().string(key, "[]"), nullptr, false);
    std::vector<std::string> hosts;
    if (!parsed.is_array()) return hosts;
    for (const auto& item : parsed) {
        if (item.is_string() && !item.get<std::string>().empty())
            hosts.push_back(item.get<std::string>());
    }
    return hosts;
}

std::vector<std::string> TovraSettings::ownWebHosts() {
    return list("account.webHosts");
}

std::vector<std::string> TovraSettings::defaultGetMobileHosts() {
    return list("account.getMobileHosts");
}

std::string TovraSettings::gatewayAddress() {
    return platform::Settings::shared().string("account.gatewayAddress");
}

std::string TovraSettings::openApiAddress() {
    return platform::Settings::shared().string("account.openApiAddress");
}

std::string TovraSettings::resourceUpdateAddress() {
    return platform::Settings::shared().string("account.resourceUpdateAddress");
}

std::string TovraSettings::staticPageAddress() {
    return platform::Settings::shared().string("account.staticPageAddress");
}

std::string TovraSettings::webAddress() {
    return platform::Settings::shared().string("account.webAddress");
}

std::string TovraSettings::publicKey(const std::string& name) {
    // The name "requestKey" reads the setting "account.publicKeys.requestKey".
    return platform::Settings::shared().string("account.publicKeys." + name);
}
