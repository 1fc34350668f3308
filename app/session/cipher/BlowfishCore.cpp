/*
 * Runs the Blowfish rounds over the object's own P and S tables. The schedule has to run first,
 * because it fills the tables that the round function and both directions read; after that they
 * are only read. The block functions convert 8 bytes to two words, call the word version and write
 * the words back in place.
 */
#include "app/session/cipher/BlowfishCore.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/session/cipher/BlowfishTables.h"

namespace {

constexpr int kRounds = 16;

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

void BlowfishCore::schedule(const std::uint8_t* key, std::size_t length) {
    std::copy(std::begin(kBlowfishInitialP), std::end(kBlowfishInitialP), P.begin());
    for (std::size_t box = 0; box < S.size(); ++box) {
        std::copy(std::begin(kBlowfishInitialS[box]), std::end(kBlowfishInitialS[box]),
                  S[box].begin());
    }
    std::size_t j = 0;
    for (auto& word : P) {
        std::uint32_t data = 0;
        for (int k = 0; k < 4; ++k) {
            // The key index runs on from word to word and wraps at the end: with a 5-byte key the
            // first word takes bytes 0 to 3 and the second takes 4, 0, 1, 2. A length of zero
            // would make the modulo undefined.
            data = data << 8 | key[j];
            j = (j + 1) % length;
        }
        word ^= data;
    }
    std::uint32_t l = 0, r = 0;
    for (std::size_t i = 0; i < P.size(); i += 2) {
        // Each pair is the encryption of the pair before it under the tables as changed so far, so
        // P must be finished before S and the boxes filled in order; l and r carry over between
        // the two loops.
        encipher(l, r);
        P[i] = l;
        P[i + 1] = r;
    }
    for (auto& box : S) {
        for (std::size_t i = 0; i < box.size(); i += 2) {
            encipher(l, r);
            box[i] = l;
            box[i + 1] = r;
        }
    }
}

std::uint32_t BlowfishCore::F(std::uint32_t x) const {
    const auto a = (x >> 24) & 0xFF, b = (x >> 16) & 0xFF, c = (x >> 8) & 0xFF, d = x & 0xFF;
    // The sums rely on unsigned wrap-around at 32 bits, and the add, xor, add order is part of the
    // cipher.
    return ((S[0][a] + S[1][b]) ^ S[2][c]) + S[3][d];
}

void BlowfishCore::encipher(std::uint32_t& xl, std::uint32_t& xr) const {
    for (int i = 0; i < kRounds; ++i) {
        xl ^= P[i];
        xr ^= F(xl);
        std::swap(xl, xr);
    }
    // Undoes the swap of the last round before the two remaining P words are applied.
    std::swap(xl, xr);
    xr ^= P[kRounds];
    xl ^= P[kRounds + 1];
}

void BlowfishCore::decipher(std::uint32_t& xl, std::uint32_t& xr) const {
    // The same rounds with the P words taken from 17 down to 0 undo encipher; F itself needs no
    // inverse.
    for (int i = kRounds + 1; i > 1; --i) {
        xl ^= P[i];
        xr ^= F(xl);
        std::swap(xl, xr);
    }
    std::swap(xl, xr);
    xr ^= P[1];
    xl ^= P[0];
}

void BlowfishCore::encipherBlock(std::uint8_t* block) const {
    std::uint32_t l = readHalf(block), r = readHalf(block + 4);
    encipher(l, r);
    writeHalf(l, block);
    writeHalf(r, block + 4);
}

void BlowfishCore::decipherBlock(std::uint8_t* block) const {
    std::uint32_t l = readHalf(block), r = readHalf(block + 4);
    decipher(l, r);
    writeHalf(l, block);
    writeHalf(r, block + 4);
}
