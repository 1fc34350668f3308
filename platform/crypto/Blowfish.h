#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform::crypto {

// The Blowfish block cipher itself: key schedule and one 64-bit block (two big-endian 32-bit
// halves) at a time, 16 rounds. Chaining modes, padding and key conventions belong to the
// callers. Our own, since OpenSSL keeps Blowfish only in its legacy provider.
class Blowfish {
  public:
    static constexpr std::size_t blockSize = 8;
    static constexpr std::size_t maxKeyBytes = 56;
    using Block = std::span<std::uint8_t, blockSize>;

    // All-zero tables, as no key schedule has run: a stand-in until `make` gives a keyed one.
    Blowfish() = default;
    // Loads the initial tables and runs the key schedule over the key bytes taken cyclically.
    // Nothing for an empty key or one over 56 bytes.
    static std::optional<Blowfish> make(std::span<const std::uint8_t> key);

    std::uint32_t F(std::uint32_t x) const;
    void encipher(std::uint32_t& xl, std::uint32_t& xr) const;
    void decipher(std::uint32_t& xl, std::uint32_t& xr) const;

    // In place, most significant byte of each half first.
    void encipherBlock(Block block) const;
    void decipherBlock(Block block) const;

  private:
    void schedule(std::span<const std::uint8_t> key);

    std::array<std::uint32_t, 18> P_{};
    std::array<std::array<std::uint32_t, 256>, 4> S_{};
};

}  // namespace platform::crypto
