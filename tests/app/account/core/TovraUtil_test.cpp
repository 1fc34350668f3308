/*
 * These tests pin down the stateless helpers and small stored settings the account module relies
 * on: request parameters, network and device lookups, error texts, JSON, URLs and dates. Most are
 * tables of input and expected output, run row by row against the static functions of TovraUtil,
 * with a few calls to NRUtil beside them. The inputs that are not arguments come from shared
 * objects for the device, bundle, network and global data, which the fixture fills before each
 * test. Where a test changes such an object, the helper is called afterwards and has to see the
 * new value.
 */
#include <gtest/gtest.h>

#include "account/core/NRUtil.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/NetworkSettings.h"
#include "platform/ui/Device.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

using Json = TovraUtil::Json;
using platform::net::Carrier;
using platform::net::NetworkSettings;

class TovraUtilTest : public account::test::AccountFixture {
  protected:
    // The base set-up has to run first, so that its own preparation cannot come after the values
    // set here. These are the values the parameter rows below expect to find.
    void SetUp() override {
        AccountFixture::SetUp();
        auto& device = platform::Device::currentDevice();
        device.setIdentifierForVendor("6F1B2C3D-4E5F-4061-8273-94A5B6C7D8E9");
        device.setSystemVersion("10.3");
        device.setName("Wei's phone");
        auto& bundle = platform::Bundle::main();
        bundle.setInfoValue(platform::Bundle::kVersionKey, "2.1.0");
        bundle.setInfoValue(platform::Bundle::kBuildKey, "210");
        bundle.setInfoValue(platform::Bundle::kDisplayNameKey, "岚桥学苑");
        auto data = TovraGlobalDataManager::sharedAppKey();
        data->setAppKey("app-key-1");
        data->setFakeUUID("0123456789abcdef0123456789abcdef");
        data->setSdkVersion("v3.3.1");
        data->setUserAgent("KibAgent/1");
    }
    // Starting from an empty object lets a test compare the whole result, which shows the key
    // written, its value and that nothing else was added.
    static Json param(const std::string& name) {
        Json dictionary = Json::object();
        TovraUtil::addParam(dictionary, name);
        return dictionary;
    }
};

// Every row of the table, each alias and the key it writes.
TEST_F(TovraUtilTest, StandardParametersWriteTheirKeysAndValues) {
    // Cellular is switched on beside WiFi, which is why the rows expect 1 for onlineType while
    // networkType still reads WiFi.
    NetworkSettings::shared().setCellular("4G");
    // Most names are used as the key unchanged, even alternative spellings such as onlinetype.
    // GUID and networktype are the exceptions here: they write guid and networkType. The vendor
    // identifier appears with its hyphens under imei and without them under deviceId.
    const std::vector<std::pair<std::string, Json>> rows = {
        {"imsi", {{"imsi", ""}}},
        {"imei", {{"imei", "6F1B2C3D-4E5F-4061-8273-94A5B6C7D8E9"}}},
        {"phoneModels", {{"phoneModels", "iPhone"}}},
        {"sysVersion", {{"sysVersion", "ios10.3"}}},
        {"mobileModel", {{"mobileModel", "iPhone 7"}}},
        {"devicemodel", {{"devicemodel", "iPhone 7"}}},
        {"model", {{"model", "iPhone 7"}}},
        {"mobileBrand", {{"mobileBrand", "apple"}}},
        {"brand", {{"brand", "apple"}}},
        {"deviceBrand", {{"deviceBrand", "apple"}}},
        {"terminalInfo", {{"terminalInfo", "iPhone9,1"}}},
        {"osInfo", {{"osInfo", "iOS"}}},
        {"system", {{"system", "iOS"}}},
        {"deviceSrc", {{"deviceSrc", "4"}}},
        {"userIp", {{"userIp", "192.168.31.24"}}},
        {"deviceType", {{"deviceType", "mobile"}}},
        {"userAgent", {{"userAgent", "KibAgent/1"}}},
        {"deviceId", {{"deviceId", "6F1B2C3D4E5F4061827394A5B6C7D8E9"}}},
        {"GUID", {{"guid", "0123456789abcdef0123456789abcdef"}}},
        {"guid", {{"guid", "0123456789abcdef0123456789abcdef"}}},
        {"deviceSystemType", {{"deviceSystemType", "10.3"}}},
        {"version", {{"version", "SDK-vv3.3.1"}}},
        {"sdkVersion", {{"sdkVersion", "SDK-vv3.3.1"}}},
        {"onlineType", {{"onlineType", "1"}}},
        {"onlinetype", {{"onlinetype", "1"}}},
        {"networkType", {{"networkType", "WiFi"}}},
        {"networktype", {{"networkType", "WiFi"}}},
        {"operatorType", {{"operatorType", "undefined"}}},
        {"needConfirmCode", {{"needConfirmCode", "true"}}},
        {"os", {{"os", "ios"}}},
        {"appId", {{"appId", "app-key-1"}}},
        {"clientType", {{"clientType", "30300"}}},
        {"format", {{"format", "json"}}},
        {"appVersion", {{"appVersion", "2.1.0"}}},
        {"appBuildVersion", {{"appBuildVersion", "210"}}},
        {"userPhoneName", {{"userPhoneName", "Wei's phone"}}},
        {"appCurName", {{"appCurName", "岚桥学苑"}}},
        // Letter case counts, and unknown names add nothing.
        {"IMEI", Json::object()},
        {"NetworkType", Json::object()},
        {"macAddress", Json::object()},
    };
    for (const auto& [name, expected] : rows) EXPECT_EQ(param(name), expected) << name;
    // The stamp is checked for its type alone: it must go into the dictionary as a text, not as a
    // number.
    EXPECT_TRUE(param("timeStamp")["timeStamp"].is_string());
}

TEST_F(TovraUtilTest, ParamDicTakesTheNamesInOrderUnlessTheFirstIsEmpty) {
    Json dictionary = {{"kept", "1"}};
    TovraUtil::paramDic(dictionary, {"networktype", "GUID", "onlinetype"});
    // Entries already present stay, and the new ones are added beside them. Here onlinetype is 2,
    // because WiFi is on without cellular.
    EXPECT_EQ(dictionary, (Json{{"kept", "1"},
                                {"networkType", "WiFi"},
                                {"guid", "0123456789abcdef0123456789abcdef"},
                                {"onlinetype", "2"}}));
    Json untouched = {{"kept", "1"}};
    // An empty first name stops the whole call, so os and format are not added although both are
    // known names.
    TovraUtil::paramDic(untouched, {"", "os", "format"});
    EXPECT_EQ(untouched, (Json{{"kept", "1"}}));
    // A missing vendor identifier is named, not left out.
    platform::Device::currentDevice().setIdentifierForVendor(std::nullopt);
    EXPECT_EQ(param("imei")["imei"], "UUID未知错误-null");
}

TEST_F(TovraUtilTest, TheNetworkCodeAndAddressesFollowTheSettings) {
    auto& network = NetworkSettings::shared();
    // One row holds the two network inputs, WiFi and the cellular generation, followed by the
    // answers expected from the five helpers.
    struct Case {
        bool wifi;
        std::optional<std::string> cellular;
        std::string online, status, ipv4, ipv6;
        bool wwan;
    };
    const Case cases[] = {
        {true, std::nullopt, "2", "WiFi", "192.168.31.24", "fe80::1c2d:3e4f:5a6b:7c8d", false},
        {true, "4G", "1", "WiFi", "192.168.31.24", "fe80::1c2d:3e4f:5a6b:7c8d", true},
        {false, "3G", "0", "WWAN", "10.72.148.6", "fe80::a1:b2ff:fec3:d4e5", true},
        {false, std::nullopt, "3", "", "0.0.0.0", "0.0.0.0", false},
    };
    for (const auto& c : cases) {
        network.apply({c.wifi, c.cellular, std::nullopt});
        EXPECT_EQ(TovraUtil::onlineType(), c.online);
        EXPECT_EQ(TovraUtil::getNetworkStatus(), c.status);
        EXPECT_EQ(TovraUtil::getDeviceIPAddress(true), c.ipv4);
        EXPECT_EQ(TovraUtil::getDeviceIPAddress(false), c.ipv6);
        EXPECT_EQ(TovraUtil::isWWANOpen(), c.wwan);
    }
    // The last row left no network, so WiFi is switched on again before the full list is read. Its
    // keys join interface and address family, and an interface that is off has no entry instead of
    // an empty one.
    network.apply({true, std::nullopt, std::nullopt});
    const auto addresses = TovraUtil::getIPAddresses();
    ASSERT_TRUE(addresses);
    EXPECT_EQ(addresses->at("en0/ipv4"), "192.168.31.24");
    EXPECT_EQ(addresses->count("pdp_ip0/ipv4"), 0u);
    EXPECT_EQ(addresses->at("lo0/ipv4"), "127.0.0.1");
    EXPECT_EQ(NRUtil::getDeviceIPAddress(true), "192.168.31.24");
}

TEST_F(TovraUtilTest, OperatorAndDeviceTablesNameEveryRow) {
    // The two lookups do not fully agree: 460/20 has no name of its own but the number 5, while
    // other unknown carriers give 1. The row 454/00 shows that the country code counts too, since
    // 00 under 460 gives CM.
    const std::tuple<std::optional<Carrier>, std::string, std::int64_t> operators[] = {
        {Carrier{"460", "00"}, "CM", 2},        {Carrier{"460", "02"}, "CM", 2},
        {Carrier{"460", "07"}, "CM", 2},        {Carrier{"460", "01"}, "CU", 3},
        {Carrier{"460", "06"}, "CU", 3},        {Carrier{"460", "09"}, "CU", 3},
        {Carrier{"460", "03"}, "CT", 4},        {Carrier{"460", "05"}, "CT", 4},
        {Carrier{"460", "11"}, "CT", 4},        {Carrier{"460", "20"}, "undefined", 5},
        {Carrier{"460", "04"}, "undefined", 1}, {Carrier{"454", "00"}, "undefined", 1},
        {std::nullopt, "undefined", 1},
    };
    for (const auto& [sim, name, number] : operators) {
        NetworkSettings::shared().setSim(sim);
        EXPECT_EQ(TovraUtil::newGetOperatorType(), name);
        EXPECT_EQ(TovraUtil::getOperatorsType(), number);
    }
    // Names come from the exact machine text, as neighbouring numbers do not follow a pattern:
    // iPhone7,1 is the Plus model and iPhone7,2 is not. A machine outside the table, such as
    // iPhone10,3, is returned unchanged, so callers still get something to report.
    const std::pair<std::string, std::string> devices[] = {
        {"iPhone1,1", "iPhone 2G"},
        {"iPhone3,3", "iPhone 4"},
        {"iPhone5,4", "iPhone 5c"},
        {"iPhone6,2", "iPhone 5s"},
        {"iPhone7,1", "iPhone 6 Plus"},
        {"iPhone7,2", "iPhone 6"},
        {"iPhone8,2", "iPhone 6s Plus"},
        {"iPhone8,4", "iPhone SE"},
        {"iPhone9,2", "iPhone 7 Plus"},
        {"iPod3,1", "iPod Touch 3G"},
        {"iPod5,1", "iPod Touch 5G"},
        {"iPad1,1", "iPad 1G"},
        {"iPad2,4", "iPad 2"},
        {"iPad2,7", "iPad Mini 1G"},
        {"iPad3,6", "iPad 4"},
        {"iPad4,3", "iPad Air"},
        {"iPad4,6", "iPad Mini 2G"},
        {"x86_64", "iPhone Simulator"},
        {"i386", "iPhone Simulator"},
        {"iPhone10,3", "iPhone10,3"},
        {"", ""},
    };
    for (const auto& [machine, name] : devices)
        EXPECT_EQ(TovraUtil::deviceTypeForMachine(machine), name);
    // The same machine text is read twice, once through the table as iPad 4 and once raw.
    platform::Device::currentDevice().setMachine("iPad3,4");
    EXPECT_EQ(TovraUtil::deviceType(), "iPad 4");
    EXPECT_EQ(TovraUtil::getDeviceVersion(), "iPad3,4");
}

TEST_F(TovraUtilTest, ErrorsCarryTheirTablesTextsOrTheGivenDictionary) {
    // These texts belong to createErrorWithCode(). A code it does not list gives an empty text but
    // keeps its number, and that includes -899401, which the other table does list.
    const std::pair<std::int64_t, std::string> first[] = {
        {-8994021, "网关获取号码失败"},
        {-8994014, "用户点击了其他登录方式"},
        {-8994011, "内部错误"},
        {-899424, "蜂窝数据未开"},
        {-899423, "请先初始化好应用的window"},
        {-899422, "传入的token为空"},
        {-899420, "请先调用SDK初始化接口"},
        {-899406, "网络错误"},
        {-899405, "网关取号失败"},
        {-899404, "用户取消登录"},
        {-7001, "我的页面用户点击了退出登录"},
        {-5001, "用户关闭了我的页面"},
        {0, ""},
        {-9999, ""},
        {-899401, ""},
    };
    for (const auto& [code, text] : first) {
        const auto error = TovraUtil::createErrorWithCode(code);
        EXPECT_EQ(error.domain, "requestError");
        EXPECT_EQ(error.code, code);
        EXPECT_EQ(error.msg, text);
        EXPECT_EQ(error.userInfo, (Json{{"msg", text}}));
    }
    // createError() has a table of its own, which shares some codes with the first and lacks
    // others: -899420 has a text above and none here.
    const std::pair<std::int64_t, std::string> second[] = {
        {-8994011, "内部错误"},
        {-8994010, "内部错误"},
        {-899409, "登录、注册或者找密页面，页面中其他的处理情况"},
        {-899408, "mypage页面退出登录"},
        {-899407, "登录页面中，登录好了，重新打开Mypage"},
        {-899406, "网络错误"},
        {-899405, "网关取号失败"},
        {-899404, "用户取消登录"},
        {-899403, "wap页面加载失败"},
        {-899402, "不是wwan网络"},
        {-899401, "网络不可达"},
        {-1, "请先初始化SDK/取号失败/网络错误"},
        {-899420, ""},
    };
    for (const auto& [code, text] : second) {
        // A missing text and an empty one both fall back to the table, while a given text wins
        // over it even for a listed code such as -899406.
        EXPECT_EQ(TovraUtil::createError(std::nullopt, code).msg, text) << code;
        EXPECT_EQ(TovraUtil::createError("", code).msg, text) << code;
    }
    EXPECT_EQ(TovraUtil::createError("自己的话", -899406).msg, "自己的话");
    const Json answer = {{"result", "abc"}, {"msg", "服务忙"}, {"data", "x"}};
    // The whole answer becomes userInfo, including fields like data that the error has no member
    // for, and its msg becomes the error's text.
    const auto error = TovraUtil::createErrorWithDic(answer, TovraUtil::kUnreadableResult);
    EXPECT_EQ(error.userInfo, answer);
    EXPECT_EQ(error.msg, "服务忙");
    EXPECT_EQ(error.code, -98760);
    // The NRUtil variant differs in two ways: it adds the code as a text under resultCode, and -1
    // has no text here although createError() gives it one.
    EXPECT_EQ(NRUtil::createErrorWithCode(-1).userInfo, (Json{{"msg", ""}, {"resultCode", "-1"}}));
}

// One strict reading of "result" for every module.
TEST_F(TovraUtilTest, ResultReadsOnlyWholeNumbersAndDecimalTexts) {
    // An unreadable result gets a code of its own, -98760, so it cannot be taken for the result 0.
    // The number 0.0 passes because it is whole and 7.5 does not. A text must be digits with at
    // most a leading minus, so a space, a plus or trailing letters refuse it. The 20-digit text
    // exceeds 64 bits, and the last row is a bare text instead of an object.
    const std::pair<Json, std::int64_t> cases[] = {
        {Json{{"result", "0"}}, 0},
        {Json{{"result", 0}}, 0},
        {Json{{"result", 0.0}}, 0},
        {Json{{"result", "-7003"}}, -7003},
        {Json{{"result", 30002}}, 30002},
        {Json{{"result", "abc"}}, -98760},
        {Json{{"result", "12abc"}}, -98760},
        {Json{{"result", 7.5}}, -98760},
        {Json{{"result", nullptr}}, -98760},
        {Json::object(), -98760},
        {Json{{"result", ""}}, -98760},
        {Json{{"result", "-"}}, -98760},
        {Json{{"result", " 1"}}, -98760},
        {Json{{"result", "+1"}}, -98760},
        {Json{{"result", true}}, -98760},
        {Json{{"result", "99999999999999999999"}}, -98760},
        {Json{{"result", Json::array()}}, -98760},
        {Json("0"), -98760},
    };
    for (const auto& [answer, code] : cases)
        EXPECT_EQ(TovraUtil::resultCode(answer), code) << answer.dump();
}

TEST_F(TovraUtilTest, JsonTextsFollowTheModulesRules) {
    // Spaces are removed even inside values, so "a b" becomes "ab", and the keys come out sorted
    // because the JSON library keeps objects in key order.
    const Json withSpace = {{"name", "a b"}, {"n", 3}};
    EXPECT_EQ(TovraUtil::dictionaryToJson(withSpace), R"({"n":3,"name":"ab"})");
    const Json withNaN = {{"bad", std::nan("")}};
    EXPECT_EQ(TovraUtil::dictionaryToJson(withNaN), "{}");
    // JSON has no form for NaN, so that entry is dropped. The list goes with it, although it could
    // be written, and the plain text stays.
    const Json mixed = {{"bad", std::nan("")}, {"keep", "x"}, {"list", {1, 2}}};
    EXPECT_EQ(TovraUtil::dictionaryToJson(mixed), R"({"keep":"x"})");
    EXPECT_EQ(TovraUtil::dictionaryToJson(Json::array()), "{}");
    // Null and nested objects are removed while the plain number stays.
    EXPECT_EQ(TovraUtil::dicValueFormatter({{"a", nullptr}, {"b", {{"c", 1}}}, {"d", 2.5}}),
              (Json{{"d", 2.5}}));
    EXPECT_EQ(TovraUtil::getJsonString(Json::array()), "");
    // This form is indented by two spaces, unlike the compact text of dictionaryToJson(), and what
    // is not a dictionary gives an empty text instead of {}.
    EXPECT_EQ(TovraUtil::getJsonString({{"a", 1}}), "{\n  \"a\": 1\n}");
    EXPECT_EQ(TovraUtil::getDictionary("{\"a\":1}"), (Json{{"a", 1}}));
    // A bare number is accepted at the top level, so a caller that needs an object must check the
    // type. Text cut off in the middle gives no value.
    EXPECT_EQ(TovraUtil::getDictionary("17"), Json(17));
    EXPECT_EQ(TovraUtil::getDictionary("{\"a\":"), std::nullopt);
    EXPECT_EQ(TovraUtil::getDictionary(std::nullopt), std::nullopt);
}

TEST_F(TovraUtilTest, PercentEncodingAndEntitiesFollowTheirLists) {
    EXPECT_EQ(TovraUtil::URLEncode("a b&c=d"), "a%20b%26c%3Dd");
    EXPECT_EQ(
        TovraUtil::URLEncode("!*'();:@&=+$,/?%#[] `^{}\"|\\<>"),
        "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20%60%5E%7B%7D%22%7C%5C%3C%3E");
    // Letters outside ASCII and the marks - . _ ~ are left as they are.
    EXPECT_EQ(TovraUtil::URLEncode("学苑-._~"), "学苑-._~");
    // A plus is read as a space, and the three bytes E5 AD A6 join into one character. A broken or
    // cut escape makes the whole decoding fail instead of passing through.
    EXPECT_EQ(TovraUtil::URLDecode("a+b%20c%E5%AD%A6"), "a b c学");
    EXPECT_EQ(TovraUtil::URLDecode("bad%zz"), std::nullopt);
    EXPECT_EQ(TovraUtil::URLDecode("cut%2"), std::nullopt);
    // Just the characters in the second argument are encoded, so the hyphen becomes %2D and the
    // slash stays.
    EXPECT_EQ(TovraUtil::addingPercentEncoding("a-b/c", "-"), "a%2Db/c");
    // The first entity is resolved twice: &amp;lt; becomes &lt; and then <. Both &#160; and &nbsp;
    // become an ordinary space.
    EXPECT_EQ(TovraUtil::parseHtml("&amp;lt; &#160;&quot;&apos;&#62;&nbsp;&#39;&#38;&#60;&#34;"),
              "<  \"'> '&<\"");
}

TEST_F(TovraUtilTest, HostsAreReadExactlyAsWritten) {
    // The port, path and user part are cut off, and so are the brackets of an IPv6 address, but
    // the host keeps its letter case. Callers comparing hosts have to allow for that.
    EXPECT_EQ(TovraUtil::hostOf("https://Open.Example.org:8443/p?q#f"), "Open.Example.org");
    EXPECT_EQ(TovraUtil::hostOf("http://user:pw@h.example.org/x"), "h.example.org");
    EXPECT_EQ(TovraUtil::hostOf("http://[fe80::1]:80/"), "fe80::1");
    EXPECT_EQ(TovraUtil::hostOf("no-scheme/path"), std::nullopt);
    EXPECT_EQ(TovraUtil::hostOf("http:///path"), std::nullopt);
    // The URL parser decides, not the first "://" in the text.
    EXPECT_EQ(TovraUtil::hostOf("javascript:alert(1)//https://open.example.org/"), std::nullopt);
    EXPECT_EQ(TovraUtil::hostOf("data:text/html,x://open.example.org/"), std::nullopt);
    EXPECT_EQ(TovraUtil::hostOf("https://evil.example.org/?to=https://open.example.org/"),
              "evil.example.org");
    EXPECT_EQ(TovraUtil::hostOf("https://open.example.org@evil.example.org/"), "evil.example.org");
    // The explicit length keeps the zero byte inside the string. Built from the literal alone, it
    // would end at that byte and yield a host, where no value is expected.
    EXPECT_EQ(TovraUtil::hostOf(std::string("https://evil.example.org\0.open.example.org/", 44)),
              std::nullopt);
    // Here the scheme is lowered to https, and a missing port is filled in from it as 443.
    const auto parts = TovraUtil::addressOf("HTTPS://Open.Example.org/p");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->port, 443);
    EXPECT_EQ(TovraUtil::addressOf("http://h.example.org:8080/")->port, 8080);
    // An implied 443 equals a written one, so these two addresses match. A different scheme or
    // port makes another origin even with the same host.
    EXPECT_TRUE(TovraUtil::isSameOrigin("https://h.example.org/a", "https://h.example.org:443/b"));
    EXPECT_FALSE(TovraUtil::isSameOrigin("http://h.example.org/a", "https://h.example.org/a"));
    EXPECT_FALSE(TovraUtil::isSameOrigin("https://h.example.org:8443/", "https://h.example.org/"));
}

// The argument reads the other way round: false adds one to the count and true takes one away, and
// the callback is on while the count is above zero. The nested part runs 0, 1, 2, 1, 0.
TEST_F(TovraUtilTest, TheScriptContextSwitchIsCountedAndNeverBelowZero) {
    EXPECT_FALSE(TovraUtil::isScriptContextCallbackOn());
    TovraUtil::exchangeTSMethodIMP(true);  // an end without a start changes nothing
    EXPECT_FALSE(TovraUtil::isScriptContextCallbackOn());
    TovraUtil::exchangeTSMethodIMP(false);  // the login page opens
    TovraUtil::exchangeTSMethodIMP(false);  // a QR login opens over it
    TovraUtil::exchangeTSMethodIMP(true);   // the QR login ends
    EXPECT_TRUE(TovraUtil::isScriptContextCallbackOn());
    TovraUtil::exchangeTSMethodIMP(true);
    EXPECT_FALSE(TovraUtil::isScriptContextCallbackOn());
    // This extra end finds the count at 0 and leaves it there, so the next start gives 1. Had it
    // gone to -1, that start would reach 0 and the callback would stay off.
    TovraUtil::exchangeTSMethodIMP(true);
    TovraUtil::exchangeTSMethodIMP(false);
    EXPECT_TRUE(TovraUtil::isScriptContextCallbackOn());
}

TEST_F(TovraUtilTest, OpenIdAndDatesUseTheUserDefaultsAndTheDeviceZone) {
    EXPECT_EQ(TovraUtil::getOpenId(), "");
    TovraUtil::saveOpenId("open-1");
    EXPECT_EQ(TovraUtil::getOpenId(), "open-1");
    // Saving no value removes the stored one, and reading then gives an empty text again.
    TovraUtil::saveOpenId(std::nullopt);
    EXPECT_EQ(TovraUtil::getOpenId(), "");
    const auto date = TovraUtil::dateFromString("2024-03-05 23:59:58");
    ASSERT_TRUE(date);
    EXPECT_EQ(TovraUtil::stringFromDate(*date), "2024-03-05 23:59:58");
    // Going back 23 hours gives 00:59:58 on the same day, while two seconds forward reach midnight
    // and the next day. The calendar day decides, not the distance in time.
    EXPECT_TRUE(TovraUtil::isEqualDateIgnoringTime(*date, *date - 23 * 3600));
    EXPECT_FALSE(TovraUtil::isEqualDateIgnoringTime(*date, *date + 2));
    TovraUtil::setRandomUUID("ABCDEF0123456789XYZ");
    // The short form is the first 16 characters of the 19 set here, and the long form is the whole
    // text.
    EXPECT_EQ(TovraUtil::getRandomUUIDShort(), "ABCDEF0123456789");
    EXPECT_EQ(TovraUtil::getRandomUUIDLong(), "ABCDEF0123456789XYZ");
}

}  // namespace
