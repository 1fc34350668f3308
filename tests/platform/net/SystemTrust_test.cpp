#include "platform/net/SystemTrust.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

#include <cstdio>
#include <memory>

namespace platform::net {
namespace {

// A store filled from the process-wide copy verifies a root the system bundle holds, as a store
// that loaded the bundle itself would.
TEST(SystemTrust, AStoreItFillsTrustsTheSystemsRoots) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(SystemTrust::bundlePath().c_str(), "rb"), &std::fclose);
    if (!file) GTEST_SKIP() << "no system bundle at " << SystemTrust::bundlePath();
    std::unique_ptr<X509, void (*)(X509*)> root(
        PEM_read_X509(file.get(), nullptr, nullptr, nullptr), &X509_free);
    ASSERT_TRUE(root);
    EXPECT_GT(SystemTrust::shared().count(), 0u);

    const auto verifies = [&root](bool filled) {
        std::unique_ptr<X509_STORE, void (*)(X509_STORE*)> store(X509_STORE_new(),
                                                                 &X509_STORE_free);
        if (filled) SystemTrust::shared().addTo(store.get());
        std::unique_ptr<X509_STORE_CTX, void (*)(X509_STORE_CTX*)> context(X509_STORE_CTX_new(),
                                                                           &X509_STORE_CTX_free);
        X509_STORE_CTX_init(context.get(), store.get(), root.get(), nullptr);
        // Roots of the bundle may have expired; what is checked is the chain to a trusted root.
        X509_STORE_CTX_set_flags(context.get(), X509_V_FLAG_NO_CHECK_TIME);
        return X509_verify_cert(context.get()) == 1;
    };
    EXPECT_FALSE(verifies(false));
    EXPECT_TRUE(verifies(true));
}

}  // namespace
}  // namespace platform::net
