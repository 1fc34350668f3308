/*
 * Replaces marks in braces by addresses that a callback supplies. The text version scans once from
 * left to right and does not scan an inserted address again; the JSON version walks arrays and
 * objects and passes each string value to it.
 */
#include "demo/gateway/SiteAddresses.h"

#include <cctype>

namespace demo {

namespace {

constexpr std::string_view kSuffix = ".address";
constexpr std::string_view kHostSuffix = ".host";

// The site a mark's inside names ("resourceProxy" of "resourceProxy.address"), empty when the
// inside is not of that form. `hostOnly` tells the ".host" form, which stands for the address
// without its scheme (an address as a person types it).
std::string_view siteNamed(std::string_view inside, bool& hostOnly) {
    hostOnly = inside.ends_with(kHostSuffix);
    const auto suffix = hostOnly ? kHostSuffix : kSuffix;
    // The size test comes first so that ".address" alone, which names no site, is refused.
    if (inside.size() <= suffix.size() || !inside.ends_with(suffix)) return {};
    auto name = inside.substr(0, inside.size() - suffix.size());
    for (unsigned char c : name) {
        if (!std::isalnum(c)) return {};
    }
    return name;
}

std::string withoutScheme(std::string address) {
    const auto at = address.find("://");
    return at == std::string::npos ? address : address.substr(at + 3);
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
        bool hostOnly = false;
        // Without a closing brace the name stays empty, and the open brace is treated as ordinary
        // text.
        const auto name = close == std::string_view::npos
                              ? std::string_view()
                              : siteNamed(text.substr(open + 1, close - open - 1), hostOnly);
        // Calling an empty std::function throws, so addressOf is tested first; without one every
        // mark stays as written.
        std::string address = name.empty() || !addressOf ? std::string() : addressOf(name);
        if (hostOnly) address = withoutScheme(std::move(address));
        if (address.empty()) {
            // Only the brace is copied and the scan resumes right behind it, so a mark after a
            // stray brace is still found. In "{a{b.address}" the first try fails on the name "a{b"
            // and the second finds "b".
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
        // The explicit string_view selects the text overload; passing the JSON value itself would
        // call this function again without end.
        return withSiteAddresses(std::string_view(value.get_ref<const std::string&>()), addressOf);
    }
    if (value.is_array() || value.is_object()) {
        for (auto& element : value) element = withSiteAddresses(std::move(element), addressOf);
    }
    return value;
}

}  // namespace demo
