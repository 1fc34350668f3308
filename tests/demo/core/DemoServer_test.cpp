/*
 * Exercises a started demo server as a whole: the address each site reports, TLS, and the text
 * control commands, then the settings and data the server is built from. DemoServerTest starts the
 * server with one extra HTTPS site, so the address and certificate checks have a secure site under
 * their own control. The plain tests after it build their own DemoConfig, DemoServer or DemoData,
 * because they need starts that fail or no server at all.
 */
#include "demo/core/DemoServer.h"
#include "platform/foundation/ProgramTree.h"

#include "demo/gateway/GatewaySite.h"

#include <set>

#include "demo/DemoFixture.h"
#include "platform/foundation/Settings.h"

namespace demo::test {
namespace {

// A site is one small class: this one answers over HTTPS with the demo certificate.
class SecureTestSite final : public Site {
  public:
    std::string_view name() const override { return "secureTest"; }
    // The address test requires every site to have a host of its own, so this loopback address
    // must not be used by another site.
    std::string_view host() const override { return "127.0.0.30"; }
    // This makes the site's address begin with https and makes its start depend on the certificate
    // files.
    bool secure() const override { return true; }
    void route(httplib::Server& server) override {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello over TLS", "text/plain");
        });
    }
};

class DemoServerTest : public DemoFixture {
  protected:
    void addSites(DemoServer& server) override {
        // The server takes ownership of the site, which then appears in sites() beside the
        // built-in ones and can be looked up by its name.
        server.addSite(std::make_unique<SecureTestSite>());
    }
    void SetUp() override { startDemo(); }
};

TEST_F(DemoServerTest, EverySiteHasItsOwnHostAndWritesItsAddress) {
    platform::Settings settings;
    server_->writeAddresses(settings);
    // A set drops duplicates, so its size equals the number of sites only if no two share a host.
    std::set<std::string> hosts;
    for (const auto& site : server_->sites()) {
        hosts.insert(std::string(site->host()));
        EXPECT_GT(server_->port(site->name()), 0);
        EXPECT_EQ(settings.string(site->settingsKey()), site->address());
    }
    EXPECT_EQ(hosts.size(), server_->sites().size());
    EXPECT_EQ(settings.string("gateway.address"),
              "http://127.0.0.2:" + std::to_string(server_->port("gateway")));
    for (const char* key : {"resourceProxy.address", "update.address", "mobileSite.address"}) {
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the address has this prefix.
        EXPECT_EQ(settings.string(key).rfind("http://127.0.0.", 0), 0u) << key;
    }
    EXPECT_EQ(settings.string("secureTest.address").rfind("https://127.0.0.30:", 0), 0u);
}

TEST_F(DemoServerTest, HttpsOriginIsTrustedOnlyThroughTheDemoCa) {
    int port = server_->port("secureTest");
    httplib::SSLClient trusting("127.0.0.30", port);
    trusting.set_ca_cert_path(platform::ProgramTree::path("/build/demo-ca/ca.pem"));
    trusting.enable_server_certificate_verification(true);
    auto res = trusting.Get("/hello");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->body, "hello over TLS");

    // This client differs from the first only in not being given the demo CA. As the first one has
    // just succeeded, a refusal here comes from certificate verification and not from a server
    // that is down.
    httplib::SSLClient untrusting("127.0.0.30", port);
    untrusting.enable_server_certificate_verification(true);
    auto refused = untrusting.Get("/hello");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), httplib::Error::SSLServerVerification);
}

TEST_F(DemoServerTest, ControlCommandsReachTheSitesThatOwnThem) {
    auto help = server_->command("help");
    EXPECT_TRUE(help.ok);
    for (const char* word : {"maintenance", "sessions", "update", "calls", "addresses"}) {
        EXPECT_NE(help.text.find(word), std::string::npos) << word;
    }
    EXPECT_NE(server_->command("addresses").text.find(server_->gateway().address()),
              std::string::npos);
    auto unknown = server_->command("frobnicate now");
    EXPECT_FALSE(unknown.ok);
}

TEST(DemoServerStartTest, RefusesUnusableSettingsAndMissingCertificates) {
    // Each call returns a fresh configuration, so a case changes one thing and the refusal can be
    // put down to that change.
    auto base = [] {
        DemoConfig config;
        config.appKey = appKey;
        config.resourceDomain = domain;
        config.dataDir = platform::ProgramTree::path("/demo/data");
        return config;
    };
    // The lengths are 0, 5 and 9, on both sides of the 8 characters the demo settings use; 9 shows
    // that a longer key is refused too, not cut.
    for (const char* key : {"", "short", "ninechars"}) {
        auto config = base();
        config.appKey = key;
        DemoServer server(config);
        // start() returns a description of the problem, so a value here means failure.
        EXPECT_TRUE(server.start().has_value()) << key;
        EXPECT_FALSE(server.running());
    }
    auto config = base();
    config.tlsCertFile = "/nonexistent/server.pem";
    config.tlsKeyFile = "/nonexistent/server.key";
    DemoServer server(config);
    // A site that asks for TLS makes the unreadable certificate files matter.
    server.addSite(std::make_unique<SecureTestSite>());
    auto problem = server.start();
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("cannot serve HTTPS"), std::string::npos) << *problem;
    EXPECT_FALSE(server.running());
    // One HTTPS failure stops the whole start: even the gateway, which speaks plain HTTP, is left
    // without an address.
    EXPECT_TRUE(server.gateway().address().empty());
}

TEST(DemoConfigTest, TakesTheKeysFromTheDemoSettings) {
    platform::Settings settings;
    ASSERT_TRUE(settings.loadFile(defaultSettingsFile()));
    auto config = DemoConfig::fromSettings(settings);
    // The message is evaluated only when the check fails, which is when the optional holds a
    // value, so the dereference is valid.
    EXPECT_FALSE(config.problem().has_value()) << *config.problem();
    EXPECT_EQ(config.appId, "60001");
    EXPECT_EQ(config.appKey.size(), 8u);

    // The domain keys the image tokens' Blowfish: 56 characters at most.
    config.resourceDomain = std::string(56, 'd');
    EXPECT_FALSE(config.problem().has_value());
    config.resourceDomain.push_back('d');
    EXPECT_TRUE(config.problem().has_value());
}

TEST(DemoDataTest, UsersComeFromTheDataAndNamesStayInTheFolder) {
    DemoData data(defaultDataDir());
    auto users = data.users();
    ASSERT_FALSE(users.empty());
    auto found = data.findUser(users[0].userName);
    ASSERT_TRUE(found.has_value());
    EXPECT_FALSE(found->password.empty());
    EXPECT_FALSE(data.findUser("nobody").has_value());

    // Refused are the empty name, names that begin with a dot, both kinds of slash and a space.
    // readFile has to refuse them by itself, since callers may pass a name without checking it
    // first.
    for (const char* name : {"", ".", "..", ".hidden", "a/b", "a\\b", "../users.json", "a b"}) {
        EXPECT_FALSE(DemoData::isPlainName(name)) << name;
        EXPECT_FALSE(data.readFile("services", name).has_value()) << name;
    }
    // Dots and underscores inside a name stay allowed, as service files are named this way.
    EXPECT_TRUE(DemoData::isPlainName("kib.class.list_nocount.json"));
}

}  // namespace
}  // namespace demo::test
