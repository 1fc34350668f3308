// The account service's wire forms as the module builds them, read back by the demo service's
// side of the note (demo/account/AccountFormReader), which was written apart from them.

#include <gtest/gtest.h>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraUtil.h"
#include "account/request/TovraRequestParamProcess.h"
#include "demo/account/AccountFormReader.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

using Process = TovraRequestParamProcess;
// Builds request forms with TovraRequestParamProcess and checks them against literal text or by
// handing them to the demo's AccountFormReader. Both sides work from the same key and secret:
// SetUp gives them to the module's shared data, and the tests that open a form give them to a
// reader. queryOf sits between the two and turns a built URL back into decoded fields. Nothing is
// sent; the tests look at the request object alone.
constexpr const char* kKey = "4827163950";
constexpr const char* kSecret = "6qLetsPGipdLFrLkB127iEtBUVhsoE41";

class TovraRequestParamProcessTest : public account::test::AccountFixture {
  protected:
    // The base SetUp makes the fresh sandbox, so the shared data is filled in only after it. The
    // server version set here turns up again at the end of the plain form's signed text.
    void SetUp() override {
        AccountFixture::SetUp();
        auto data = TovraGlobalDataManager::sharedAppKey();
        data->setAppKey(kKey);
        data->setAppSecret(kSecret);
        data->setServerVersion("v1.1");
    }
};

// The query's fields as the service's HTTP layer decodes them.
demo::AccountFormReader::Fields queryOf(const std::string& url) {
    demo::AccountFormReader::Fields fields;
    // Splitting comes before decoding, so an escaped separator stays inside its key or value:
    // c%26d is one key and becomes c&d. A URL without ? is taken whole as the query, since npos +
    // 1 wraps to 0.
    const auto query = url.substr(url.find('?') + 1);
    for (const auto& [key, value] : demo::AccountFormReader::splitPairs(query))
        fields.emplace(*TovraUtil::removingPercentEncoding(key),
                       *TovraUtil::removingPercentEncoding(value));
    return fields;
}

TEST_F(TovraRequestParamProcessTest, EncryptedFormOpensToTheCallersPairsInTheirOrder) {
    // The keys are out of alphabetical order and one value holds = and #, so sorting or escaping
    // inside paras would show up.
    const TovraParams params = {{"zeta", "1"}, {"accessToken", "a=b#c"}, {"Mobile", "138"}};
    const auto request = Process::requestNetData("https://h/x.do", params, true, "POST");
    const auto query = queryOf(request.url);
    EXPECT_EQ(query.count("accessToken"), 0u) << "the pairs travel only inside paras";
    demo::AccountFormReader reader(kKey, kSecret);
    auto pairs = reader.openEncrypted(query);
    ASSERT_TRUE(pairs);
    EXPECT_EQ(*pairs, (demo::AccountFormReader::Pairs{
                          {"zeta", "1"}, {"accessToken", "a=b#c"}, {"Mobile", "138"}}))
        << "the pairs inside paras keep the service's unescaped k=v&k=v text";
    // A wrong secret or a touched "paras" does not open.
    EXPECT_FALSE(demo::AccountFormReader(kKey, "another").openEncrypted(query));
    auto touched = query;
    touched.find("paras")->second.back() ^= 1;
    EXPECT_FALSE(reader.openEncrypted(touched));
    EXPECT_EQ(request.url.rfind("https://h/x.do?appId=4827163950&paras=", 0), 0u) << request.url;
}

TEST_F(TovraRequestParamProcessTest, PlainFormSignsValuesInAscendingByteOrderOfTheKeys) {
    const TovraParams params = {{"b", "2"}, {"Z", "1"}, {"a", "3"}, {"pic", "JPEG"}};
    // Z is 0x5A and a is 0x61, so the values of Z, a and b run 1, 3, 2, followed by those of the
    // fields the form adds itself. The picture is left out of both the fields and the signed text.
    const auto fields = Process::gatewayHandleRequestParams(params, kKey, kSecret, false);
    // Upper-case keys first, then clientId before clientType; "sign" not in its own text.
    const std::string signedText = std::string("1") + "3" + "2" + kKey + "30300" + "json" + "v1.1";
    EXPECT_EQ(tovraParam(fields, "sign"), TovraUtil::hmacSha1WithKey(kSecret, signedText));
    EXPECT_FALSE(tovraParam(fields, "pic"));
    const auto request = Process::gatewayRequestNetData("https://h/p.do", params, false, "POST");
    EXPECT_FALSE(request.body) << "the plain form has no body";
    auto query = queryOf(request.url);
    demo::AccountFormReader reader(kKey, kSecret);
    ASSERT_TRUE(reader.checkPlain(query));
    query.find("a")->second = "4";
    EXPECT_FALSE(reader.checkPlain(query));
    // clientId and clientType first differ at I (0x49) and T (0x54), which puts clientId first.
    EXPECT_EQ(Process::arraySort({"b", "clientId", "Z", "a", "clientType"}),
              (std::vector<std::string>{"Z", "a", "b", "clientId", "clientType"}));
}

TEST_F(TovraRequestParamProcessTest, MultipartBodyWithAPictureIsByteExact) {
    // The length is given because the picture holds zero bytes: without it the string would end
    // after the first four. The 14 takes in the literal's own closing zero.
    const std::string jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF\0\xFF\xD9", 14);
    const TovraParams params = {{"name", "x"}, {"pic", jpeg}};
    const auto request = Process::requestNetData("https://h/u.do", params, false, "POST");
    const std::string b = Process::kBoundary;
    // The text part comes first and the picture last, and the blanks after image/jpeg and binary
    // belong to the expected bytes.
    const std::string golden =
        "--" + b + "\r\nContent-Type: text/plain\r\n" +
        "Content-Disposition: form-data; name=\"name\"\r\n\r\nx\r\n" + "--" + b + "\r\n" +
        "Content-Disposition: form-data; name=\"pic\"; filename=\"pic\"\r\n" +
        "Content-Type: image/jpeg \r\n" + "Content-Transfer-Encoding: binary \r\n\r\n" + jpeg +
        "\r\n--" + b + "--\r\n";
    ASSERT_TRUE(request.body);
    EXPECT_EQ(*request.body, golden);
    EXPECT_EQ(request.valueForHeader("Content-Type"), "multipart/form-data; boundary=" + b);
    EXPECT_EQ(request.valueForHeader("Content-Length"), std::to_string(golden.size()));
    EXPECT_EQ(request.url, "https://h/u.do?name=x") << "the picture never rides in the query";
}

TEST_F(TovraRequestParamProcessTest, BodiesHeadersJoinersAndTimeOutsByMethod) {
    struct Row {
        const char* what;
        TovraParams params;
        std::string url;
        std::string method;
        bool body;
        bool multipartHeaders;
        std::string urlStart;
    };
    // A ? is added even when there are no parameters or only a picture, and & takes its place when
    // the address already has a query. The body follows the method in either letter case: the GET
    // with a picture has none, while a POST without one has a body but no Content-Length.
    const std::vector<Row> rows = {
        {"POST without picture",
         {{"a", "1"}},
         "https://h/x",
         "POST",
         true,
         false,
         "https://h/x?a=1"},
        {"post, any letter case", {{"a", "1"}}, "https://h/x", "post", true, false, "https://h/x?"},
        {"GET with picture", {{"pic", "J"}}, "https://h/x", "GET", false, false, "https://h/x?"},
        {"existing query",
         {{"a", "1"}},
         "https://h/x?v=2",
         "GET",
         false,
         false,
         "https://h/x?v=2&a=1"},
        {"empty dictionary", {}, "https://h/x", "GET", false, false, "https://h/x?"},
        {"escaped query",
         {{"c&d", "1=2#3 中"}},
         "https://h/x",
         "GET",
         false,
         false,
         "https://h/x?c%26d=1%3D2%233%20%E4%B8%AD"},
    };
    for (const auto& row : rows) {
        const auto request = Process::requestNetData(row.url, row.params, false, row.method);
        EXPECT_EQ(request.body.has_value(), row.body) << row.what;
        EXPECT_EQ(request.valueForHeader("Content-Length").has_value(), row.multipartHeaders)
            << row.what;
        EXPECT_EQ(request.url.rfind(row.urlStart, 0), 0u) << row.what << ": " << request.url;
        EXPECT_EQ(request.timeoutSeconds, 6) << row.what;
    }
    auto& defaults = platform::UserDefaults::standard();
    // The stored interval is read again on each build, and 0 counts as unset: 15 gives 15, 0
    // brings back the default 6.
    defaults.setInteger(15, Process::kTimeIntervalKey);
    EXPECT_EQ(Process::requestNetData("https://h/x", {}, true, "GET").timeoutSeconds, 15);
    defaults.setInteger(0, Process::kTimeIntervalKey);
    EXPECT_EQ(Process::timeoutInterval(), 6);
    // The outside-built form always uses "?", and its text passes unchanged.
    EXPECT_EQ(
        Process::gatewayRequestNetDataInCpp("http://g/pe.do?x=1", "ver=1&sign=AB", false, "POST")
            .url,
        "http://g/pe.do?x=1?ver=1&sign=AB");
}

}  // namespace
