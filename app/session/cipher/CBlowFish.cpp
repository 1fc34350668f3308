/*
 * Applies the Blowfish block cipher to a buffer in place, 8 bytes at a time, in one of three
 * chaining modes. The starting chain block given to make is kept unchanged, and each call works on
 * a copy of it, so calls do not depend on one another and one object can serve both directions.
 */
#include "app/session/cipher/CBlowFish.h"

#include <algorithm>

namespace {

void xorInto(std::uint8_t* target, const std::uint8_t* other) {
    for (int i = 0; i < 8; ++i) target[i] ^= other[i];
}

bool knownMode(int mode) {
    return mode == CBlowFish::ECB || mode == CBlowFish::CBC || mode == CBlowFish::CFB;
}

}  // namespace

std::optional<CBlowFish> CBlowFish::make(std::span<const std::uint8_t> key, const Block& chain) {
    using platform::crypto::Blowfish;
    auto core = Blowfish::make(key.first(std::min(key.size(), Blowfish::maxKeyBytes)));
    if (!core) return std::nullopt;
    CBlowFish fish;
    fish.chain0_ = chain;
    fish.core_ = *core;
    return fish;
}

bool CBlowFish::encrypt(std::span<std::uint8_t> buffer, int mode) {
    if (!knownMode(mode)) return false;
    chain_ = chain0_;
    // A buffer of 20 bytes has blocks at 0 and 8; the last 4 bytes stay as they were.
    for (std::size_t at = 0; at + 8 <= buffer.size(); at += 8) {
        const platform::crypto::Blowfish::Block block = buffer.subspan(at).first<8>();
        if (mode == ECB) {
            core_.encipherBlock(block);
        } else if (mode == CBC) {
            xorInto(block.data(), chain_.data());
            core_.encipherBlock(block);
            std::copy(block.begin(), block.end(), chain_.begin());
        } else {
            // In CFB the cipher runs on the chain block and the data is only xored with the
            // result; the cipher text then becomes the next chain block.
            core_.encipherBlock(chain_);
            xorInto(block.data(), chain_.data());
            std::copy(block.begin(), block.end(), chain_.begin());
        }
    }
    return true;
}

bool CBlowFish::decrypt(std::span<std::uint8_t> buffer, int mode) {
    if (!knownMode(mode)) return false;
    chain_ = chain0_;
    for (std::size_t at = 0; at + 8 <= buffer.size(); at += 8) {
        const platform::crypto::Blowfish::Block block = buffer.subspan(at).first<8>();
        // The block is overwritten in place, but the next one chains on its cipher text, so that
        // is saved first.
        Block cipher;
        std::copy(block.begin(), block.end(), cipher.begin());
        if (mode == ECB) {
            core_.decipherBlock(block);
        } else if (mode == CBC) {
            core_.decipherBlock(block);
            xorInto(block.data(), chain_.data());
            chain_ = cipher;
        } else {
            // CFB enciphers here as well: xoring with the same stream a second time restores the
            // plain text.
            core_.encipherBlock(chain_);
            xorInto(block.data(), chain_.data());
            chain_ = cipher;
        }
    }
    return true;
}
