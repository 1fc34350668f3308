#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>
#include "platform/foundation/ProgramTree.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "demo/core/DemoServer.h"
#include "platform/crypto/Blowfish.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Clock.h"

namespace demo::test {

inline constexpr const char* appKey = "t3stK3y8";
inline constexpr const char* domain = "testdomain";
inline constexpr const char* operatorAppId = "380012345678901234";
inline constexpr const char* operatorSecret = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
inline constexpr const char* captcha =
    "dGVzdC1jYXB0Y2hhLXRva2VuLWZvci10aGUtc2lnbi1vbi1mb3JtLTAxMjM0";
inline constexpr const char* clientKey = "1234567890";
inline constexpr const char* signOnKey = "T3stS1gnOnK3y!16";
inline constexpr const char* aesIV = "1414213562373095";

// The image token the app sends: the text zero-padded to whole blocks, Blowfish in ECB mode
// under the domain extended with "0" to an even length, in lower-case hexadecimal.
inline std::string imageTokenFor(const std::string& plain, std::string key = domain) {
    using platform::crypto::Blowfish;
    if (key.size() % 2 != 0) key.push_back('0');
    auto fish = Blowfish::make(platform::crypto::toBytes(key));
    platform::crypto::Bytes data = platform::crypto::toBytes(plain);
    data.resize((data.size() + 7) / 8 * 8, 0);
    for (std::size_t at = 0; at < data.size(); at += 8) {
        fish->encipherBlock(std::span(data).subspan(at).first<8>());
    }
    return platform::crypto::hexLower(data);
}

// A demo on free loopback ports and a virtual clock, uploads kept in a fresh folder (or in
// memory when asked).
class DemoFixture : public ::testing::Test {
  protected:
    void startDemo(bool keepUploadsInMemory = false) {
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        storeDir_ = std::filesystem::temp_directory_path() /
                    ("kib-demo-test-" + std::to_string(::getpid()) + "-" + std::to_string(stamp));
        DemoConfig config;
        config.appKey = appKey;
        config.resourceDomain = domain;
        config.operatorAppId = operatorAppId;
        config.operatorAppSecret = operatorSecret;
        config.captcha = captcha;
        config.accountClientKey = clientKey;
        config.signOnKey = signOnKey;
        config.aesIV = aesIV;
        config.dataDir = platform::ProgramTree::path("/demo/data");
        config.storeDir = keepUploadsInMemory ? "" : storeDir_.string();
        config.tlsCertFile = platform::ProgramTree::path("/build/demo-ca/server.pem");
        config.tlsKeyFile = platform::ProgramTree::path("/build/demo-ca/server.key");
        config.now = [this] { return clock_.now(); };
        configure(config);
        server_ = std::make_unique<DemoServer>(std::move(config));
        addSites(*server_);
        auto problem = server_->start();
        ASSERT_FALSE(problem.has_value()) << *problem;
    }
    virtual void addSites(DemoServer&) {}
    // Further keys of a test's own, before the demo is made.
    virtual void configure(DemoConfig&) {}

    void TearDown() override {
        if (server_) server_->stop();
        std::error_code ignored;
        std::filesystem::remove_all(storeDir_, ignored);
    }

    httplib::Client client(std::string_view site) {
        httplib::Client c(std::string(server_->site(site)->host()), server_->port(site));
        c.set_connection_timeout(5);
        c.set_read_timeout(10);
        return c;
    }

    // A client of an HTTPS site that trusts the demo CA only.
    httplib::Client secureClient(std::string_view site) {
        httplib::Client c(server_->site(site)->address());
        c.set_ca_cert_path(platform::ProgramTree::path("/build/demo-ca/ca.pem"));
        c.enable_server_certificate_verification(true);
        c.set_connection_timeout(5);
        c.set_read_timeout(10);
        return c;
    }

    // The token the app sends: DES-ECB of the millisecond time under the app key, in hex.
    static std::string tokenFor(const std::string& plain, const std::string& key = appKey) {
        auto cipher = platform::crypto::desEcbEncrypt(platform::crypto::toBytes(key),
                                                      platform::crypto::toBytes(plain));
        return platform::crypto::hexLower(*cipher);
    }
    // The expiry the app writes into an image token now: eight days after the current second.
    long long imageExpiry() const {
        return static_cast<long long>(clock_.now()) * 1000 + 691200000;
    }
    std::string imageTokenText(const std::string& userId, const std::string& resourceId) const {
        return userId + "@" + std::to_string(imageExpiry()) + "@" + resourceId;
    }
    long long nowMillis() const { return static_cast<long long>(clock_.now() * 1000); }

    httplib::Result askSessionKey(const std::string& userId, const std::string& token,
                                  const std::string& appId = "60001") {
        return client("gateway").Get("/external-gateway/" + appId + "/" + userId + "/" + token);
    }
    std::string fetchSessionKey(const std::string& userId) {
        auto res = askSessionKey(userId, tokenFor(std::to_string(nowMillis())));
        EXPECT_TRUE(res && res->status == 200);
        return res ? res->body : std::string();
    }

    static std::string signOf(const std::string& body, const std::string& key) {
        return platform::crypto::hexLower(platform::crypto::md5(body + "#" + key + "#" + appKey));
    }
    static std::string callPath(const std::string& key, const std::string& service,
                                const std::string& sign, const std::string& appId = "60001") {
        return "/external-gateway/" + key + "/" + appId + "/60001/" + service + "/snapshot/" + sign;
    }
    // A call signed over `signedBody` that sends `body`.
    httplib::Result post(const std::string& key, const std::string& service,
                         const std::string& body, const std::string& signedBody) {
        return client("gateway").Post(callPath(key, service, signOf(signedBody, key)), body,
                                      "application/json");
    }
    httplib::Result call(const std::string& key, const std::string& service,
                         const std::string& body) {
        return post(key, service, body, body);
    }
    static nlohmann::json parsed(const httplib::Result& res) {
        return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
    }

    platform::VirtualClock clock_{1.7e9};
    std::filesystem::path storeDir_;
    std::unique_ptr<DemoServer> server_;
};

// The demo with user 10001 holding a session key, and the payload of a call that must succeed.
class SignedInDemoFixture : public DemoFixture {
  protected:
    void SetUp() override {
        startDemo();
        key = fetchSessionKey("10001");
    }
    nlohmann::json payloadOf(const std::string& service, const nlohmann::json& body) {
        auto reply = parsed(call(key, service, body.dump()));
        EXPECT_EQ(reply["header"]["message_code"], 10000) << service << reply.dump();
        return reply["body"].value("payload", nlohmann::json());
    }
    std::string key;
};

}  // namespace demo::test
