// The secure parameter module's texts, opened the way the account wire note tells the service
// to (the openssl command holds the request key's private half), and answers sealed that way.

#include <gtest/gtest.h>

#include <map>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraSDKPreGetMobileResponseModel.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "platform/crypto/Crypto.h"
#include "tests/app/account/support/AccountFixture.h"
#include "tests/platform/crypto/RsaTestKeys.h"

namespace {

using CryptoBridgeBytes = platform::crypto::Bytes;
using Json = nlohmann::json;
using platform::crypto::test::RsaTestKeys;

// Secure parameter texts are taken apart by a small stand-alone reading of the wire format, and
// answers are sealed by hand, so the bridge is checked without its own code on the other side. A
// parameter text carries a fresh AES key sealed with the RSA request key, fields encrypted under
// that key, and an HMAC made with the app secret. An answer has no such key: its AES key is
// derived from the app secret held in TovraGlobalDataManager. The fixture therefore sets both the
// request key and that secret before a test runs. The last tests cover the retrieval record that
// reads such answers, and the bridge's flag and page count.
constexpr const char* kAppKey = "4827163950";
constexpr const char* kSecret = "6qLetsPGipdLFrLkB127iEtBUVhsoE41";

std::map<std::string, std::string> fieldsOf(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::size_t from = 0;
    while (from <= text.size()) {
        // find gives npos after the last '&', and min turns that into the end of the text. In
        // "ver=1&kind=gw" the first pair ends at 5, the next starts at 6 and runs to 13, and from
        // then becomes 14, which ends the loop.
        const auto amp = std::min(text.find('&', from), text.size());
        const auto pair = text.substr(from, amp - from);
        const auto eq = pair.find('=');
        // Only the first '=' splits a pair, so a value may itself contain one. A pair without '='
        // gets an empty value, and a repeated name keeps its last value.
        fields[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
        from = amp + 1;
    }
    return fields;
}

CryptoBridgeBytes ivBytes() {
    return platform::crypto::toBytes(account::test::kIV);
}

// The service's side of an answer: the object sealed under MD5 of the app secret.
std::string sealAnswer(const Json& object) {
    // An MD5 digest is 16 bytes, exactly an AES-128 key, so it is used without padding or cutting.
    const auto key = platform::crypto::md5(kSecret);
    auto sealed =
        platform::crypto::aes128CbcEncrypt(CryptoBridgeBytes(key.begin(), key.end()), ivBytes(),
                                           platform::crypto::toBytes(object.dump()));
    return platform::crypto::hexUpper(*sealed);
}

class TovraCryptoBridgeTest : public account::test::AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        ASSERT_TRUE(keys.made);
        // The test key takes the place of the configured request key, because opening a text needs
        // the private half, which RsaTestKeys holds.
        platform::Settings::shared().set("account.publicKeys.requestKey", keys.publicBase64);
        auto data = TovraGlobalDataManager::sharedAppKey();
        data->setAppSecret(kSecret);
        data->setSdkVersion("v3.3.1");
    }

    // Checks the signature and opens the fields as the service does.
    Json open(const std::string& text, const std::string& kind) {
        // The checks here are EXPECT and not ASSERT because gtest's fatal checks cannot be used in
        // a function that returns a value. Text that cannot be opened therefore ends in a null
        // Json, and the caller's field checks fail on it.
        auto fields = fieldsOf(text);
        EXPECT_EQ(fields["ver"], "1");
        EXPECT_EQ(fields["appId"], kAppKey);
        EXPECT_EQ(fields["kind"], kind);
        // The signature covers the hex of key and data as sent, not the decoded bytes, joined with
        // '&' in this order: version, app id, kind, key, data. Changing the order or the letter
        // case of the hex changes the result.
        const auto mac =
            platform::crypto::hmacSha1(kSecret, "1&" + std::string(kAppKey) + "&" + kind + "&" +
                                                    fields["key"] + "&" + fields["data"]);
        EXPECT_EQ(fields["sign"], platform::crypto::hexUpper(mac));
        auto sealedKey = platform::crypto::hexDecode(fields["key"]);
        if (!sealedKey) return nullptr;
        // The key field is opened first, since the 16 bytes it yields are the AES key for the data
        // field.
        const auto paramKey =
            keys.privateKeyUtility("-decrypt", platform::crypto::toString(*sealedKey));
        EXPECT_EQ(paramKey.size(), 16u);
        auto data = platform::crypto::hexDecode(fields["data"]);
        auto plain = data ? platform::crypto::aes128CbcDecrypt(platform::crypto::toBytes(paramKey),
                                                               ivBytes(), *data)
                          : std::nullopt;
        if (!plain) return nullptr;
        // With exceptions switched off, text that is not JSON gives a discarded value instead of
        // throwing.
        return Json::parse(platform::crypto::toString(*plain), nullptr, false);
    }
    const RsaTestKeys& keys = RsaTestKeys::shared();
};

TEST_F(TovraCryptoBridgeTest, ParameterTextsOpenWithTheServicesKeyAndCarryTheirFields) {
    auto gateway = open(TovraCryptoBridge::gatewayParameterString(kAppKey, kSecret, "qhx"), "gw");
    EXPECT_EQ(gateway["mode"], "qhx");
    EXPECT_EQ(gateway["sdkVersion"], "v3.3.1");
    // An exact stamp can be expected only because the test runs at a fixed time. The same number
    // returns as the save time in the record test below.
    EXPECT_EQ(gateway["timeStamp"], "1700000000000");
    EXPECT_EQ(gateway["nonce"].get<std::string>().size(), 16u);

    auto auth =
        open(TovraCryptoBridge::networkAuthParameterString(kAppKey, kSecret, "AC-1", "p=1"), "na");
    EXPECT_EQ(auth["accessCode"], "AC-1");
    EXPECT_EQ(auth["networkAuthParams"], "p=1");
    // With neither an access code nor network parameters there is nothing to authenticate, and the
    // result is an empty text.
    EXPECT_EQ(TovraCryptoBridge::networkAuthParameterString(kAppKey, kSecret, "", ""), "");

    auto update = open(
        TovraCryptoBridge::resourceUpdateParameterString(kAppKey, kSecret, "0", "", "6F1B2C3D", ""),
        "ru");
    // An empty version is sent as "v0".
    EXPECT_EQ(update["version"], "v0");
    EXPECT_EQ(update["deviceId"], "6F1B2C3D");
    // Two texts of the same request never repeat their key or nonce.
    EXPECT_NE(TovraCryptoBridge::gatewayParameterString(kAppKey, kSecret, "dl"),
              TovraCryptoBridge::gatewayParameterString(kAppKey, kSecret, "dl"));
    // Without the request key no text is made.
    platform::Settings::shared().set("account.publicKeys.requestKey", "");
    // Earlier calls in this test succeeded, so the request key is looked up again for a new text
    // and not kept from the first use.
    EXPECT_EQ(TovraCryptoBridge::gatewayParameterString(kAppKey, kSecret, "dl"), "");
}

TEST_F(TovraCryptoBridgeTest, AnswersOpenToTheirObjectOrToTheEmptyText) {
    const Json answer = {{"accessCode", "AC-9"},
                         {"expiredTime", "600"},
                         {"operatorType", "CM"},
                         {"number", "138****0000"}};
    EXPECT_EQ(Json::parse(TovraCryptoBridge::decryptPreGetMobileAnswer(sealAnswer(answer))),
              answer);
    EXPECT_EQ(
        Json::parse(TovraCryptoBridge::decryptNetworkAuthAnswer(sealAnswer({{"openId", "o"}}))),
        (Json{{"openId", "o"}}));
    // The rejected inputs are an empty text, text that is not hex, a correctly sealed array where
    // an object is needed, the first 16-byte block of a good answer without the rest, and 32 bytes
    // that were not sealed with this key.
    for (const std::string& bad : {std::string(), std::string("zz"), sealAnswer(Json::array({1})),
                                   sealAnswer(answer).substr(0, 32), std::string(64, 'F')})
        EXPECT_EQ(TovraCryptoBridge::decryptPreGetMobileAnswer(bad), "") << bad;
    // sealAnswer still uses kSecret, so the module now derives a different key from the one the
    // answer was sealed with.
    TovraGlobalDataManager::sharedAppKey()->setAppSecret("another-secret");
    EXPECT_EQ(TovraCryptoBridge::decryptPreGetMobileAnswer(sealAnswer(answer)), "");
}

TEST_F(TovraCryptoBridgeTest, TheRetrievalRecordTakesAnAnswerOfMoreThanTwoEntries) {
    auto record =
        TovraSDKPreGetMobileResponseModel({{"result", "0"},
                                           {"msg", "ok"},
                                           {"data", sealAnswer({{"accessCode", "AC-9"},
                                                                {"expiredTime", "600"},
                                                                {"number", "138****0000"}})}});
    EXPECT_EQ(record.accessCode(), "AC-9");
    EXPECT_EQ(record.accessCodeSaveTimeInterval(), 1700000000000);
    // The lifetime arrives in seconds and the stamps are in milliseconds: 600 s adds 600,000.
    EXPECT_EQ(record.invalidTimeInterval(), 1700000000000 + 600000);
    EXPECT_EQ(record.accessCodeExpiredTimeInterval(), 600);
    // The answer above names no operator, and the record then reports "UN".
    EXPECT_EQ(record.getAccessCodeDic()["accessOperator"], "UN");
    EXPECT_EQ(record.getAccessCodeDic()["accessCodeCreateTime"], "1700000000000");

    auto two = TovraSDKPreGetMobileResponseModel(
        {{"result", "0"}, {"data", sealAnswer({{"accessCode", "AC-9"}, {"number", "138"}})}});
    // Two entries are too few, so the fields have no value at all, although the access code was in
    // the answer. A response without data is a different case: below, its access code is an empty
    // text.
    EXPECT_FALSE(two.accessCode());
    EXPECT_FALSE(two.fuzzyNum());
    EXPECT_EQ(two.getAccessCodeDic()["accessCodeVaildTime"], "0");

    auto none = TovraSDKPreGetMobileResponseModel({{"result", "0"}});
    EXPECT_EQ(none.accessCode(), "");
    EXPECT_EQ(none.getData(), "");
    EXPECT_EQ(TovraSDKPreGetMobileResponseModel::emptyAccessCodeDic(),
              (Json{{"accessCode", ""},
                    {"accessCodeCreateTime", ""},
                    {"accessCodeVaildTime", "0"},
                    {"encryptMobile", ""},
                    {"accessOperator", "0"},
                    {"getMobileResult", "0"}}));
}

// An access code's lifetime in seconds at the ends of its type lasts no time, as a word does.
TEST_F(TovraCryptoBridgeTest, AnExtremeLifetimeIsUnreadable) {
    // The second column is the lifetime the record should report. 32503680000 is still accepted
    // and one second more reads as 0, as do negative numbers. Turning the largest 64-bit value
    // into milliseconds would overflow, so the limit has to be applied before the multiplication.
    const struct {
        std::string seconds;
        std::int64_t read;
    } rows[] = {{"-9223372036854775808", 0}, {"9223372036854775807", 0},   {"-1", 0},
                {"32503680001", 0},          {"32503680000", 32503680000}, {"600", 600}};
    for (const auto& row : rows) {
        auto record =
            TovraSDKPreGetMobileResponseModel({{"result", "0"},
                                               {"data", sealAnswer({{"accessCode", "AC-9"},
                                                                    {"expiredTime", row.seconds},
                                                                    {"number", "138****0000"}})}});
        EXPECT_EQ(record.accessCodeExpiredTimeInterval(), row.read) << row.seconds;
        // A lifetime read as 0 makes the code expire at the moment it was saved.
        EXPECT_EQ(record.invalidTimeInterval(),
                  record.accessCodeSaveTimeInterval() + row.read * 1000)
            << row.seconds;
    }
}

TEST_F(TovraCryptoBridgeTest, TheInitialisedFlagAndPageNoticesAreKept) {
    // The flag and the page count belong to the class and not to an object, so these expectations
    // need both to be unset when the test starts.
    EXPECT_FALSE(TovraCryptoBridge::isInitialised());
    TovraCryptoBridge::markInitialised();
    EXPECT_TRUE(TovraCryptoBridge::isInitialised());
    TovraCryptoBridge::notePageOnTop();
    TovraCryptoBridge::notePageOnTop();
    // Notices are counted, not merged: two in a row give 2.
    EXPECT_EQ(TovraCryptoBridge::pagesOnTop(), 2);
}

}  // namespace
