#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Blowfish.h"
#include "platform/crypto/Crypto.h"

// A self-contained Blowfish for ASCII texts, made per use: set the key, prepare, encrypt.
class FclBlowfish {
  public:
    enum Mode { ECB = 0, CBC = 1 };
    enum Padding { PadWithCount = 0, PadWithZero = 1 };

    FclBlowfish() = default;

    // Lower-case hexadecimal, two digits a byte; the empty text for absent or empty bytes.
    std::string convertDataToHexStr(const std::optional<platform::crypto::Bytes>& data) const;
    // The cipher bytes of the padded text; nothing before a successful `prepare`, for a text
    // beyond ASCII, an unknown mode or padding, or CBC without an 8-character ASCII `IV`.
    std::optional<platform::crypto::Bytes> encrypt(std::string_view text, int mode, int padding);
    // Sets up P and S from `Key`; an empty key or one over 56 bytes leaves the cipher unprepared.
    void prepare();
    // The text padded to whole blocks by the current padding kind.
    std::string pad(std::string_view text) const;

    void encipher(std::uint32_t& xl, std::uint32_t& xr) const { tables_.encipher(xl, xr); }
    void decipher(std::uint32_t& xl, std::uint32_t& xr) const { tables_.decipher(xl, xr); }
    std::uint32_t F(std::uint32_t x) const { return tables_.F(x); }

    const std::string& Key() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }
    const std::string& IV() const { return iv_; }
    void setIV(std::string iv) { iv_ = std::move(iv); }

    int mode() const { return mode_; }
    int padding() const { return padding_; }
    std::uint16_t N() const { return N_; }
    std::uint16_t blockSize() const { return blockSize_; }

  private:
    int mode_ = ECB;
    int padding_ = PadWithCount;
    std::uint16_t N_ = 16;
    std::uint16_t blockSize_ = 8;
    platform::crypto::Blowfish tables_;  // P and S
    bool prepared_ = false;
    std::string key_;
    std::string iv_;
};
