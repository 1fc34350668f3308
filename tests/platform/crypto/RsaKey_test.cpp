// RSA key objects against the openssl command: it makes the key and opens or seals the blocks.

#include <gtest/gtest.h>

#include "platform/crypto/RsaKey.h"
#include "tests/platform/crypto/RsaTestKeys.h"

namespace {

using platform::crypto::Bytes;
using platform::crypto::RsaKey;
using platform::crypto::test::RsaTestKeys;

// Text that does not decode becomes empty bytes, which the import refuses, so a bad key text shows
// up as a failed import in the test.
Bytes der(const std::string& base64) {
    return platform::crypto::base64Decode(base64).value_or(Bytes{});
}

std::string text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class RsaKeyTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with keys that
    // were not made.
    void SetUp() override { ASSERT_TRUE(keys.made) << "the openssl command made no key"; }
    // The tests share one key set, made on first use, and with it the in.bin and out.bin files
    // that privateKeyUtility rewrites on each call.
    const RsaTestKeys& keys = RsaTestKeys::shared();
};

TEST_F(RsaKeyTest, ImportsEachFormOfTheKeyAndRefusesOthers) {
    auto pub = RsaKey::publicFromSubjectPublicKeyInfo(der(keys.publicBase64));
    auto priv = RsaKey::privateFromPkcs8(der(keys.privateBase64));
    auto cert = RsaKey::publicFromCertificate(
        platform::crypto::toBytes(RsaTestKeys::readFile(keys.certificateDer)));
    auto p12 = RsaKey::privateFromPkcs12(
        platform::crypto::toBytes(RsaTestKeys::readFile(keys.pkcs12)), keys.pkcs12Password);
    ASSERT_TRUE(pub && priv && cert && p12);
    // 1,024 bits are 128 bytes.
    EXPECT_EQ(pub->blockSize(), 128u);
    EXPECT_FALSE(pub->isPrivate());
    EXPECT_TRUE(priv->isPrivate());
    EXPECT_TRUE(p12->isPrivate());

    EXPECT_FALSE(RsaKey::privateFromPkcs12(
        platform::crypto::toBytes(RsaTestKeys::readFile(keys.pkcs12)), "wrong"));
    // Valid keys in the wrong form: each importer must refuse the other's structure.
    EXPECT_FALSE(RsaKey::publicFromSubjectPublicKeyInfo(der(keys.privateBase64)));
    EXPECT_FALSE(RsaKey::privateFromPkcs8(der(keys.publicBase64)));
    EXPECT_FALSE(RsaKey::publicFromSubjectPublicKeyInfo({}));
    EXPECT_FALSE(RsaKey::publicFromSubjectPublicKeyInfo({0x30, 0x03, 0x02, 0x01, 0x00}));
    EXPECT_FALSE(RsaKey::publicFromCertificate({0x30, 0x82, 0xFF}));
    // A key that lost its last byte does not import.
    auto cut = der(keys.publicBase64);
    cut.pop_back();
    EXPECT_FALSE(RsaKey::publicFromSubjectPublicKeyInfo(cut));
}

TEST_F(RsaKeyTest, PublicBlocksOpenWithTheOpensslCommandAndSignedBlocksReadBack) {
    auto pub = RsaKey::publicFromSubjectPublicKeyInfo(der(keys.publicBase64));
    auto priv = RsaKey::privateFromPkcs8(der(keys.privateBase64));
    ASSERT_TRUE(pub && priv);
    const std::string message = "access-code 4711";

    auto sealed = pub->pkcs1Block(platform::crypto::toBytes(message));
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->size(), 128u);
    EXPECT_EQ(keys.privateKeyUtility("-decrypt", text(*sealed)), message);

    // The same method signs when the key is private. The command can read the block back with the
    // private key file because that file holds the public numbers too.
    auto signedBlock = priv->pkcs1Block(platform::crypto::toBytes(message));
    ASSERT_TRUE(signedBlock);
    EXPECT_EQ(keys.privateKeyUtility("-verifyrecover", text(*signedBlock)), message);

    // 117 bytes fit one block, 118 do not.
    EXPECT_TRUE(pub->pkcs1Block(Bytes(117, 'x')));
    // The padding needs at least 11 bytes: two leading bytes, eight of filler and a zero before
    // the message. 128 - 11 leaves 117.
    EXPECT_FALSE(pub->pkcs1Block(Bytes(118, 'x')));
}

TEST_F(RsaKeyTest, TheBareOperationsKeepTheBlocksLeadingZeroAndItsPadding) {
    auto pub = RsaKey::publicFromSubjectPublicKeyInfo(der(keys.publicBase64));
    auto priv = RsaKey::privateFromPkcs8(der(keys.privateBase64));
    ASSERT_TRUE(pub && priv);

    const auto signedByOpenssl = keys.privateKeyUtility("-sign", "md5-list");
    ASSERT_EQ(signedByOpenssl.size(), 128u);
    // The raw operation does not strip padding. The result must still be 128 bytes long, because
    // dropping the number's leading zero would shift each index below by one.
    auto block = pub->raw(platform::crypto::toBytes(signedByOpenssl));
    ASSERT_TRUE(block);
    ASSERT_EQ(block->size(), 128u);
    EXPECT_EQ((*block)[0], 0x00);
    EXPECT_EQ((*block)[1], 0x01);
    // The length 9 is given because a plain literal would end at its leading zero byte: one
    // separator and the eight letters of the message.
    EXPECT_EQ(text(Bytes(block->end() - 9, block->end())), std::string("\0md5-list", 9));

    auto sealed = pub->pkcs1Block(platform::crypto::toBytes("k"));
    auto opened = priv->raw(*sealed);
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)[0], 0x00);
    // Block type 2 marks encryption, where type 1 above marks a signature.
    EXPECT_EQ((*opened)[1], 0x02);
    EXPECT_EQ(opened->back(), 'k');

    // A block longer than the key, and one not below the modulus, fail as values.
    EXPECT_FALSE(pub->raw(Bytes(129, 1)));
    // 128 bytes of 0xFF are the largest number of that length, so they cannot be below a 1,024-bit
    // modulus.
    EXPECT_FALSE(pub->raw(Bytes(128, 0xFF)));
    EXPECT_FALSE(pub->raw({}));
}

}  // namespace
