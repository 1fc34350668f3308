#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The Blowfish block cipher itself (16 rounds, 64-bit blocks as two big-endian halves), shared by
// `CBlowFish` and `FclBlowfish`, which differ only in how they use it.
class BlowfishCore {
  public:
    // Loads the initial tables and runs the key schedule over the key bytes taken cyclically.
    // The key must not be empty.
    void schedule(const std::uint8_t* key, std::size_t length);

    std::uint32_t F(std::uint32_t x) const;
    void encipher(std::uint32_t& xl, std::uint32_t& xr) const;
    void decipher(std::uint32_t& xl, std::uint32_t& xr) const;

    // A block of 8 bytes, most significant byte of each half first.
    void encipherBlock(std::uint8_t* block) const;
    void decipherBlock(std::uint8_t* block) const;

    std::array<std::uint32_t, 18> P{};
    std::array<std::array<std::uint32_t, 256>, 4> S{};
};
