/*
 * Checks a cipher that turns UTF-8 text into the Base64 form of its DES-ECB cipher text and back,
 * with the key read from the shared settings. The fixture stores a key there before its tests run,
 * and clearing it makes both directions refuse. Expected codes are built from the platform crypto
 * functions, so two routes must reach the same bytes. The raw DES calls take their key as an
 * argument, and the Base64 decoder needs none, so these layers are also tested alone.
 */
#include "app/session/cipher/Base64codeFunc.h"
#include "platform/foundation/ProgramTree.h"

#include <gtest/gtest.h>

#include <cctype>

#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"

namespace crypto = platform::crypto;
using crypto::Bytes;

namespace {

// Twelve characters, of which DES takes the first eight, "Tk4Zp8Rw". The last four do not change
// the cipher text.
constexpr const char* kTextKey = "Tk4Zp8Rw2Nq6";

class Base64codeFuncTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Settings::shared().set("cipher.textKey", kTextKey); }
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

}  // namespace

TEST_F(Base64codeFuncTest, TextRoundTripsThroughDesAndBase64) {
    // "a" pads to one block. The Chinese sample is 18 bytes in UTF-8 and pads to 24. "exactly8"
    // already fills a block, so padding adds a second one.
    for (const char* text : {"a", "partner-uid<<<1700000000000", "用户名<<<张三", "exactly8"}) {
        const auto code = Base64codeFunc::base64StringFromText(text);
        ASSERT_TRUE(code);
        // DES-ECB of the UTF-8 bytes under the key's first 8 bytes, in standard Base64.
        const auto expected =
            crypto::desEcbEncrypt(crypto::toBytes("Tk4Zp8Rw"), crypto::toBytes(text));
        EXPECT_EQ(*code, crypto::base64Encode(*expected));
        EXPECT_EQ(Base64codeFunc::textFromBase64String(*code), text);
    }
}

TEST_F(Base64codeFuncTest, EmptyOrAbsentTextGivesTheEmptyText) {
    EXPECT_EQ(Base64codeFunc::base64StringFromText(""), "");
    EXPECT_EQ(Base64codeFunc::base64StringFromText(std::nullopt), "");
    EXPECT_EQ(Base64codeFunc::textFromBase64String(""), "");
    EXPECT_EQ(Base64codeFunc::textFromBase64String(std::nullopt), "");
}

TEST_F(Base64codeFuncTest, WithoutAKeySettingNothingIsEnciphered) {
    // SetUp has already stored a key, so it must be cleared here to reach the refusal.
    platform::Settings::shared().clear();
    EXPECT_FALSE(Base64codeFunc::base64StringFromText("text"));
    // This code decodes to eight bytes, a whole DES block, so its length is no reason to refuse
    // it.
    EXPECT_FALSE(Base64codeFunc::textFromBase64String("AAAAAAAAAAA="));
}

TEST_F(Base64codeFuncTest, BadCodesGiveNothing) {
    // DESEncrypt takes raw bytes, so it can seal bytes that no text could supply. The same key
    // makes deciphering succeed, which leaves the UTF-8 conversion as the step that fails.
    const auto badUtf8 = Base64codeFunc::DESEncrypt({0xFF, 0xFE, 0x41}, kTextKey);
    ASSERT_TRUE(badUtf8);
    // The 29 bytes pad to 32, which is 44 Base64 characters. Cutting 12 leaves 32 characters, or
    // 24 bytes: still whole blocks, but the last deciphered byte is now the "b" of "blocks", which
    // is no valid padding count.
    const auto good = *Base64codeFunc::base64StringFromText("a longer text of three blocks");
    const std::string cases[] = {
        Base64codeFunc::base64EncodedStringFrom(*badUtf8),  // deciphers, but is no UTF-8
        "*",                                                // outside the alphabet
        "QUJD",                                             // 3 bytes: no whole DES block
        good.substr(0, good.size() - 12),                   // truncated cipher text
        "QUJDREVGR0g=",                                     // one block of bad padding
        "A",                                                // a lone character
    };
    for (const auto& code : cases) EXPECT_FALSE(Base64codeFunc::textFromBase64String(code)) << code;
}

TEST_F(Base64codeFuncTest, DesKeysAreZeroFilledAndCutToEightBytes) {
    const Bytes data = crypto::toBytes("payload");
    const auto viaShortKey = Base64codeFunc::DESEncrypt(data, "abc");
    EXPECT_EQ(viaShortKey, crypto::desEcbEncrypt({'a', 'b', 'c', 0, 0, 0, 0, 0}, data));
    EXPECT_EQ(Base64codeFunc::DESEncrypt(data, ""), crypto::desEcbEncrypt(Bytes(8, 0), data));
    EXPECT_EQ(Base64codeFunc::DESEncrypt(data, kTextKey),
              Base64codeFunc::DESEncrypt(data, "Tk4Zp8Rw"));
    EXPECT_EQ(Base64codeFunc::DESDecrypt(*viaShortKey, "abc"), data);

    // A key may have up to 32 bytes although eight are used; one byte more is refused in both
    // directions instead of being cut.
    const std::string longest(32, 'k'), tooLong(33, 'k');
    EXPECT_TRUE(Base64codeFunc::DESEncrypt(data, longest));
    EXPECT_FALSE(Base64codeFunc::DESEncrypt(data, tooLong));
    EXPECT_FALSE(Base64codeFunc::DESDecrypt(*viaShortKey, tooLong));
}

TEST_F(Base64codeFuncTest, DesDecryptionFailsOnBadInput) {
    // Sixteen bytes gain a full padding block, so the sealed form has 24. The cases below
    // therefore have 0, 7 and 23 bytes, none of them a usable cipher text.
    const auto sealed = *Base64codeFunc::DESEncrypt(crypto::toBytes("sixteen bytes!!!"), "key");
    const Bytes cases[] = {
        {}, Bytes(sealed.begin(), sealed.begin() + 7), Bytes(sealed.begin(), sealed.end() - 1)};
    for (const auto& c : cases) EXPECT_FALSE(Base64codeFunc::DESDecrypt(c, "key")) << c.size();
    // A wrong key may give nothing or other bytes, depending on how the padding comes out. Both
    // differ from the plain text, so the check accepts either.
    EXPECT_NE(Base64codeFunc::DESDecrypt(sealed, "other"), crypto::toBytes("sixteen bytes!!!"));
}

TEST(Base64codeFuncDecodingTest, LenientBase64Rules) {
    // Four characters carry three bytes. A rest of two or three still gives one or two bytes, but
    // a single one holds just six bits and spoils the whole input. Text made of "=" alone decodes
    // to empty bytes, which is not the same as a failure.
    const std::pair<const char*, std::optional<Bytes>> cases[] = {
        {"", Bytes{}},
        {"Zm9vYmFy", crypto::toBytes("foobar")},
        {"Zm9v\nYmFy\r\n", crypto::toBytes("foobar")},  // line breaks inside
        {" Zm 9v\tYg ", crypto::toBytes("foob")},
        {"Zg==", crypto::toBytes("f")},
        {"Zg", crypto::toBytes("f")},         // two characters give one byte
        {"Zm8", crypto::toBytes("fo")},       // three give two
        {"Z=m=9=v", crypto::toBytes("foo")},  // "=" skipped wherever it stands
        {"Zm9vY", std::nullopt},              // a lone character at the end
        {"Zm9v*mFy", std::nullopt},
        {"Zm9v-_", std::nullopt},
        {"Zm9v\xc3\xa9", std::nullopt},  // not ASCII
        {"====", Bytes{}},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(Base64codeFunc::dataWithBase64EncodedString(text), bytes) << text;
    }
    EXPECT_EQ(Base64codeFunc::base64EncodedStringFrom({}), "");
    EXPECT_EQ(Base64codeFunc::base64EncodedStringFrom(crypto::toBytes("fooba")), "Zm9vYmE=");
}

TEST(Base64codeFuncSettingsTest, DemoSettingsCarryATwelveCharacterTextKey) {
    // A local object keeps the loaded file apart from the shared settings.
    platform::Settings settings;
    ASSERT_TRUE(settings.loadFile(platform::ProgramTree::path("/settings/demo.json")));
    const std::string key = settings.string("cipher.textKey");
    ASSERT_EQ(key.size(), 12u);
    // The cast matters because std::isalnum is undefined for negative char values.
    for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
}
