#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace demo {

// What a partner binding's signature carries: "<expiry ms>@<passport>", the expiry in the app's
// local wall-clock time read as if it were GMT.
struct BindingSignature {
    long long expiryMillis = 0;
    std::string passport;
};

// The signature read back under the resource domain's key (see DomainCipher); nothing when it
// does not decipher or is not a decimal expiry, "@" and a passport.
std::optional<BindingSignature> readBindingSignature(std::string_view signature,
                                                     std::string_view domain);

}  // namespace demo
