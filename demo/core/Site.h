#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace demo {

struct ControlResult {
    bool ok = true;
    std::string text;
};

// One origin of the servers' side. A site names itself, says on which loopback address it lives
// (each site its own, so cookies of one never reach another) and installs its routes; the origin
// that runs it binds the port and tells it its address before the first request.
class Site {
  public:
    virtual ~Site() = default;

    // Also the settings prefix: the address goes to "<name>.address".
    virtual std::string_view name() const = 0;
    virtual std::string_view host() const = 0;
    virtual bool secure() const { return false; }
    virtual void route(httplib::Server& server) = 0;

    // A control command whose first word the site owns, or nothing when it is not the site's.
    virtual std::optional<ControlResult> command(const std::vector<std::string>& words) {
        return std::nullopt;
    }
    // One line per command the site understands.
    virtual std::string commandHelp() const { return {}; }

    std::string settingsKey() const { return std::string(name()) + ".address"; }
    // Further settings keys that take the same address, for a site that stands for several of
    // the app's addresses.
    virtual std::vector<std::string> moreSettingsKeys() const { return {}; }
    // Settings keys that take the address followed by a path, such as an API's base address.
    struct AddressWithPath {
        std::string key;
        std::string path;
    };
    virtual std::vector<AddressWithPath> addressesWithPath() const { return {}; }
    // Settings keys that hold a JSON list of host names (such as the hosts a client trusts):
    // the site's host joins the list of each.
    virtual std::vector<std::string> hostListKeys() const { return {}; }
    // Settings of values made from the address in another way (another scheme, say).
    virtual std::vector<std::pair<std::string, std::string>> derivedSettings() const { return {}; }
    // "http://127.0.0.2:40123"; empty until the origin is bound.
    const std::string& address() const { return address_; }
    void setAddress(std::string address) { address_ = std::move(address); }

  private:
    std::string address_;
};

}  // namespace demo
