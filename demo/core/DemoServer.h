#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "demo/core/DemoContext.h"
#include "demo/core/Origin.h"
#include "demo/core/Site.h"

namespace platform {
class Settings;
}

namespace demo {

class GatewaySite;
class ResourceProxySite;
class UpdateSite;
class MobileSite;
class HomeSite;
class SignOnSite;

// The servers' side on loopback: every site on its own address and port. Made with the standard
// sites (gateway, resource proxy, update service, mobile site, community site, personal home
// site, operator, sign-on service, account service, portal, personal centre, the account
// service's static-page and web hosts, the operator's gateway and its lookalike); more can be
// added before start.
class DemoServer {
  public:
    explicit DemoServer(DemoConfig config);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // Only before start.
    Site& addSite(std::unique_ptr<Site> site);

    // basePort 0 picks free ports; otherwise the n-th site listens on basePort + n (the gateway
    // first). Nothing when every site listens, else why not (and nothing listens).
    std::optional<std::string> start(int basePort = 0);
    void stop();
    bool running() const { return !origins_.empty(); }

    Site* site(std::string_view name);
    const std::vector<std::unique_ptr<Site>>& sites() const { return sites_; }
    // 0 while not listening.
    int port(std::string_view name) const;
    // Each site's address under "<name>.address" (such as "gateway.address") and the further
    // keys the sites name; with an HTTPS site running, "net.trustedCAFile" as well.
    void writeAddresses(platform::Settings& settings) const;
    // What writeAddresses writes, by key; the lists of `Site::hostListKeys` as JSON arrays.
    std::map<std::string, std::string> addressSettings() const;
    // One of those values; empty when nothing writes the key.
    std::string addressSetting(std::string_view key) const;
    // The demo CA's certificate: "ca.pem" beside the certificate the HTTPS origins serve.
    std::string trustedCAFile() const;

    // One control command, such as "maintenance on"; "help" lists them.
    ControlResult command(std::string_view line);

    DemoContext& context() { return context_; }
    GatewaySite& gateway() { return *gateway_; }
    ResourceProxySite& resourceProxy() { return *resourceProxy_; }
    UpdateSite& update() { return *update_; }
    MobileSite& mobileSite() { return *mobileSite_; }
    HomeSite& homeSite() { return *homeSite_; }
    SignOnSite& signOn() { return *signOn_; }

  private:
    template <typename T>
    T* addStandard();
    std::string help() const;
    // The site's address, empty while it does not listen.
    std::string addressOf(std::string_view name) const;

    DemoContext context_;
    std::vector<std::unique_ptr<Site>> sites_;
    std::vector<std::unique_ptr<Origin>> origins_;
    // Starts the origins' server threads after start() returned.
    std::thread starting_;
    GatewaySite* gateway_ = nullptr;
    ResourceProxySite* resourceProxy_ = nullptr;
    UpdateSite* update_ = nullptr;
    MobileSite* mobileSite_ = nullptr;
    HomeSite* homeSite_ = nullptr;
    SignOnSite* signOn_ = nullptr;
};

}  // namespace demo
