#pragma once

#include <cstdint>
#include <string>

// The secure parameter module: the parameter texts of the gateway, network-auth and
// resource-update requests, the decryption of the gateway's answers, and the account service's
// public keys. The formats are the account wire note's (docs/account-wire.md): a one-time
// request key sealed with the request-key public key, the request's fields under it, and an
// HMAC-SHA1 over both with the app secret; answers come sealed under a key derived from the app
// secret. No key is built in: the public keys and the vector are settings.
class TovraCryptoBridge {
  public:
    static void markInitialised();
    static bool isInitialised();
    // A login page came to the top; counted for whoever watches the pages.
    static void notePageOnTop();
    static std::int64_t pagesOnTop();

    static std::string gatewayParameterString(const std::string& appKey,
                                              const std::string& appSecret,
                                              const std::string& mode);
    static std::string networkAuthParameterString(const std::string& appKey,
                                                  const std::string& appSecret,
                                                  const std::string& accessCode,
                                                  const std::string& networkAuthParams);
    static std::string resourceUpdateParameterString(
        const std::string& appKey, const std::string& appSecret, const std::string& resourceType,
        const std::string& version, const std::string& vendorIdentifier, const std::string& extra);

    // The JSON object text of a sealed answer; the empty text when it does not open to one.
    static std::string decryptPreGetMobileAnswer(const std::string& data);
    static std::string decryptNetworkAuthAnswer(const std::string& responseData);

    static std::string requestKeyPublicKey();
    static std::string pagePackagePublicKey();
};
