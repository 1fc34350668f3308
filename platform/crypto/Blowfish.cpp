/*
 * Enciphers and deciphers single 8-byte blocks in place with tables derived from the key. make()
 * checks the key's length and lets schedule() fill P_ and S_; after that the cipher methods only
 * read them. The block methods split the bytes into two halves, run the rounds on them and write
 * them back in the same byte order.
 */
#include "platform/crypto/Blowfish.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/crypto/BlowfishTables.h"

namespace platform::crypto {

namespace {

constexpr int kRounds = 16;

// Each byte is widened to unsigned before its shift, as a promoted int could overflow at 24 bits.
// Bytes 01 02 03 04 give 0x01020304.
std::uint32_t readHalf(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void writeHalf(std::uint32_t v, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

}  // namespace

std::optional<Blowfish> Blowfish::make(std::span<const std::uint8_t> key) {
    if (key.empty() || key.size() > maxKeyBytes) return std::nullopt;
    Blowfish fish;
    fish.schedule(key);
    return fish;
}

void Blowfish::schedule(std::span<const std::uint8_t> key) {
    std::copy(std::begin(kBlowfishInitialP), std::end(kBlowfishInitialP), P_.begin());
    for (std::size_t box = 0; box < S_.size(); ++box) {
        std::copy(std::begin(kBlowfishInitialS[box]), std::end(kBlowfishInitialS[box]),
                  S_[box].begin());
    }
    // j runs on from word to word and wraps at the key's end: a 3-byte key A B C gives the words
    // ABCA, BCAB, CABC and so on.
    std::size_t j = 0;
    for (auto& word : P_) {
        std::uint32_t data = 0;
        for (int k = 0; k < 4; ++k) {
            data = data << 8 | key[j];
            j = (j + 1) % key.size();
        }
        word ^= data;
    }
    // Each encipher() works on the previous output and on the entries already replaced, so l and r
    // are not reset and P_ must be finished before S_. That makes 9 + 512 runs.
    std::uint32_t l = 0, r = 0;
    for (std::size_t i = 0; i < P_.size(); i += 2) {
        encipher(l, r);
        P_[i] = l;
        P_[i + 1] = r;
    }
    for (auto& box : S_) {
        for (std::size_t i = 0; i < box.size(); i += 2) {
            encipher(l, r);
            box[i] = l;
            box[i + 1] = r;
        }
    }
}

std::uint32_t Blowfish::F(std::uint32_t x) const {
    const auto a = (x >> 24) & 0xFF, b = (x >> 16) & 0xFF, c = (x >> 8) & 0xFF, d = x & 0xFF;
    return ((S_[0][a] + S_[1][b]) ^ S_[2][c]) + S_[3][d];
}

void Blowfish::encipher(std::uint32_t& xl, std::uint32_t& xr) const {
    for (int i = 0; i < kRounds; ++i) {
        xl ^= P_[i];
        xr ^= F(xl);
        std::swap(xl, xr);
    }
    // Undoes the last round's swap before the two remaining P_ words are mixed in.
    std::swap(xl, xr);
    xr ^= P_[kRounds];
    xl ^= P_[kRounds + 1];
}

void Blowfish::decipher(std::uint32_t& xl, std::uint32_t& xr) const {
    // The same rounds with P_ taken from 17 down to 2, then 1 and 0; F() itself never needs
    // inverting.
    for (int i = kRounds + 1; i > 1; --i) {
        xl ^= P_[i];
        xr ^= F(xl);
        std::swap(xl, xr);
    }
    std::swap(xl, xr);
    xr ^= P_[1];
    xl ^= P_[0];
}

void Blowfish::encipherBlock(Block block) const {
    std::uint32_t l = readHalf(block.data()), r = readHalf(block.data() + 4);
    encipher(l, r);
    writeHalf(l, block.data());
    writeHalf(r, block.data() + 4);
}

void Blowfish::decipherBlock(Block block) const {
    std::uint32_t l = readHalf(block.data()), r = readHalf(block.data() + 4);
    decipher(l, r);
    writeHalf(l, block.data());
    writeHalf(r, block.data() + 4);
}

}  // namespace platform::crypto
