// The block function against known-answer vectors made by tools/xxtea-vectors.py, an
// implementation of the corrected block TEA's formulas that shares no code with this one. (The
// first row, zero key and zero block, is also the published first vector of the cipher.)

#include <gtest/gtest.h>

#include <vector>

#include "platform/crypto/Xxtea.h"

namespace {

using platform::crypto::XxteaKey;

// One known answer. The cipher keeps the length, so plain and cipher hold the same number of
// words.
struct Vector {
    XxteaKey key;
    std::vector<std::uint32_t> plain;
    std::vector<std::uint32_t> cipher;
};

// The rows have blocks of 2, 2, 3, 7 and 14 words. The length matters because the cipher runs 6 +
// 52 / n rounds in whole numbers: 32 rounds for 2 words, 23 for 3, 13 for 7 and 9 for 14.
const Vector kVectors[] = {
    {{0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u},
     {0x00000000u, 0x00000000u},
     {0x053704ABu, 0x575D8C80u}},
    {{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u},
     {0x00000001u, 0x00000002u},
     {0x9406F153u, 0x20E739ACu}},
    {{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
     {0xFFFFFFFFu, 0x00000000u, 0x80000000u},
     {0xF635B25Eu, 0x7934BEB5u, 0x947F7F51u}},
    {{0x9E3779B9u, 0x00000000u, 0x12345678u, 0xDEADBEEFu},
     {0x00000001u, 0x00000002u, 0x00000003u, 0x00000004u, 0x00000005u, 0x00000006u, 0x00000007u},
     {0x70DA61D7u, 0xE8999F48u, 0x336BA9EBu, 0x25A16CFBu, 0xBBDF8039u, 0x9022F2ECu, 0x601FE31Bu}},
    {{0x61626364u, 0x65666768u, 0x696A6B6Cu, 0x6D6E6F70u},
     {0x00000000u, 0x01010101u, 0x02020202u, 0x03030303u, 0x04040404u, 0x05050505u, 0x06060606u,
      0x07070707u, 0x08080808u, 0x09090909u, 0x0A0A0A0Au, 0x0B0B0B0Bu, 0x0C0C0C0Cu, 0x0D0D0D0Du},
     {0x8C8D4011u, 0xF0A81894u, 0x5DB03651u, 0x5F320D0Bu, 0x85C99AAAu, 0xAC6E3EACu, 0x53867E2Eu,
      0x3DBD969Fu, 0xC5885F01u, 0x7B2A53EAu, 0x67AAAC6Eu, 0xC06679DDu, 0xD8288007u, 0xEE85442Au}},
};

TEST(Xxtea, EncryptsAndDecryptsTheKnownAnswerVectors) {
    for (const auto& vector : kVectors) {
        // Both functions work in place, so the row is copied first.
        auto words = vector.plain;
        platform::crypto::xxteaEncrypt(words.data(), words.size(), vector.key);
        EXPECT_EQ(words, vector.cipher) << "block of " << words.size() << " words";
        // Decryption starts from the words just encrypted, so a wrong encryption can make the
        // second check fail as well.
        platform::crypto::xxteaDecrypt(words.data(), words.size(), vector.key);
        EXPECT_EQ(words, vector.plain) << "block of " << words.size() << " words";
    }
}

// The cipher mixes each word with its neighbours, and a single word has none. Both directions must
// leave it alone, so that a round trip still holds.
TEST(Xxtea, LeavesABlockOfOneWordAsItIs) {
    std::uint32_t word = 0x12345678u;
    platform::crypto::xxteaEncrypt(&word, 1, {1, 2, 3, 4});
    EXPECT_EQ(word, 0x12345678u);
    platform::crypto::xxteaDecrypt(&word, 1, {1, 2, 3, 4});
    EXPECT_EQ(word, 0x12345678u);
}

}  // namespace
