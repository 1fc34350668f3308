#include "demo/gateway/SiteAddresses.h"

#include <cctype>

namespace demo {

namespace {

constexpr std::string_view kSuffix = ".address";

// The site a mark's inside names ("resourceProxy" of "resourceProxy.address"), empty when the
// inside is not of that form.
std::string_view siteNamed(std::string_view inside) {
    if (inside.size() <= kSuffix.size() || !inside.ends_with(kSuffix)) return {};
    auto name = inside.substr(0, inside.size() - kSuffix.size());
    for (unsigned char c : name) {
        if (!std::isalnum(c)) return {};
    }
    return name;
}

}  // namespace

std::string withSiteAddresses(std::string_view text, const SiteAddressOf& addressOf) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('{', at);
        if (open == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        const auto close = text.find('}', open + 1);
        const auto name = close == std::string_view::npos
                              ? std::string_view()
                              : siteNamed(text.substr(open + 1, close - open - 1));
        const std::string address = name.empty() || !addressOf ? std::string() : addressOf(name);
        if (address.empty()) {
            out += '{';
            at = open + 1;
            continue;
        }
        out += address;
        at = close + 1;
    }
    if (at < text.size()) out.append(text.substr(at));
    return out;
}

nlohmann::json withSiteAddresses(nlohmann::json value, const SiteAddressOf& addressOf) {
    if (value.is_string()) {
        return withSiteAddresses(std::string_view(value.get_ref<const std::string&>()), addressOf);
    }
    if (value.is_array() || value.is_object()) {
        for (auto& element : value) element = withSiteAddresses(std::move(element), addressOf);
    }
    return value;
}

}  // namespace demo
