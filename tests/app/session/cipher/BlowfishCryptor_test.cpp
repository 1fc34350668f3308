/*
 * Checks a Blowfish text cipher that writes its cipher text as hex digits, and the string helpers
 * built on it. Texts are filled with zero bytes to whole blocks, and the padding disappears again
 * on decryption. CBlowFish serves as the reference for the expected digits. A cryptor remembers
 * the key of its latest call, and the string helpers go through one shared instance, so the
 * fixture resets shared state after each test.
 */
#include "app/session/cipher/BlowfishCryptor.h"

#include <gtest/gtest.h>

#include "app/session/cipher/CBlowFish.h"
#include "app/session/cipher/NSString_JixCryptor.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/SharedInstances.h"

namespace crypto = platform::crypto;
using crypto::Bytes;

namespace {

class BlowfishCryptorTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

// Takes the data by value because encrypt works in place. Callers pass whole blocks, since
// CBlowFish leaves a shorter rest unenciphered.
std::string ecbHex(const std::string& key, Bytes data) {
    auto fish = CBlowFish::make(crypto::toBytes(key));
    fish->encrypt(data, CBlowFish::ECB);
    return crypto::hexUpper(data);
}

}  // namespace

TEST_F(BlowfishCryptorTest, OddKeysAreExtendedWithAZeroCharacter) {
    BlowfishCryptor cryptor;
    // Seven key characters become eight by adding the character "0", not a zero byte. key() still
    // reports the key as it was given.
    const auto seven = cryptor.encryptString("1700000000000", "abcdefg", 0);
    EXPECT_EQ(cryptor.key(), "abcdefg");
    const auto eight = cryptor.encryptString("1700000000000", "abcdefg0", 0);
    ASSERT_TRUE(seven && eight);
    EXPECT_EQ(*seven, *eight);
    Bytes padded = crypto::toBytes("1700000000000");
    // The 13 text bytes are filled to 16 with zero bytes, matching what the cryptor does itself.
    padded.resize(16, 0);
    EXPECT_EQ(*seven, ecbHex("abcdefg0", padded));
    // Another eighth character changes the result, so the added "0" really takes part in the key.
    EXPECT_NE(*cryptor.encryptString("1700000000000", "abcdefgh", 0), *seven);
}

TEST_F(BlowfishCryptorTest, TextIsZeroPaddedToWholeBlocksOnly) {
    BlowfishCryptor cryptor;
    // Pairs of text length and hex digits: 13 bytes fill two blocks, 16 bytes, and so give 32
    // digits. A text of exactly 8 or 16 bytes gains no extra block.
    const std::pair<std::size_t, std::size_t> cases[] = {
        {1, 16}, {8, 16}, {13, 32}, {16, 32}, {17, 48}};
    for (const auto& [length, digits] : cases) {
        const auto hex = cryptor.encryptString(std::string(length, 'a'), "domain", 0);
        ASSERT_TRUE(hex);
        EXPECT_EQ(hex->size(), digits) << length;
        EXPECT_EQ(*hex, crypto::hexUpper(*crypto::hexDecode(*hex)));  // upper case
    }
}

TEST_F(BlowfishCryptorTest, DecryptionGivesTheAsciiTextBackInEveryMode) {
    BlowfishCryptor cryptor;
    for (int mode : {0, 1, 2}) {
        for (const std::string text : {"u1@1700691200000@res-42", "Mixed Case Text", "12345678"}) {
            const auto hex = cryptor.encryptString(text, "domainword", mode);
            ASSERT_TRUE(hex);
            EXPECT_EQ(cryptor.decryptString(*hex, "domainword", mode), text) << mode;
        }
    }
    // A rest shorter than a block is ignored.
    const auto hex = cryptor.encryptString("abcdefgh", "k", 0);
    EXPECT_EQ(cryptor.decryptString(*hex + "abc", "k", 0), "abcdefgh");
}

TEST_F(BlowfishCryptorTest, EmptyKeyOrTextGivesNothing) {
    BlowfishCryptor cryptor;
    ASSERT_TRUE(cryptor.encryptString("text", "domain", 0));
    EXPECT_FALSE(cryptor.encryptString("text", "", 0));  // no cipher of the old key stays
    EXPECT_EQ(cryptor.key(), "");
    // Twenty digits are ten bytes, more than a block, so the empty key is what causes the refusal.
    EXPECT_FALSE(cryptor.decryptString("00112233445566778899", "", 0));
    EXPECT_FALSE(cryptor.encryptString("", "domain", 0));
    EXPECT_FALSE(cryptor.decryptString("", "domain", 0));
    // 7 is no known mode; the key and text are both usable here.
    EXPECT_FALSE(cryptor.encryptString("text", "domain", 7));
}

TEST_F(BlowfishCryptorTest, DecryptionOfBadCipherTextGivesNothingOrTheLenientReading) {
    BlowfishCryptor cryptor;
    // Exactly one block, so it deciphers without a rest. The first four bytes lie above 0x7F and
    // make the result unreadable as ASCII.
    const Bytes highBytes = {0xC3, 0xA9, 0xFF, 0x80, 0x41, 0x42, 0x43, 0x44};
    const std::string sealed = ecbHex("domain", highBytes);
    EXPECT_FALSE(cryptor.decryptString(sealed, "domain", 0));  // not ASCII
    // Too little input gives an empty text here, whereas empty input gives no value at all.
    EXPECT_EQ(cryptor.decryptString("abc", "domain", 0), "");  // no whole block
    EXPECT_EQ(cryptor.decryptString("0", "domain", 0), "");
}

TEST_F(BlowfishCryptorTest, TheTextExtensionLowerCasesBothWays) {
    const auto hex = NSString_JixCryptor::encryptUsingBlowfishWithKey("Mixed Case", "domain", 0);
    ASSERT_TRUE(hex);
    EXPECT_EQ(*hex, crypto::hexLower(*crypto::hexDecode(*hex)));
    // The capitals are lost on this round trip, so the helper suits texts whose case does not
    // matter.
    EXPECT_EQ(NSString_JixCryptor::decryptUsingBlowfishWithKey(*hex, "domain", 0), "mixed case");
    EXPECT_EQ(BlowfishCryptor::sharedCryptor()->key(), "domain");
}

TEST_F(BlowfishCryptorTest, SharedInstanceIsMadeOnceAndReset) {
    auto first = BlowfishCryptor::sharedCryptor();
    first->setKey("kept");
    EXPECT_EQ(BlowfishCryptor::sharedCryptor(), first);
    platform::SharedInstances::resetAll();
    EXPECT_NE(BlowfishCryptor::sharedCryptor(), first);
    // The key set on the first instance is gone, which shows that the new one starts without
    // state.
    EXPECT_EQ(BlowfishCryptor::sharedCryptor()->key(), "");
}
