#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include "platform/crypto/RsaKey.h"

#include "demo/core/DemoContext.h"

namespace demo {

// The account service's side of the account wire note (docs/account-wire.md): it opens the
// module's parameter texts with the request key's private half and seals its answers under the
// key derived from the app secret. Written from the note, on the platform's ciphers alone.
class AccountWireCodec {
  public:
    // `requestKeyPem`: the PKCS#8 PEM of the request key (demo/data/account/keys/requestKey.pem);
    // `iv`: the "account.aesIV" vector; `appSecret`: the client secret the app was given.
    AccountWireCodec(std::string requestKeyPem, std::string iv, std::string appSecret);
    // The demo's own: the request key of its data, the vector and client secret of its
    // configuration.
    static AccountWireCodec of(const DemoContext& context);
    // The private key of a PKCS#8 PEM text of the demo's keys.
    static std::optional<platform::crypto::RsaKey> privateKeyOf(const std::string& pem);

    struct Opened {
        std::string appId;
        std::string kind;  // "gw", "na" or "ru"
        nlohmann::json fields;
    };
    // Nothing for a text whose signature, key or data does not check out.
    std::optional<Opened> open(const std::string& parameterText) const;
    // Whether the fields' "timeStamp" (milliseconds) lies within `tolerance` seconds of `now`.
    static bool fresh(const Opened& opened, double now, double tolerance);
    // A text as the service takes it: opened, of the kind and from the app key, its time within
    // the tolerance; else the service's refusal: {"result": "-10001"}, or for a time that is off
    // {"result": "-30001"} with the service's own "timeStamp".
    struct Reading {
        std::optional<Opened> opened;
        nlohmann::json refusal;
    };
    Reading read(const std::string& parameterText, const std::string& kind,
                 const std::string& appKey, double now, double tolerance) const;
    // Upper-case hex of the sealed object.
    std::string seal(const nlohmann::json& object) const;

  private:
    std::string requestKeyPem_;
    std::string iv_;
    std::string appSecret_;
};

}  // namespace demo
