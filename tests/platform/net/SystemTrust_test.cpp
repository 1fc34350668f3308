#include "platform/net/SystemTrust.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace platform::net {
namespace {

using Certificate = std::unique_ptr<X509, void (*)(X509*)>;

// Every root of the system bundle, as a client reading the bundle itself would trust them.
std::vector<Certificate> systemBundleRoots() {
    std::vector<Certificate> roots;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(SystemTrust::bundlePath().c_str(), "rb"), &std::fclose);
    if (!file) return roots;
    while (X509* root = PEM_read_X509(file.get(), nullptr, nullptr, nullptr))
        roots.emplace_back(root, &X509_free);
    return roots;
}

bool storeVerifies(X509* certificate, bool filled) {
    std::unique_ptr<X509_STORE, void (*)(X509_STORE*)> store(X509_STORE_new(), &X509_STORE_free);
    if (filled) SystemTrust::shared().addTo(store.get());
    std::unique_ptr<X509_STORE_CTX, void (*)(X509_STORE_CTX*)> context(X509_STORE_CTX_new(),
                                                                       &X509_STORE_CTX_free);
    X509_STORE_CTX_init(context.get(), store.get(), certificate, nullptr);
    // Roots of the bundle may have expired; what is checked is the chain to a trusted root.
    X509_STORE_CTX_set_flags(context.get(), X509_V_FLAG_NO_CHECK_TIME);
    return X509_verify_cert(context.get()) == 1;
}

// A store the process-wide trust fills verifies the roots the system bundle holds, first, middle
// and last, as a store that loaded the bundle itself would; an empty store verifies none.
TEST(SystemTrust, AStoreItFillsTrustsTheSystemsRoots) {
    const auto roots = systemBundleRoots();
    if (roots.empty()) GTEST_SKIP() << "no system bundle at " << SystemTrust::bundlePath();
    for (const std::size_t at : {std::size_t(0), roots.size() / 2, roots.size() - 1}) {
        SCOPED_TRACE(at);
        EXPECT_FALSE(storeVerifies(roots[at].get(), false));
        EXPECT_TRUE(storeVerifies(roots[at].get(), true));
    }
}

}  // namespace
}  // namespace platform::net
