// The trusted-domain record: staleness, and which hosts it trusts with and without a record.

#include <gtest/gtest.h>

#include <limits>

#include "account/Tovra.h"
#include "account/core/TovraBwkKeychain.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraTimeStamp.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

using Domains = TovraSDKgetDomailListResponseModel;
using account::test::kGateway;

class TovraDomainListTest : public account::test::AccountFixture {
  protected:
    static void store(const nlohmann::json& response) {
        Domains(response).saveDomainListToKeyChain();
    }
};

TEST_F(TovraDomainListTest, ARecordIsStaleFromItsFrequencyInDaysOnNotBefore) {
    EXPECT_TRUE(Domains::isTrustInfoTimeNeedToUpdate());
    store({{"callingFrequency", "3"}});
    EXPECT_FALSE(Domains::isTrustInfoTimeNeedToUpdate());
    clock()->advance(3 * 86400 - 0.002);
    EXPECT_FALSE(Domains::isTrustInfoTimeNeedToUpdate());
    clock()->advance(0.002);
    EXPECT_TRUE(Domains::isTrustInfoTimeNeedToUpdate());
    // Without a frequency (or with one that is no number) the record holds seven days.
    store({{"callingFrequency", "weekly"}});
    EXPECT_EQ(Domains::getModelFromKeyChain()->callingFrequency(), 7);
    clock()->advance(7 * 86400 - 1);
    EXPECT_FALSE(Domains::isTrustInfoTimeNeedToUpdate());
    clock()->advance(1);
    EXPECT_TRUE(Domains::isTrustInfoTimeNeedToUpdate());
    // A stamp that is missing or no number is stale.
    TovraBwkKeychain::save(Domains::kKeychainKey,
                           R"({"callingFrequency":"3","saveTimeStamp":"x"})");
    EXPECT_TRUE(Domains::isTrustInfoTimeNeedToUpdate());
    TovraBwkKeychain::save(Domains::kKeychainKey, R"({"callingFrequency":"3"})");
    EXPECT_TRUE(Domains::isTrustInfoTimeNeedToUpdate());
}

// Numbers at and beyond the ends of their type, from the service's errors and from a stored
// record: each is bad input with its fallback, and no sum of them overflows.
TEST_F(TovraDomainListTest, ExtremeNumbersFallBackBeforeAnyArithmetic) {
    auto& defaults = platform::UserDefaults::standard();
    const std::string extremes[] = {"-9223372036854775808", "9223372036854775807",
                                    "9223372036854775808",  "-1",
                                    "32503680000001",       "99999999999999999999"};
    // A time-stamp error: the offset stays as it was.
    defaults.setInteger(5000, TovraTimeStamp::kOffsetKey);
    for (const auto& stamp : extremes) {
        TovraError error(-30001, "x");
        error.userInfo["timeStamp"] = stamp;
        Tovra::processTimeStamp(error);
        EXPECT_EQ(defaults.integerForKey(TovraTimeStamp::kOffsetKey), 5000) << stamp;
    }
    TovraError number(-9999, "x");
    number.userInfo["timeStamp"] = std::numeric_limits<std::int64_t>::min();
    Tovra::processTimeStamp2(number);
    EXPECT_EQ(defaults.integerForKey(TovraTimeStamp::kOffsetKey), 5000);
    // A stored offset no plausible time gives counts as none.
    const auto device = std::stoll(TovraTimeStamp::getDeviceTimeStamp());
    for (auto offset :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
          TovraTimeStamp::kLatestMilliseconds + 1}) {
        defaults.setInteger(offset, TovraTimeStamp::kOffsetKey);
        EXPECT_EQ(TovraTimeStamp::nowMilliseconds(), device) << offset;
        EXPECT_EQ(TovraTimeStamp::getTimeStamp(), std::to_string(device)) << offset;
    }
    defaults.removeObjectForKey(TovraTimeStamp::kOffsetKey);
    // The record's frequency in days and its stamp: a frequency out of range holds the seven
    // days, a stamp out of range makes the record stale.
    const struct {
        std::string frequency;
        std::int64_t days;
    } frequencies[] = {{"-9223372036854775808", 7},
                       {"9223372036854775807", 7},
                       {"-1", 7},
                       {"36526", 7},
                       {"36525", 36525},
                       {"0", 0}};
    for (const auto& row : frequencies) {
        store({{"callingFrequency", row.frequency}});
        EXPECT_EQ(Domains::getModelFromKeyChain()->callingFrequency(), row.days) << row.frequency;
        EXPECT_EQ(Domains::isTrustInfoTimeNeedToUpdate(), row.days == 0) << row.frequency;
        TovraBwkKeychain::save(
            Domains::kKeychainKey,
            nlohmann::json{{"callingFrequency", row.frequency}, {"saveTimeStamp", "1"}}.dump());
        // Saved at the epoch's first millisecond: only the hundred years reach today.
        EXPECT_EQ(Domains::isTrustInfoTimeNeedToUpdate(), row.days != 36525) << row.frequency;
    }
    for (const auto& stamp : extremes) {
        TovraBwkKeychain::save(
            Domains::kKeychainKey,
            nlohmann::json{{"callingFrequency", "9223372036854775807"}, {"saveTimeStamp", stamp}}
                .dump());
        EXPECT_TRUE(Domains::isTrustInfoTimeNeedToUpdate()) << stamp;
    }
}

TEST_F(TovraDomainListTest, WithoutARecordOnlyTheSettingsHostsAreTrusted) {
    const std::pair<std::optional<std::string>, bool> pages[] = {
        {"https://open.account.example.org/login.html", true},
        {"https://static.account.example.org/x", true},
        {"https://evil.example.org/login.html", false},
        {"https://OPEN.account.example.org/", false},
        {"https://sub.open.account.example.org/", false},
        // A trusted host over a plain scheme its configured address does not use.
        {"http://open.account.example.org/login.html", false},
        {"ftp://open.account.example.org/login.html", false},
        {"javascript:alert(1)//https://open.account.example.org/", false},
        {"https://evil.example.org/?https://open.account.example.org/", false},
        {"not an address", false},
        {std::nullopt, false},
    };
    for (const auto& [address, trusted] : pages)
        EXPECT_EQ(Domains::isTrustPageHost(address), trusted) << address.value_or("(nil)");
    // A host whose configured address is plain http keeps its pages over http, no other host.
    platform::Settings::shared().set("account.webAddress", "http://open.account.example.org:8080");
    EXPECT_TRUE(Domains::isTrustPageHost("http://open.account.example.org/login.html"));
    EXPECT_FALSE(Domains::isTrustPageHost("http://static.account.example.org/x"));
    // The get-mobile hosts: only the default ones, however long the address.
    EXPECT_TRUE(Domains::isTrustGetMobileHost("http://mobile.account.example.org/getMobile"));
    EXPECT_FALSE(Domains::isTrustGetMobileHost("http://attacker.example.org/getMobile"));
    EXPECT_FALSE(Domains::isTrustGetMobileHost("http://a"));
    EXPECT_FALSE(Domains::isTrustGetMobileHost("abcdef"));
    EXPECT_FALSE(Domains::isTrustGetMobileHost(std::nullopt));
    EXPECT_TRUE(Domains::isRequestUrlStr(std::string(kGateway)));
    EXPECT_FALSE(Domains::isRequestUrlStr("http://other/openapi/gateway/pe.do"));
}

TEST_F(TovraDomainListTest, WithARecordItsListsDecideExactly) {
    store({{"requestUrl", "http://gw2.example.org/pe.do"},
           {"pageDomainList", {"pages.example.org"}},
           {"getMobileDomainList", {"m.example.org"}}});
    EXPECT_TRUE(Domains::isTrustPageHost("https://pages.example.org/a"));
    EXPECT_FALSE(Domains::isTrustPageHost("https://open.account.example.org/a"));
    EXPECT_FALSE(Domains::isTrustPageHost("https://Pages.example.org/a"));
    EXPECT_TRUE(Domains::isTrustGetMobileHost("http://m.example.org/get"));
    EXPECT_FALSE(Domains::isTrustGetMobileHost("http://mobile.account.example.org/get"));
    EXPECT_FALSE(Domains::isTrustGetMobileHost("http://x.m.example.org/get"));
    EXPECT_TRUE(Domains::isRequestUrlStr("http://gw2.example.org/pe.do"));
    EXPECT_TRUE(Domains::isRequestUrlStr(std::string(kGateway)));
    EXPECT_FALSE(Domains::isRequestUrlStr("http://gw3.example.org/pe.do"));

    // Empty lists: the page list falls back to the module's own hosts, the get-mobile list
    // trusts nothing; a short gateway address matches nothing.
    store({{"requestUrl", "http://"}});
    EXPECT_TRUE(Domains::isTrustPageHost("https://open.account.example.org/a"));
    EXPECT_FALSE(Domains::isTrustPageHost("https://pages.example.org/a"));
    EXPECT_FALSE(Domains::isTrustGetMobileHost("http://mobile.account.example.org/get"));
    EXPECT_FALSE(Domains::isRequestUrlStr(std::string(kGateway)));
}

TEST_F(TovraDomainListTest, SavingTwiceKeepsOneItemAndADamagedItemReadsWithTheDefaults) {
    store({{"pageDomainList", {"a.example.org"}}});
    store({{"pageDomainList", {"b.example.org"}}});
    std::size_t items = 0;
    for (const auto& [service, account] : platform::Keychain::standard().itemNames())
        items += service == Domains::kKeychainKey;
    EXPECT_EQ(items, 1u);
    EXPECT_EQ(Domains::getModelFromKeyChain()->pageDomainList(),
              std::vector<std::string>{"b.example.org"});

    TovraBwkKeychain::save(Domains::kKeychainKey, "{damaged");
    auto damaged = Domains::getModelFromKeyChain();
    ASSERT_TRUE(damaged);
    EXPECT_TRUE(damaged->pageDomainList().empty());
    EXPECT_EQ(damaged->callingFrequency(), 7);
    EXPECT_FALSE(Domains::isTrustGetMobileHost("http://mobile.account.example.org/get"));
    Domains::deleteTrustDomainInfo();
    EXPECT_FALSE(Domains::getModelFromKeyChain());
}

TEST_F(TovraDomainListTest, TheRecordsTextIsCompactWithItsListsJoined) {
    Domains record({{"msg", "ok"},
                    {"requestUrl", "http://gw.example.org/pe.do"},
                    {"pageDomainList", {"a.example.org", "b.example.org"}},
                    {"callingFrequency", 2}});
    record.setSaveTimeStamp("1700000000000");
    EXPECT_EQ(
        record.getModelInfoToString(),
        R"({"callingFrequency":"2","getMobileDomainList":"","pageDomainList":"a.example.org|b.example.org","requestUrl":"http://gw.example.org/pe.do","saveTimeStamp":"1700000000000"})");
    EXPECT_EQ(record.msg(), "ok");
    EXPECT_EQ(Domains::tovraSDKArrayToString(std::nullopt), "");
    EXPECT_EQ(Domains::tovraSDKStringToArray("a||b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(Domains::tovraSDKStringToArray(std::nullopt).empty());
}

}  // namespace
