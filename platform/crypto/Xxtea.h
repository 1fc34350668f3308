#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::crypto {

// The corrected block TEA (XXTEA) on n 32-bit words in place, with a 128-bit key of four words.
// Blocks of fewer than two words are left as they are. How bytes become words, and any length
// word, is the caller's business.
using XxteaKey = std::array<std::uint32_t, 4>;
void xxteaEncrypt(std::uint32_t* words, std::size_t n, const XxteaKey& key);
void xxteaDecrypt(std::uint32_t* words, std::size_t n, const XxteaKey& key);

}  // namespace platform::crypto
