/*
 * Deciphers a partner's signature and splits it at the first "@" into expiry and passport.
 */
#include "demo/signon/BindingSignature.h"

#include "demo/core/Decimal.h"
#include "demo/core/DomainCipher.h"

namespace demo {

std::optional<BindingSignature> readBindingSignature(std::string_view signature,
                                                     std::string_view domain) {
    auto plain = decipherUnderDomain(signature, domain);
    if (!plain) return std::nullopt;
    // A later "@" stays in the passport, which may also come out empty; the expiry is not compared
    // with the clock here.
    const auto at = plain->find('@');
    if (at == std::string::npos) return std::nullopt;
    auto expiry = decimalNumber(std::string_view(*plain).substr(0, at));
    if (!expiry) return std::nullopt;
    return BindingSignature{*expiry, plain->substr(at + 1)};
}

}  // namespace demo
