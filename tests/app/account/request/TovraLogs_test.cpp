// The module's login, response and error logs, and the error log file they feed.

#include <gtest/gtest.h>

#include <fstream>

#include "account/package/TovraFileManager.h"
#include "account/request/TovraRequestManager.h"
#include "platform/net/NetworkSettings.h"
#include "tests/app/account/support/AccountServiceFixture.h"

namespace {

using Manager = TovraRequestManager;
using account::test::Answer;

// Checks the static log calls of TovraRequestManager and the error file that TovraFileManager
// reads back. The upload tests start the demo, build a log's fields for inspection or send the log
// with keep(answer) as its callback, and call settle() before they look at what the account site
// recorded. The last two tests start no demo and work on the error file and the stored version
// code alone.
class TovraLogsTest : public account::test::AccountServiceFixture {};

TEST_F(TovraLogsTest, DerivedNetworkTypes) {
    struct Row {
        std::string status;
        int radio;
        bool cellularData;
        std::string networktype;
        std::optional<std::string> onlinetype;
    };
    // In these rows the radio number matters only under WWAN: 0, 1 and 3 become 4g, 3g and 2g, -1
    // is passed on as its own text, and an unlisted 7 falls back to the status text. The online
    // type is 0 for 4g, 1 or 2 for Wi-Fi with or without cellular data and 3 for no network;
    // elsewhere it is absent, not empty.
    const std::vector<Row> rows = {
        {"WWAN", 0, true, "4g", "0"},
        {"WWAN", 1, true, "3g", std::nullopt},
        {"WWAN", 3, true, "2g", std::nullopt},
        {"WWAN", -1, true, "-1", std::nullopt},
        {"WWAN", 7, true, "WWAN", std::nullopt},
        {"WiFi", 0, false, "wifi", "2"},
        {"WiFi", 0, true, "wifi", "1"},
        {"", -1, false, "unnet", "3"},
    };
    for (const auto& row : rows) {
        const auto types = Manager::derivedNetworkTypes(row.status, row.radio, row.cellularData);
        EXPECT_EQ(types.networktype, row.networktype) << row.status << row.radio;
        EXPECT_EQ(types.onlinetype, row.onlinetype) << row.status << row.radio;
    }
}

TEST_F(TovraLogsTest, LoginLogOnThirdGenerationCarriesNoOnlineType) {
    auto& network = platform::net::NetworkSettings::shared();
    network.setWiFi(false);
    ASSERT_TRUE(network.setCellular("3G"));
    startDemo();
    Manager::LoginLog log;
    log.fun = "preGetMobile.do";
    log.tag = "mine";
    const auto fields = Manager::loginLogFields(log);
    EXPECT_EQ(tovraParam(fields, "networktype"), "3g");
    EXPECT_FALSE(tovraParam(fields, "onlinetype"));
    Answer answer;
    Manager::uploadLogNew(log, keep(answer));
    settle();
    EXPECT_FALSE(answer.error);
    // The fixed tag 16 replaces the caller's "mine" once the log is sent; without network the
    // caller's own tag comes back instead, as the next test shows.
    EXPECT_EQ(answer.tag, "16");
    ASSERT_EQ(accountSite().callCount("/openapi/tysuit/uploadLog.do"), 1u);
}

TEST_F(TovraLogsTest, WithoutNetworkLoginAndErrorLogsFailAtOnce) {
    startDemo();
    platform::net::NetworkSettings::shared().switchAllOff();
    Manager::LoginLog log;
    log.tag = "caller";
    Answer login, errors;
    Manager::uploadLogNew(log, keep(login));
    Manager::uploadErrorInfoLog("updateResource.do", "[]", keep(errors));
    // Both callbacks have already run here, before settle(), because the missing network is
    // noticed inside the upload call itself.
    ASSERT_EQ(login.calls, 1);
    ASSERT_EQ(errors.calls, 1);
    EXPECT_EQ(login.error->code, -899401);
    EXPECT_EQ(login.tag, "caller");
    EXPECT_EQ(errors.tag, "17");
    settle();
    EXPECT_TRUE(accountSite().calls().empty());
}

TEST_F(TovraLogsTest, ResponseLogSendsOneItem) {
    startDemo();
    const auto fields = Manager::responseLogFields("https://h/p.do", "ok", "-1");
    EXPECT_EQ(tovraParam(fields, "itemSize"), "1");
    // The items field is JSON text inside a form field, so it is parsed again. ordered_json keeps
    // the written order; plain json sorts its keys and would put openId first whatever was sent.
    const auto items = nlohmann::ordered_json::parse(*tovraParam(fields, "items"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["openId"], "") << "no open id stored";
    EXPECT_EQ(items[0]["responseCode"], "-1");
    EXPECT_EQ(items[0].begin().key(), "timeStamp") << "the item keeps its field order";
    Answer answer;
    Manager::uploadResponseLogWithOptionAction("https://h/p.do", "ok", "-1", keep(answer));
    settle();
    EXPECT_EQ(answer.tag, "18");
    EXPECT_EQ(accountSite().calls().at(0).fields,
              (std::vector<std::string>{"itemSize", "items", "timeStamp", "isCompress"}));
}

TEST_F(TovraLogsTest, ErrorLogRecordsAndTheReadersRules) {
    Manager::addOptionException("unzip-failed", "updateResource.do");
    Manager::addOptionException("md5-mismatch", "updateResource.do");
    auto records = TovraFileManager::readContentsFromErrorFile();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    const auto first = nlohmann::json::parse((*records)[0]);
    EXPECT_EQ(first["errorInfo"], "unzip-failed");
    EXPECT_EQ(first["isAuthResult"], "-1");
    EXPECT_EQ(first["timeStamp"].get<std::string>().size(), 14u) << "the time text, not the stamp";
    struct Row {
        std::string text;
        std::optional<std::vector<std::string>> records;
    };
    // No value means the text is refused; an empty list means it was read but holds no finished
    // record. The texts of 6 and 10 bytes are refused, while 19 bytes without #### give the empty
    // list. A record counts once its #### is there, so the cut-off tail is dropped and the record
    // before it is kept.
    const std::vector<Row> rows = {
        {"{}####", std::nullopt},
        {"0123456789", std::nullopt},
        {"{\"a\":\"1\"}####{\"b\":\"2\"}####",
         std::vector<std::string>{"{\"a\":\"1\"}", "{\"b\":\"2\"}"}},
        {"{\"a\":\"1\"}####{\"trunc", std::vector<std::string>{"{\"a\":\"1\"}"}},
        {"\xFF\xFE not text at all ####", std::nullopt},
        {"no separator at all", std::vector<std::string>{}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TovraFileManager::recordsOf(row.text), row.records) << row.text;
    TovraFileManager::deleteErrorFile();
    EXPECT_FALSE(TovraFileManager::readContentsFromErrorFile());
}

TEST_F(TovraLogsTest, VersionCodesNameADirectoryOnlyWhenSafe) {
    struct Row {
        std::optional<std::string> code;
        bool path;
    };
    const std::vector<Row> rows = {{"v3", true},    {"", false},    {"..", false},
                                   {"../x", false}, {"a/b", false}, {std::nullopt, false}};
    for (const auto& row : rows) {
        if (row.code)
            TovraFileManager::saveCurrentVersionStr(row.code);
        else
            TovraFileManager::deleteCurrentVersionCode();
        EXPECT_EQ(TovraFileManager::getCurrentVersionHtmlPath().has_value(), row.path)
            << row.code.value_or("(none)");
    }
    const auto documents = TovraFileManager::getDocumentsPath();
    TovraFileManager::createDirectoryAtPath(documents + "/kept");
    // Joined to a directory path, .. names the parent, so a removal that followed it could take
    // other data along. The kept directory under the documents path shows whether that happened.
    TovraFileManager::saveCurrentVersionStr("..");
    TovraFileManager::removeCurrentVersion();
    EXPECT_TRUE(TovraFileManager::fileExist(documents + "/kept"))
        << "a hostile code deletes nothing";
}

}  // namespace
