/*
 * Checks the Blowfish block cipher in its ECB, CBC and CFB modes. Data is enciphered in place, and
 * the result is compared with published vectors or with OpenSSL's own Blowfish. Each round trip
 * then deciphers the same buffer and expects the plain bytes back. The remaining tests fix the
 * limits: overlong keys are cut, an incomplete block stays as it is, and empty keys or unknown
 * modes are refused.
 */
#include "app/session/cipher/CBlowFish.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include "platform/crypto/BlowfishVectors.h"
#include "platform/crypto/Crypto.h"

namespace crypto = platform::crypto;
using crypto::Bytes;

namespace {

// value() throws on malformed hex, so a damaged vector stops the test instead of being compared as
// empty data.
Bytes hex(std::string_view text) {
    return crypto::hexDecode(text).value();
}

// The text must decode to no more bytes than a block holds, because the copy has no bound of its
// own. Missing bytes stay zero.
CBlowFish::Block block(std::string_view text) {
    CBlowFish::Block b{};
    const Bytes bytes = hex(text);
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return b;
}

// OpenSSL's own Blowfish (legacy provider, in a library context of this test), as an
// independent answer for keys and modes the published set does not cover.
class OpenSslBlowfish {
  public:
    OpenSslBlowfish() {
        context_ = OSSL_LIB_CTX_new();
        legacy_ = OSSL_PROVIDER_load(context_, "legacy");
        // OpenSSL stops loading the default provider by itself once another one has been loaded
        // explicitly, so both are named.
        default_ = OSSL_PROVIDER_load(context_, "default");
    }
    ~OpenSslBlowfish() {
        // Providers belong to the context and are unloaded before it is freed. A failed load
        // leaves a null pointer, which is skipped.
        if (default_) OSSL_PROVIDER_unload(default_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(context_);
    }
    bool available() const { return legacy_ != nullptr; }

    // Returns the cipher's output, or empty bytes if a step fails. Padding is off, so data must be
    // whole blocks in ECB and CBC.
    Bytes run(const char* name, const Bytes& key, const Bytes& iv, const Bytes& data, bool enc) {
        EVP_CIPHER* cipher = EVP_CIPHER_fetch(context_, name, nullptr);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        // EVP_CipherUpdate may need up to one block more than its input.
        Bytes out(data.size() + 8);
        int n = 0, last = 0;
        // The order matters: the first init selects the cipher without a key, then the key length
        // is set, and only the second init supplies the key. Given at once, the key would be read
        // at the cipher's default length of 16 bytes.
        const bool ok =
            cipher && ctx && EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, enc, nullptr) &&
            EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(key.size())) &&
            EVP_CipherInit_ex2(ctx, nullptr, key.data(), iv.empty() ? nullptr : iv.data(), enc,
                               nullptr) &&
            EVP_CIPHER_CTX_set_padding(ctx, 0) &&
            EVP_CipherUpdate(ctx, out.data(), &n, data.data(), static_cast<int>(data.size())) &&
            EVP_CipherFinal_ex(ctx, out.data() + n, &last);
        // Both calls accept null, so this cleanup also serves the failure path.
        EVP_CIPHER_CTX_free(ctx);
        EVP_CIPHER_free(cipher);
        if (!ok) return {};
        out.resize(static_cast<std::size_t>(n + last));
        return out;
    }

  private:
    OSSL_LIB_CTX* context_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
};

}  // namespace

TEST(CBlowFishTest, EcbGivesThePublishedVectors) {
    for (const auto& v : kBlowfishEcbVectors) {
        auto fish = CBlowFish::make(hex(v.key));
        ASSERT_TRUE(fish);
        Bytes data = hex(v.plain);
        ASSERT_TRUE(fish->encrypt(data, CBlowFish::ECB));
        EXPECT_EQ(crypto::hexUpper(data), v.cipher) << v.key << " " << v.plain;
        ASSERT_TRUE(fish->decrypt(data, CBlowFish::ECB));
        EXPECT_EQ(crypto::hexUpper(data), v.plain);
    }
}

TEST(CBlowFishTest, CbcAndCfbGiveThePublishedChainingExample) {
    auto fish = CBlowFish::make(hex(kChainKey), block(kChainIv));
    ASSERT_TRUE(fish);
    Bytes plain = hex(kChainPlain);
    // The example is filled with zero bytes to four whole blocks, the unit this class works in.
    plain.resize(32, 0);

    Bytes cbc = plain;
    ASSERT_TRUE(fish->encrypt(cbc, CBlowFish::CBC));
    EXPECT_EQ(crypto::hexUpper(cbc), kChainCbc);

    // Whole blocks only, so the 29-byte stream answer is the first 29 bytes of 32.
    Bytes cfb = plain;
    ASSERT_TRUE(fish->encrypt(cfb, CBlowFish::CFB));
    // In CFB a cipher byte never depends on later plain bytes, so the three filler bytes cannot
    // disturb the first 29.
    EXPECT_EQ(crypto::hexUpper(Bytes(cfb.begin(), cfb.begin() + 29)), kChainCfb64);

    // Every call starts again from the initial chaining block.
    for (auto [mode, sealed] : {std::pair{int{CBlowFish::CBC}, cbc}, {int{CBlowFish::CFB}, cfb}}) {
        Bytes again = plain;
        ASSERT_TRUE(fish->encrypt(again, mode));
        EXPECT_EQ(again, sealed);
        ASSERT_TRUE(fish->decrypt(again, mode));
        EXPECT_EQ(again, plain);
    }
}

TEST(CBlowFishTest, AgreesWithOpenSslForEveryKeyLengthAndMode) {
    OpenSslBlowfish openssl;
    ASSERT_TRUE(openssl.available());
    const std::pair<int, const char*> modes[] = {
        {CBlowFish::ECB, "BF-ECB"}, {CBlowFish::CBC, "BF-CBC"}, {CBlowFish::CFB, "BF-CFB"}};
    // Steps through 1, 6, 11 and so on up to 56, which tests twelve lengths including the shortest
    // and the longest.
    for (std::size_t length = 1; length <= 56; length += 5) {
        const Bytes key = crypto::randomBytes(length);
        const Bytes iv = crypto::randomBytes(8);
        const Bytes plain = crypto::randomBytes(64);
        CBlowFish::Block chain{};
        std::copy(iv.begin(), iv.end(), chain.begin());
        auto fish = CBlowFish::make(key, chain);
        ASSERT_TRUE(fish);
        for (const auto& [mode, name] : modes) {
            // The conditional yields a temporary, whose life the const reference extends to the
            // end of the loop body. ECB has no chaining block, and the empty value makes run()
            // pass a null pointer.
            const Bytes& modeIv = mode == CBlowFish::ECB ? Bytes{} : iv;
            Bytes data = plain;
            ASSERT_TRUE(fish->encrypt(data, mode));
            EXPECT_EQ(data, openssl.run(name, key, modeIv, plain, true)) << name << " " << length;
            ASSERT_TRUE(fish->decrypt(data, mode));
            EXPECT_EQ(data, plain);
        }
    }
}

TEST(CBlowFishTest, KeysOver56BytesUseTheirFirst56) {
    // Sixteen bytes go beyond the limit; if they had any effect, the two cipher texts would
    // differ.
    const Bytes key = crypto::randomBytes(72);
    auto longFish = CBlowFish::make(key);
    auto cutFish = CBlowFish::make(Bytes(key.begin(), key.begin() + 56));
    ASSERT_TRUE(longFish && cutFish);
    Bytes a(16, 0x5A), b(16, 0x5A);
    longFish->encrypt(a, CBlowFish::ECB);
    cutFish->encrypt(b, CBlowFish::ECB);
    EXPECT_EQ(a, b);
}

TEST(CBlowFishTest, BadInputIsRefusedOrLeftAlone) {
    EXPECT_FALSE(CBlowFish::make(Bytes{}));

    auto fish = CBlowFish::make(crypto::toBytes("key"));
    ASSERT_TRUE(fish);
    const Bytes plain = crypto::toBytes("0123456789abc");  // one block and a 5-byte rest
    Bytes data = plain;
    ASSERT_TRUE(fish->encrypt(data, CBlowFish::ECB));
    EXPECT_NE(Bytes(data.begin(), data.begin() + 8), Bytes(plain.begin(), plain.begin() + 8));
    EXPECT_EQ(Bytes(data.begin() + 8, data.end()), Bytes(plain.begin() + 8, plain.end()));

    Bytes shortData = crypto::toBytes("abc");
    // With no whole block there is nothing to do, which counts as success and not as an error.
    EXPECT_TRUE(fish->decrypt(shortData, CBlowFish::CBC));
    EXPECT_EQ(shortData, crypto::toBytes("abc"));

    for (int mode : {-1, 3, 99}) {
        Bytes d = plain;
        EXPECT_FALSE(fish->encrypt(d, mode));
        EXPECT_FALSE(fish->decrypt(d, mode));
        // A refused mode must leave the buffer untouched, since callers hand over their only copy
        // for in-place work.
        EXPECT_EQ(d, plain);
    }
}
