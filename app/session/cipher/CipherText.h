#pragma once

#include <string>
#include <string_view>

// Small text checks the cipher classes share.
namespace cipher_text {

bool isAscii(std::string_view text);
std::string asciiLower(std::string text);
// The text up to its first zero byte, as the C-string based operations read it.
std::string_view upToFirstZero(std::string_view text);

}  // namespace cipher_text
