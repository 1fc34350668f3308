#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace demo {

// The app's Blowfish texts keyed with the resource domain (image tokens, binding signatures):
// lower-case hexadecimal of Blowfish-ECB, the plain text zero-padded to whole 8-byte blocks,
// under the domain extended with "0" to an even length. The plain text up to its first zero
// byte; nothing when the text is not lower-case hexadecimal of whole blocks, is longer than a
// token can be, or the domain gives no usable key.
std::optional<std::string> decipherUnderDomain(std::string_view hex, std::string_view domain);

}  // namespace demo
