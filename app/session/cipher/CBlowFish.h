#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/crypto/Blowfish.h"

// Blowfish over buffers of whole 8-byte blocks in ECB, CBC or CFB (64-bit feedback) mode.
class CBlowFish {
  public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };
    using Block = std::array<std::uint8_t, 8>;

    // Keys over 56 bytes are cut to their first 56; an empty key gives nothing.
    static std::optional<CBlowFish> make(std::span<const std::uint8_t> key,
                                         const Block& chain = {});

    // In place over the whole blocks of the buffer, each call starting from the initial chaining
    // block; a trailing part of fewer than 8 bytes is left untouched. False (buffer untouched)
    // for a mode other than the three.
    bool encrypt(std::span<std::uint8_t> buffer, int mode);
    bool decrypt(std::span<std::uint8_t> buffer, int mode);

  private:
    CBlowFish() = default;

    Block chain0_{};
    Block chain_{};
    platform::crypto::Blowfish core_;
};
