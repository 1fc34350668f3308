/*
 * Turns a caller's login configuration into the form the module's pages work with. It copies the
 * whole object first, then overwrites the three coded fields, so the other settings carry over and
 * the caller's object stays unchanged.
 */
#include <algorithm>
#include <map>

#include "account/LoginConfigMode.h"
#include "account/Tovra.h"

namespace {

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Matches the whole text, not its parts: "zm | dm" loses its spaces and finds "zm|dm", while an
// unlisted value gives the fallback.
std::string mapped(const std::string& value, const std::map<std::string, std::string>& codes,
                   const std::string& otherwise) {
    auto it = codes.find(withoutSpaces(value));
    return it == codes.end() ? otherwise : it->second;
}

// 6 holds bits 2 and 4 and gives "qq|weixin"; 0 gives an empty string.
std::string partnerKeys(std::int64_t bits) {
    static const std::pair<std::int64_t, const char*> kKeys[] = {
        {2, "qq"}, {4, "weixin"}, {8, "weibo"}, {16, "tessaly"}};
    std::string keys;
    for (const auto& [bit, key] : kKeys) {
        if (bits & bit) keys += (keys.empty() ? "" : "|") + std::string(key);
    }
    return keys;
}

}  // namespace

std::shared_ptr<LoginConfigMode> Tovra::convertConfigMode(
    const std::shared_ptr<const LoginConfigMode>& config) {
    if (!config) return nullptr;
    auto converted = std::make_shared<LoginConfigMode>(*config);
    converted->setThirdLoginTypeStr(partnerKeys(config->thirdLoginType()));
    converted->setLoginWay(mapped(
        config->loginWay(), {{"zm", "1"}, {"dm", "2"}, {"zm|dm", "1|2"}, {"dm|zm", "2|1"}}, "1"));
    converted->setLoginMode(
        mapped(config->loginMode(), {{"1", "dm"}, {"2", "zm"}, {"3", "dv"}}, "mm"));
    return converted;
}
