/*
 * Checks which server certificates an HTTPClient accepts, over real TLS on loopback. The suite
 * runs a script once to make a CA and a server certificate in a per-process folder, and each test
 * starts its own HTTPS server from those files. hello() sends one request and returns what its
 * handlers saw, so trust shows up as a completion and distrust as an error.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "platform/foundation/ProgramTree.h"

#include "NetTestFixture.h"
#include "platform/foundation/Settings.h"

namespace platform::net::testing {
namespace {

namespace fs = std::filesystem;

// A CA and a loopback server certificate made for this run; the system does not trust the CA.
class TLSTest : public NetTest {
  protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("kib-net-tls-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        std::string command =
            platform::ProgramTree::path("/tools/make-demo-ca.sh '") + dir.string() + "'";
        made = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    void SetUp() override {
        // A failed script run stops the test here, before a server is built from files that may
        // not exist.
        ASSERT_TRUE(made);
        NetTest::SetUp();
        tls = std::make_unique<LoopbackServer>((dir / "server.pem").string(),
                                               (dir / "server.key").string());
        tls->server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure hello", "text/plain");
        });
        ASSERT_TRUE(tls->start());
    }

    void TearDown() override {
        NetTest::TearDown();
        tls.reset();
    }

    Outcome hello(HTTPClient& c) {
        Outcome outcome;
        auto op = c.operation(tls->url("/hello"));
        watch(op, outcome);
        c.enqueue(op);
        EXPECT_TRUE(RunLoop::main().runUntilIdle(20));
        return outcome;
    }

    static inline fs::path dir;
    static inline bool made = false;
    std::unique_ptr<LoopbackServer> tls;
};

TEST_F(TLSTest, AServerSignedByAnUnknownCAIsRefused) {
    auto outcome = hello(*client);
    EXPECT_EQ(outcome.completions, 0);
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error->code, HTTPErrorCode::ServerCertificateUntrusted);
}

TEST_F(TLSTest, TheSameServerIsAcceptedOnceItsCAIsTrustedAndRefusedAgainAfter) {
    ASSERT_TRUE(client->setTrustedCAFiles({(dir / "ca.pem").string()}));
    auto trusted = hello(*client);
    EXPECT_EQ(trusted.completions, 1) << (trusted.error ? trusted.error->localizedDescription : "");
    EXPECT_EQ(trusted.body, "secure hello");

    // The connection opened under the wider trust must not be reused without it.
    ASSERT_TRUE(client->setTrustedCAFiles({}));
    auto refused = hello(*client);
    ASSERT_EQ(refused.errors, 1);
    EXPECT_EQ(refused.error->code, HTTPErrorCode::ServerCertificateUntrusted);
}

TEST_F(TLSTest, TheSettingNamesACAFileForNewClients) {
    // The setting goes in before the constructor runs. No setTrustedCAFiles() call follows, so the
    // completion has to come from the setting.
    Settings::shared().set("net.trustedCAFile", (dir / "ca.pem").string());
    HTTPClient configured;
    EXPECT_EQ(hello(configured).completions, 1);
}

TEST_F(TLSTest, AFileWithoutACertificateIsNotTrusted) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next line reads it.
    std::ofstream(dir / "junk.pem") << "not a certificate";
    EXPECT_FALSE(client->setTrustedCAFiles({(dir / "junk.pem").string()}));
    EXPECT_FALSE(client->setTrustedCAFiles({(dir / "absent.pem").string()}));
    // The server's key file exists and is in use by the server, but it holds no certificate to
    // trust.
    EXPECT_FALSE(client->setTrustedCAFiles({(dir / "server.key").string()}));
    // The three refused calls must leave the trust as it was, so the server is still unknown.
    EXPECT_EQ(hello(*client).errors, 1);
    // A file trusted once and then overwritten is judged by what it holds now.
    const auto copy = dir / "overwritten.pem";
    fs::copy_file(dir / "ca.pem", copy, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(client->setTrustedCAFiles({copy.string()}));
    std::ofstream(copy, std::ios::trunc) << "not a certificate any more";
    EXPECT_FALSE(client->setTrustedCAFiles({copy.string()}));
}

}  // namespace
}  // namespace platform::net::testing
