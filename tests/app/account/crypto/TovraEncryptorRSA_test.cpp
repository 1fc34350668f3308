// RSA texts with a key made by the openssl command, which also opens what the module seals and
// signs what the module reads back, as the account service does.

#include <gtest/gtest.h>

#include "account/crypto/TovraEncryptorRSA.h"
#include "tests/platform/crypto/RsaTestKeys.h"

namespace {

using EncryptorRSABytes = TovraBytes::Bytes;
using platform::crypto::test::RsaTestKeys;

// TovraEncryptorRSA is tested against a key pair made outside it. What it encrypts with the public
// key is opened with the private half, and what the private half signs is read back with the
// public key. In the module's terms decryptString is that second operation, recovering text from a
// signature, while decryptStringWithPrivateKey undoes encryption. Ciphertexts travel as hex or
// Base64, depending on the method, and signatures as Base64. The tests share one 1024-bit key,
// hence the 128-byte blocks in the sizes and hand-built blocks below.
class TovraEncryptorRSATest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to dereference
    // results made with a missing key.
    void SetUp() override { ASSERT_TRUE(keys.made) << "the openssl command made no key"; }
    // The signature comes back as raw bytes, while decryptString expects Base64, so it is encoded
    // here.
    std::string signedByService(const std::string& text) const {
        return platform::crypto::base64Encode(
            platform::crypto::toBytes(keys.privateKeyUtility("-sign", text)));
    }
    const RsaTestKeys& keys = RsaTestKeys::shared();
};

TEST_F(TovraEncryptorRSATest, EncryptionOpensWithTheServicesKeyInEveryKeyForm) {
    for (const auto& publicKey : {keys.publicPem, keys.publicBase64}) {
        auto hex = TovraEncryptorRSA::encryptString("paramKey-0123456", publicKey);
        ASSERT_TRUE(hex);
        // One RSA block is 128 bytes, so its hex has 256 digits.
        EXPECT_EQ(hex->size(), 256u);
        // Decoding and writing the hex again in lower case gives the same text only if it was
        // lower case already.
        EXPECT_EQ(*hex, platform::crypto::hexLower(*platform::crypto::hexDecode(*hex)));
        EXPECT_EQ(keys.privateKeyUtility(
                      "-decrypt", platform::crypto::toString(*platform::crypto::hexDecode(*hex))),
                  "paramKey-0123456");
        auto base64 = TovraEncryptorRSA::encryptStringEncodeBase64("token", publicKey);
        ASSERT_TRUE(base64);
        EXPECT_EQ(base64->find('\n'), std::string::npos);
        EXPECT_EQ(TovraEncryptorRSA::decryptStringWithPrivateKey(*base64, keys.privatePem),
                  "token");
        EXPECT_EQ(TovraEncryptorRSA::decryptStringWithPrivateKey(*base64, keys.privateBase64),
                  "token");
    }
}

TEST_F(TovraEncryptorRSATest, LongDataIsCutInto117ByteChunks) {
    // PKCS#1 v1.5 encryption padding takes at least 11 of a block's 128 bytes, which leaves 117
    // for data. So 117 bytes give one block, 118 give two, and 234 still fit in two.
    EXPECT_EQ(TovraEncryptorRSA::encryptData(EncryptorRSABytes(117, 'a'), keys.publicPem)->size(),
              128u);
    EXPECT_EQ(TovraEncryptorRSA::encryptData(EncryptorRSABytes(118, 'a'), keys.publicPem)->size(),
              256u);
    EXPECT_EQ(TovraEncryptorRSA::encryptData(EncryptorRSABytes(234, 'a'), keys.publicPem)->size(),
              256u);
    // Empty data succeeds with an empty result, which differs from the missing value a bad key
    // gives.
    EXPECT_EQ(TovraEncryptorRSA::encryptData(EncryptorRSABytes{}, keys.publicPem),
              EncryptorRSABytes{});
    // 300 bytes are cut into 117, 117 and 66, so decryption has to join three blocks in order.
    const std::string text(300, 'q');
    auto base64 = TovraEncryptorRSA::encryptStringEncodeBase64(text, keys.publicPem);
    EXPECT_EQ(TovraEncryptorRSA::decryptStringWithPrivateKey(*base64, keys.privatePem), text);
}

TEST_F(TovraEncryptorRSATest, WhatTheServiceSignsReadsBackWithItsPublicKey) {
    EXPECT_EQ(TovraEncryptorRSA::decryptString(signedByService("md5:0cc175b9"), keys.publicPem),
              "md5:0cc175b9");
    // Line breaks and other characters outside the Base64 alphabet are ignored.
    auto wrapped = signedByService("page.zip");
    wrapped.insert(40, "\r\n*");
    EXPECT_EQ(TovraEncryptorRSA::decryptString(wrapped, keys.publicBase64), "page.zip");
    // A plaintext with a zero byte is cut there.
    EXPECT_EQ(
        TovraEncryptorRSA::decryptString(signedByService(std::string("ab\0cd", 5)), keys.publicPem),
        "ab");
    // Two signed blocks read as one text.
    const auto first = keys.privateKeyUtility("-sign", "first-");
    // The two signatures are joined as raw bytes before encoding. Joining two Base64 texts would
    // leave padding characters in the middle.
    const auto second = keys.privateKeyUtility("-sign", "second");
    EXPECT_EQ(TovraEncryptorRSA::decryptString(
                  platform::crypto::base64Encode(platform::crypto::toBytes(first + second)),
                  keys.publicPem),
              "first-second");
}

// Blocks the private key turned into signatures without the signer's padding: each would read
// as the chosen MD5 if the padding were only cut at a zero byte.
TEST_F(TovraEncryptorRSATest, OnlyBlocksWithTheWholeSignaturePaddingAreRead) {
    auto signer = TovraEncryptorRSA::addPrivateKey(keys.privatePem);
    ASSERT_TRUE(signer);
    const std::string md5 = "0cc175b9c0f1b6a831c399e269772661";
    // Fills the given head with FF up to 95 bytes, then adds the zero separator and the 32 digest
    // characters, making 95 + 1 + 32 = 128. The head is passed by value, so the lambda extends its
    // own copy.
    const auto blockOf = [&md5](EncryptorRSABytes head) {
        head.resize(128 - md5.size() - 1, 0xFF);
        head.push_back(0);
        head.insert(head.end(), md5.begin(), md5.end());
        return head;
    };
    EncryptorRSABytes shortPadding = {0x00, 0x01, 0xFF, 0xFF, 0x00};
    // Only two FF bytes stand before the first zero. The block is then filled with 'x' up to 96
    // bytes, the last of which becomes a zero, so the digest still follows a zero byte as it does
    // in a proper block.
    shortPadding.resize(128 - md5.size(), 'x');
    shortPadding.back() = 0;
    shortPadding.insert(shortPadding.end(), md5.begin(), md5.end());
    EncryptorRSABytes noPadding(128 - md5.size(), 0);
    noPadding.insert(noPadding.end(), md5.begin(), md5.end());
    const struct {
        const char* what;
        EncryptorRSABytes block;
    } forged[] = {
        {"encryption padding (type 2)", blockOf({0x00, 0x02, 0x11, 0x22})},
        {"type 0", blockOf({0x00, 0x00})},
        {"no leading zero", blockOf({0x01, 0x01})},
        {"padding of fewer than eight FF", shortPadding},
        {"no padding at all", noPadding},
    };
    for (const auto& row : forged) {
        // raw applies the private key without adding padding, so the block must be exactly 128
        // bytes. The first bytes used here are 00 or 01, which keeps the number below a 1024-bit
        // modulus.
        auto signature = signer->raw(row.block);
        ASSERT_TRUE(signature) << row.what;
        const auto text = platform::crypto::base64Encode(*signature);
        EXPECT_FALSE(TovraEncryptorRSA::decryptString(text, keys.publicPem)) << row.what;
    }
    // The signer's own block reads, and so does the same block by the private operation.
    auto genuine = signer->raw(blockOf({0x00, 0x01}));
    ASSERT_TRUE(genuine);
    EXPECT_EQ(
        TovraEncryptorRSA::decryptString(platform::crypto::base64Encode(*genuine), keys.publicPem),
        md5);
    // A signature cut short, or with a byte more, is no signature.
    auto whole = platform::crypto::toBytes(keys.privateKeyUtility("-sign", md5));
    // The cases are 127 and 129 bytes, one on each side of a whole block. The lambda is called on
    // the spot to add a byte to a copy, leaving the original as it was.
    for (auto cut : {EncryptorRSABytes(whole.begin(), whole.end() - 1), [&] {
                         auto longer = whole;
                         longer.push_back(0);
                         return longer;
                     }()}) {
        EXPECT_FALSE(
            TovraEncryptorRSA::decryptString(platform::crypto::base64Encode(cut), keys.publicPem));
    }
}

TEST_F(TovraEncryptorRSATest, KeysThatDoNotImportGiveNothingForEveryOperation) {
    // The last two are well-formed Base64 with the wrong content: a private key where a public one
    // is needed, and a public key cut to 100 characters. As 100 is a multiple of four, that one
    // still decodes, to 75 bytes, and must fail on its structure.
    const std::string bad[] = {"", "not a key",
                               "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----",
                               keys.privateBase64, keys.publicBase64.substr(0, 100)};
    for (const auto& key : bad) {
        EXPECT_FALSE(TovraEncryptorRSA::encryptString("x", key)) << key;
        EXPECT_FALSE(TovraEncryptorRSA::decryptString(signedByService("x"), key)) << key;
        EXPECT_FALSE(TovraEncryptorRSA::addPublicKey(key)) << key;
    }
    EXPECT_FALSE(TovraEncryptorRSA::addPrivateKey(keys.publicPem));
    EXPECT_FALSE(TovraEncryptorRSA::decryptStringWithPrivateKey("AAAA", "junk"));
    // The typed empty optional picks the overload that takes an imported key, so a failed import
    // can be passed straight on and gives no value.
    EXPECT_FALSE(TovraEncryptorRSA::encryptString("x", std::optional<platform::crypto::RsaKey>{}));
    EXPECT_FALSE(
        TovraEncryptorRSA::decryptString("AAAA", std::optional<platform::crypto::RsaKey>{}));
}

TEST_F(TovraEncryptorRSATest, HeaderStrippingChecksEveryFieldAndItsBounds) {
    const auto spki = *platform::crypto::base64Decode(keys.publicBase64);
    const auto inner = TovraEncryptorRSA::stripPublicKeyHeader(spki);
    ASSERT_TRUE(inner);
    EXPECT_EQ((*inner)[0], 0x30);
    // The outer sequence header takes 3 bytes, the algorithm identifier 15 and the bit string
    // header 4, so 22 bytes are removed. What remains begins with 0x30, the tag of the inner key
    // sequence.
    EXPECT_EQ(inner->size() + 22, spki.size());
    auto wrongAlgorithm = spki;
    // Byte 10 lies inside the algorithm's object identifier, so the lengths stay right and only
    // the comparison of the identifier can refuse it.
    wrongAlgorithm[10] ^= 1;
    EXPECT_FALSE(TovraEncryptorRSA::stripPublicKeyHeader(wrongAlgorithm));
    // 20 bytes end inside the 22-byte header.
    EXPECT_FALSE(TovraEncryptorRSA::stripPublicKeyHeader(
        EncryptorRSABytes(spki.begin(), spki.begin() + 20)));
    EXPECT_FALSE(TovraEncryptorRSA::stripPublicKeyHeader({0x30}));
    EXPECT_FALSE(TovraEncryptorRSA::stripPublicKeyHeader({}));

    const auto pkcs8 = *platform::crypto::base64Decode(keys.privateBase64);
    const auto key = TovraEncryptorRSA::stripPrivateKeyHeader(pkcs8);
    ASSERT_TRUE(key);
    // The private header is 26 bytes: 4 for the outer sequence, 3 for the version, 15 for the
    // algorithm and 4 for the octet string's tag and length.
    EXPECT_EQ(key->size() + 26, pkcs8.size());
    // A length past the data's end, and data too short for its length bytes.
    EXPECT_FALSE(TovraEncryptorRSA::stripPrivateKeyHeader(
        EncryptorRSABytes(pkcs8.begin(), pkcs8.end() - 1)));
    EXPECT_FALSE(TovraEncryptorRSA::stripPrivateKeyHeader(
        EncryptorRSABytes(pkcs8.begin(), pkcs8.begin() + 25)));
    // The tag is expected at index 22, the last of these 23 bytes. It is found there, but no
    // length byte follows it.
    EXPECT_FALSE(TovraEncryptorRSA::stripPrivateKeyHeader(EncryptorRSABytes(23, 0x04)));
}

TEST_F(TovraEncryptorRSATest, CertificateAndPkcs12FilesGiveTheirKeys) {
    auto hex = TovraEncryptorRSA::encryptStringWithCertificateFile("from cert",
                                                                   keys.certificateDer.string());
    ASSERT_TRUE(hex);
    // Encryption with a certificate gives hex while the PKCS#12 method takes Base64, so the bytes
    // are encoded again in between.
    auto sealed = platform::crypto::base64Encode(*platform::crypto::hexDecode(*hex));
    EXPECT_EQ(TovraEncryptorRSA::decryptStringWithPkcs12File(sealed, keys.pkcs12.string(),
                                                             keys.pkcs12Password),
              "from cert");
    EXPECT_FALSE(
        TovraEncryptorRSA::decryptStringWithPkcs12File(sealed, keys.pkcs12.string(), std::nullopt));
    EXPECT_FALSE(TovraEncryptorRSA::encryptStringWithCertificateFile("x", ""));
    EXPECT_FALSE(TovraEncryptorRSA::encryptStringWithCertificateFile("x", "/nonexistent.der"));
    // A PKCS#12 container is not a certificate, so no public key is read from it, although the
    // file exists.
    EXPECT_FALSE(TovraEncryptorRSA::getPublicKeyRefWithContentsOfFile(keys.pkcs12.string()));
}

}  // namespace
