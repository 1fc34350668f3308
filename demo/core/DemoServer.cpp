/*
 * Owns the demo's sites, gives each its own listening origin and answers control commands for
 * them. The constructor creates and wires the sites; start checks the configuration, binds one
 * port per site and hands the serving to a thread; stop undoes that and leaves the sites in place.
 * Addresses are collected from the sites on demand, for the app's settings and for sites that link
 * to one another.
 */
#include "demo/core/DemoServer.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "demo/account/AccountPackageSite.h"
#include "demo/account/AccountPageSite.h"
#include "demo/account/AccountSite.h"
#include "demo/community/CommunitySite.h"
#include "demo/gateway/GatewaySite.h"
#include "demo/home/HomeSite.h"
#include "demo/mobile/MobileSite.h"
#include "demo/operator/OperatorGatewaySite.h"
#include "demo/operator/OperatorSite.h"
#include "demo/operator/OperatorSocketRedirectSite.h"
#include "demo/personal/CourseSite.h"
#include "demo/personal/PersonalCentreSite.h"
#include "demo/portal/PortalSite.h"
#include "demo/resource/ResourceProxySite.h"
#include "demo/signon/SignOnSite.h"
#include "demo/survey/MainSite.h"
#include "demo/survey/SurveySite.h"
#include "demo/update/UpdateSite.h"
#include "platform/foundation/Settings.h"

namespace demo {

namespace {

// Splits on runs of whitespace, so a blank line gives no words at all.
std::vector<std::string> wordsOf(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

// The order here matters: a site's place in the list sets its port offset, and the order in which
// it is offered commands. A site inserted in the middle shifts the port of every site after it.
DemoServer::DemoServer(DemoConfig config) : context_(std::move(config)) {
    // The lookup runs when the gateway calls it, not now, so it can name sites added further down.
    // It captures this, so the server object must stay where it is.
    gateway_ = static_cast<GatewaySite*>(&addSite(std::make_unique<GatewaySite>(
        context_, [this](std::string_view name) { return addressOf(name); })));
    resourceProxy_ = addStandard<ResourceProxySite>();
    update_ = addStandard<UpdateSite>();
    mobileSite_ = addStandard<MobileSite>();
    addSite(std::make_unique<CommunitySite>(
        context_, [this](std::string_view name) { return addressOf(name); }));
    homeSite_ = addStandard<HomeSite>();
    addStandard<OperatorSite>();
    signOn_ = static_cast<SignOnSite*>(&addSite(std::make_unique<SignOnSite>(
        context_, [this](std::string_view name) { return addressOf(name); })));
    // The reference stays good as the list grows, since the list holds pointers and the site
    // itself doesn't move. The package site and the access-code wiring below rely on that.
    auto& account = static_cast<AccountSite&>(*&addSite(std::make_unique<AccountSite>(
        context_, [this](std::string_view key) { return addressSetting(key); })));
    addSite(std::make_unique<AccountPackageSite>(context_, account));
    addSite(std::make_unique<PortalSite>());
    addStandard<PersonalCentreSite>();
    addSite(std::make_unique<SurveySite>());
    addSite(std::make_unique<MainSite>());
    addSite(std::make_unique<AccountPageSite>(AccountPageSite::staticPages()));
    addSite(std::make_unique<AccountPageSite>(AccountPageSite::web(&context_)));
    auto* operatorGateway = addStandard<OperatorGatewaySite>();
    // Set after both sites exist, because the account site is created before the operator gateway
    // it asks. The captured pointer is not owned; the site list keeps the gateway alive.
    account.setNumberForAccessCode([operatorGateway](const std::string& code) {
        return operatorGateway->numberForAccessCode(code);
    });
    operatorGateway->setLookalike(static_cast<OperatorGatewaySite*>(
        &addSite(std::make_unique<OperatorGatewaySite>(context_, *operatorGateway))));
    operatorGateway->setSocketRedirectSites(
        &addSite(std::make_unique<OperatorSocketRedirectSite>(*operatorGateway, true)),
        &addSite(std::make_unique<OperatorSocketRedirectSite>(*operatorGateway, false)));
    addSite(std::make_unique<CourseSite>());
}

// An unknown name gives an empty text, the same as a site that has no address yet.
std::string DemoServer::addressOf(std::string_view name) const {
    for (const auto& site : sites_) {
        if (site->name() == name) return site->address();
    }
    return {};
}

// Stopping here clears the origins, which refer to the sites, before any member is destroyed.
DemoServer::~DemoServer() {
    stop();
}

// Like addSite, but for sites built from the context alone, and it returns the concrete type so
// that no cast is needed. The list owns the site; the pointer is just a view of it.
template <typename T>
T* DemoServer::addStandard() {
    auto site = std::make_unique<T>(context_);
    T* raw = site.get();
    sites_.push_back(std::move(site));
    return raw;
}

Site& DemoServer::addSite(std::unique_ptr<Site> site) {
    sites_.push_back(std::move(site));
    return *sites_.back();
}

// Returns nothing on success, else the reason. The configuration is checked before any socket is
// opened, so a bad one leaves nothing to undo.
std::optional<std::string> DemoServer::start(int basePort) {
    if (running()) return "already started";
    if (auto problem = context_.config.problem()) return problem;
    // The last port used is basePort plus the number of sites minus one. With 21 sites 65515 is
    // accepted, ending at 65535, and 65516 is refused.
    if (basePort < 0 || basePort + static_cast<int>(sites_.size()) > 65536) {
        return "port " + std::to_string(basePort) + " leaves no room for every site";
    }
    const Origin::Tls tls =
        Origin::readTls(context_.config.tlsCertFile, context_.config.tlsKeyFile);
    // Every socket is bound here, one after another (each takes connections from then on), and
    // the servers' threads are started on a thread of their own: making a thread costs this
    // kind of machine most of a millisecond, so an app started beside the demo reaches its first
    // screen while they come. A connection made meanwhile waits in its socket's queue; the
    // gateway, first of the sites, is served first.
    for (std::size_t i = 0; i < sites_.size(); ++i) {
        // Port 0 is passed on unchanged for every site; adding the index would make the second
        // site ask for port 1. Otherwise a base of 9000 puts the gateway on 9000 and the next site
        // on 9001.
        const int port = basePort == 0 ? 0 : basePort + static_cast<int>(i);
        auto origin = std::make_unique<Origin>(*sites_[i], tls);
        // On failure the origins bound so far are released again, so a start is all or nothing.
        // The failing one is not in the list yet and goes with its local pointer.
        if (auto problem = origin->bind(port)) {
            stop();
            return std::string(sites_[i]->name()) + ": " + *problem;
        }
        origins_.push_back(std::move(origin));
    }
    std::vector<Origin*> serving;
    for (auto& origin : origins_) serving.push_back(origin.get());
    // The thread works on its own list of plain pointers and never touches origins_. The origins
    // must therefore outlive it, which stop ensures by joining before it clears them.
    starting_ = std::thread([serving = std::move(serving)] {
        for (Origin* origin : serving) origin->serve();
    });
    return std::nullopt;
}

// Can be called again, or without a start: there is then no thread to join and no origin to end.
void DemoServer::stop() {
    // Joined first, so that no origin is told to serve after it has been told to halt.
    if (starting_.joinable()) starting_.join();
    // A call a test still holds back would keep its server from stopping.
    gateway_->gate().releaseAll();
    if (resourceProxy_) resourceProxy_->uploadGate().releaseAll();
    // All told to end first, so that they wind down side by side.
    for (auto& origin : origins_) origin->halt();
    for (auto& origin : origins_) origin->stop();
    origins_.clear();
}

Site* DemoServer::site(std::string_view name) {
    for (auto& site : sites_) {
        if (site->name() == name) return site.get();
    }
    return nullptr;
}

int DemoServer::port(std::string_view name) const {
    for (const auto& origin : origins_) {
        if (origin->site().name() == name) return origin->port();
    }
    return 0;
}

// Later entries overwrite earlier ones under the same key, so site order decides between two sites
// that set one key. Sites without an address are left out altogether, host lists included.
std::map<std::string, std::string> DemoServer::addressSettings() const {
    std::map<std::string, std::string> values;
    std::map<std::string, nlohmann::json> hostLists;
    bool anySecure = false;
    for (const auto& site : sites_) {
        if (site->address().empty()) continue;
        values[site->settingsKey()] = site->address();
        for (const auto& key : site->moreSettingsKeys()) values[key] = site->address();
        for (const auto& [key, path] : site->addressesWithPath())
            values[key] = site->address() + path;
        for (const auto& [key, value] : site->derivedSettings()) values[key] = value;
        // Several sites may share a host list key, so hosts are gathered first and written after
        // the loop as JSON text: hosts a.test and b.test become ["a.test","b.test"].
        for (const auto& key : site->hostListKeys())
            hostLists.try_emplace(key, nlohmann::json::array())
                .first->second.push_back(std::string(site->host()));
        anySecure = anySecure || site->secure();
    }
    for (const auto& [key, hosts] : hostLists) values[key] = hosts.dump();
    // The app's client trusts the demo's HTTPS through the CA that signed its certificate,
    // which lies beside it; verification itself stays on.
    if (anySecure) values["net.trustedCAFile"] = trustedCAFile();
    return values;
}

// Builds the whole map for one key, so the answer reflects the addresses at the time of the call;
// an unknown key gives an empty text.
std::string DemoServer::addressSetting(std::string_view key) const {
    const auto values = addressSettings();
    auto it = values.find(std::string(key));
    return it == values.end() ? std::string() : it->second;
}

void DemoServer::writeAddresses(platform::Settings& settings) const {
    for (const auto& [key, value] : addressSettings()) settings.set(key, value);
}

std::string DemoServer::trustedCAFile() const {
    return (std::filesystem::path(context_.config.tlsCertFile).parent_path() / "ca.pem").string();
}

std::string DemoServer::help() const {
    std::string text =
        "help                 this list\naddresses            where each site listens\n";
    for (const auto& site : sites_) text += site->commandHelp();
    return text;
}

// The server's own words are tried before the sites, so no site can take over "help" or
// "addresses". After that the first site to return a result ends the search, even when that result
// reports a failure.
ControlResult DemoServer::command(std::string_view line) {
    auto words = wordsOf(line);
    if (words.empty() || words[0] == "help") return {true, help()};
    if (words[0] == "addresses") {
        std::string text;
        for (const auto& site : sites_) text += site->settingsKey() + " " + site->address() + "\n";
        return {true, text};
    }
    for (auto& site : sites_) {
        if (auto result = site->command(words)) return *result;
    }
    return {false, "unknown demo command \"" + words[0] + "\"; try \"help\""};
}

}  // namespace demo
