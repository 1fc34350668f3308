// The module's identifiers and stored records across a restart of a real sandbox.

#include <gtest/gtest.h>

#include "account/core/TovraBwkKeychain.h"
#include "account/core/TovraKeyChainStoreManager.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraTimeStamp.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Device.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

using Store = TovraKeyChainStoreManager;
using Domains = TovraSDKgetDomailListResponseModel;

class TovraKeychainRestartTest : public account::test::AccountFixture {};

TEST_F(TovraKeychainRestartTest, TheDeviceCodeComesFromTheVendorAndIsKeptAcrossARestart) {
    const auto vendor = platform::Device::currentDevice().identifierForVendor();
    ASSERT_TRUE(vendor);
    auto expected = *vendor;
    // The 36 characters of the identifier lose their 4 hyphens, and the 5 letters of the suffix
    // bring the remaining 32 to 37.
    std::erase(expected, '-');
    const auto code = Store::getUniqueCode();
    EXPECT_EQ(code, expected + "TOVRA");
    EXPECT_EQ(code.size(), 37u);

    // The stored code is loaded before getUniqueCode() is called, because that call makes a
    // missing code again and would hide its loss.
    restartApp();
    EXPECT_EQ(Store::loadUUID(), code);
    EXPECT_EQ(Store::getUniqueCode(), code);
    // Deleted, it is made again from the same vendor identifier.
    Store::deleteUUID();
    EXPECT_FALSE(Store::loadUUID());
    EXPECT_EQ(Store::getUniqueCode(), code);
    // A stored empty code is replaced.
    Store::saveUUID("");
    EXPECT_EQ(Store::getUniqueCode(), code);
}

TEST_F(TovraKeychainRestartTest, WithoutAVendorTheFallbackStandsInAndIsNeverStored) {
    // A missing and an empty vendor identifier are treated alike. The fallback is returned but not
    // saved, so a code can still be made from the vendor once its identifier is there.
    platform::Device::currentDevice().setIdentifierForVendor(std::nullopt);
    EXPECT_EQ(Store::getUniqueCode(), account::test::kFallbackCode);
    EXPECT_FALSE(Store::loadUUID());
    platform::Device::currentDevice().setIdentifierForVendor("");
    EXPECT_EQ(Store::getUniqueCode(), account::test::kFallbackCode);
    EXPECT_EQ(Store::fallbackFakeUUID(), std::string(account::test::kFallbackCode).substr(0, 30));
}

TEST_F(TovraKeychainRestartTest, TheFakeUUIDIsKeptOrRegeneratedByItsLength) {
    const auto fake = Store::getFakeUUID();
    ASSERT_EQ(fake.size(), 32u);
    EXPECT_EQ(fake.find_first_not_of("0123456789abcdef"), std::string::npos);
    restartApp();
    EXPECT_EQ(Store::getFakeUUID(), fake);

    // One character short of 32 is enough for the stored value to be refused. The replacement is
    // written back, so loadFakeUUID() returns it too.
    Store::saveFakeUUID(fake.substr(0, 31));
    restartApp();
    const auto replaced = Store::getFakeUUID();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, fake);
    EXPECT_EQ(Store::loadFakeUUID(), replaced);
    // Unlike the device code, which comes out the same after deletion, this identifier is not
    // derived from the vendor, so a new one differs.
    Store::deleteFakeUUID();
    EXPECT_NE(Store::getFakeUUID(), replaced);
    // Identifiers never reach a log line.
    EXPECT_FALSE(logHolds(fake));
    EXPECT_FALSE(logHolds(replaced));
    EXPECT_FALSE(logHolds(Store::getUniqueCode()));
}

TEST_F(TovraKeychainRestartTest, TheServerTimeOffsetAndTheDomainRecordSurviveARestart) {
    const std::int64_t device = static_cast<std::int64_t>(clock()->now() * 1000);
    TovraTimeStamp::setTimeStamp(device - 60000);
    // What is stored is the server's time minus the device's, so a server behind gives a negative
    // number. After the restart the device's stamp minus the corrected one is the same distance
    // with the opposite sign.
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey("SDKTIMESTAMP"), -60000);
    Domains record({{"requestUrl", "http://gw2.account.example.org/openapi/gateway/pe.do"},
                    {"pageDomainList", {"a.example.org", "b.example.org"}},
                    {"getMobileDomainList", {"m.example.org"}},
                    {"callingFrequency", 3}});
    const auto saved = record.saveDomainListToKeyChain();

    restartApp();
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey("SDKTIMESTAMP"), -60000);
    EXPECT_EQ(std::stoll(TovraTimeStamp::getDeviceTimeStamp()) -
                  std::stoll(TovraTimeStamp::getTimeStamp()),
              60000);
    auto loaded = Domains::getModelFromKeyChain();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pageDomainList(),
              (std::vector<std::string>{"a.example.org", "b.example.org"}));
    EXPECT_EQ(loaded->getMobileDomainList(), (std::vector<std::string>{"m.example.org"}));
    EXPECT_EQ(loaded->callingFrequency(), 3);
    // The text returned by the save must equal the text of the loaded model, which also covers
    // fields not compared one by one above.
    EXPECT_EQ(loaded->getModelInfoToString(), saved);
}

TEST_F(TovraKeychainRestartTest, ADamagedItemReadsAsNothingAndIsReplacedByTheNextSave) {
    // Unreadable data counts as absent instead of raising an error, so getFakeUUID() makes a new
    // value and saves it over the damaged item.
    platform::Keychain::standard().setItem("TovraSDKFakeUUID", "TovraSDKFakeUUID",
                                           "{not an archive");
    EXPECT_FALSE(Store::loadFakeUUID());
    const auto fake = Store::getFakeUUID();
    EXPECT_EQ(Store::loadFakeUUID(), fake);
    // This item is well-formed JSON, but its root is the number 5 where the class says NSString,
    // so the type check has to refuse it.
    platform::Keychain::standard().setItem("k", "k",
                                           R"({"v":1,"class":"NSString","fields":{"root":5}})");
    EXPECT_FALSE(TovraBwkKeychain::load("k"));
    TovraBwkKeychain::save("k", "text");
    // A second save under the same key replaces the first text.
    TovraBwkKeychain::save("k", "again");
    EXPECT_EQ(TovraBwkKeychain::load("k"), "again");
    TovraBwkKeychain::deleteWithKey("k");
    EXPECT_FALSE(TovraBwkKeychain::load("k"));
}

}  // namespace
