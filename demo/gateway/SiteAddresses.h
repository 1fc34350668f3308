#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace demo {

// The address a running site listens on by its name ("resourceProxy"), empty for no such site.
using SiteAddressOf = std::function<std::string(std::string_view)>;

// Demo data cannot know the free ports the sites get, so its texts name a site's address as
// "{<site>.address}", the site's settings key in braces. Every such mark in a text becomes the
// address ("{<site>.host}" the address without its scheme); a mark naming no listening site
// stays as written.
std::string withSiteAddresses(std::string_view text, const SiteAddressOf& addressOf);
// The same for every string value inside a JSON value (object keys stay as they are).
nlohmann::json withSiteAddresses(nlohmann::json value, const SiteAddressOf& addressOf);

}  // namespace demo
