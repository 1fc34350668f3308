/*
 * Drives the shared gateway engine against a local demo server and checks what a page would
 * receive. Most tests make a call, let settle() run it to its end, and then read an Answer that
 * has counted and kept the callbacks. Replies are bent in two ways: by setting the gateway's
 * answer for one service, or by pointing a site address in the settings at the canned site. The
 * cases run from payload unwrapping and error codes through the maintenance flag, uploads and
 * downloads to the callService convention that the wrappers share. The last two tests need no
 * server and check the call and payload helpers alone.
 */
#include "app/gateway/KibHTTPEngine.h"
#include "platform/foundation/ProgramTree.h"

#include <filesystem>
#include <functional>

#include "app/gateway/model/KibUploadResult.h"
#include "app/session/UserDefault.h"
#include "app/support/CannedSite.h"
#include "app/support/GatewayFixture.h"
#include "demo/gateway/ServiceAnswer.h"
#include "demo/mobile/MobileSite.h"
#include "demo/resource/ResourceProxySite.h"
#include "demo/resource/UploadAnswer.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HTTPError.h"

namespace gateway::test {
namespace {

using demo::ServiceAnswer;
using platform::CaptureLogSink;
using platform::FileManager;
using Payload = KibHTTPEngine::Payload;

// What a page callback received.
template <class Value>
struct Answer {
    // Counts instead of flags, so a test can tell one callback from a repeated one and from none.
    int completions = 0;
    int errors = 0;
    // Value-initialised, so before any completion a pointer is null and an optional is empty.
    Value value{};
    OrvRequestError error;

    // The returned callback captures this. The Answer must therefore stay in place until the call
    // has finished, which is why settle() comes before an Answer is returned or goes out of scope.
    KibHTTPEngine::Completion<Value> completion() {
        return [this](const Value& v) {
            ++completions;
            value = v;
        };
    }
    // Bound to this object in the same way; an error leaves value untouched.
    KibHTTPEngine::ErrorBlock failure() {
        return [this](const OrvRequestError& e) {
            ++errors;
            error = e;
        };
    }
};

class KibHTTPEngineTest : public GatewayFixture {
  protected:
    // The base fixture is set up before the demo starts; tests may then read site addresses and
    // replace answers.
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
    }
    void addSites(demo::DemoServer& server) override {
        // The server takes ownership through the unique_ptr and canned_ only borrows, so it must
        // not be deleted here or used once the server is gone. The downcast holds because the
        // object was created as a CannedSite in the same expression.
        canned_ = static_cast<CannedSite*>(
            &server.addSite(std::make_unique<CannedSite>("canned", "127.0.0.6")));
    }

    static std::shared_ptr<KibHTTPEngine> app() { return KibHTTPEngine::sharedEngine(); }

    // Sends through the app id "60001" and returns after the callbacks have run, so tests can read
    // the result in a straight line.
    Answer<Payload> cooked(const std::string& service, const nlohmann::json& payload) {
        Answer<Payload> answer;
        app()->requestWithDestinationTarget("60001", service, payload, answer.completion(),
                                            answer.failure());
        // The callbacks write into the local answer, so they must be finished before it is
        // returned.
        settle();
        return answer;
    }
    // Passes the target on as given; std::nullopt leaves the choice of target to the engine.
    Answer<Payload> maintenance(const std::optional<std::string>& target) {
        Answer<Payload> answer;
        app()->requestServerMaintenanceStatusWithDestinationTarget(target, answer.completion(),
                                                                   answer.failure());
        settle();
        return answer;
    }
    // Content and type are fixed, so tests that use this vary only the file name and the server's
    // answer.
    Answer<std::shared_ptr<KibUploadResult>> uploadData(const std::string& name) {
        Answer<std::shared_ptr<KibUploadResult>> answer;
        app()->uploadFileWithData("bytes", name, std::string("image"), answer.completion(),
                                  answer.failure());
        settle();
        return answer;
    }
    std::filesystem::path documents() { return platform::Sandbox::current()->documents(); }

    CannedSite* canned_ = nullptr;
};

TEST_F(KibHTTPEngineTest, ConfiguresTheSharedGatewayClientFromTheSettings) {
    auto gatewayClient = app()->engine();
    // Compares the instances themselves: the app engine must configure the one shared client, not
    // a private copy with equal settings.
    EXPECT_EQ(gatewayClient, OrvHTTPEngine::sharedEngine());
    EXPECT_EQ(gatewayClient->appKey(), kAppKey);
    EXPECT_EQ(gatewayClient->appId(), "60001");
    // The expected address is built from the running demo site, so the test does not depend on a
    // fixed port.
    EXPECT_EQ(gatewayClient->gatewayUrl(), demo().site("gateway")->address() + "/external-gateway");
    EXPECT_EQ(gatewayClient->snapshot(), "snapshot");
    EXPECT_EQ(KibHTTPEngine::sharedEngine(), app());
}

TEST_F(KibHTTPEngineTest, PageGetsThePayloadAlone) {
    signIn();
    auto list = cooked("kib.class.list_nocount", {"10001", {{"page_size", 20}}});
    ASSERT_EQ(list.completions, 1);
    ASSERT_TRUE(list.value.has_value());
    // The page reads "items" directly, which shows that the header and body around the payload
    // have been removed.
    EXPECT_EQ(list.value->at("items")[0]["class_id"], "c1001");

    // Three outcomes must stay distinct. A missing body or missing payload gives an empty
    // optional, a payload of null gives an optional holding JSON null, and a text gives that text.
    // The first two do not compare equal, so a page can tell "nothing sent" from "null sent".
    struct Case {
        const char* what;
        std::string reply;
        Payload payload;
    } cases[] = {
        {"no body", R"({"header":{"message_code":10000}})", std::nullopt},
        {"no payload", R"({"header":{"message_code":10000},"body":{}})", std::nullopt},
        {"null payload", R"({"header":{"message_code":10000},"body":{"payload":null}})",
         nlohmann::json()},
        {"text payload", R"({"header":{"message_code":10000},"body":{"payload":"ok"}})",
         nlohmann::json("ok")},
    };
    for (const auto& c : cases) {
        // Replaces the answer for this service before each call, so the cases do not affect one
        // another.
        gateway().answers().set("kib.shape", ServiceAnswer::raw(c.reply));
        auto answer = cooked("kib.shape", {"10001"});
        ASSERT_EQ(answer.completions, 1) << c.what;
        EXPECT_EQ(answer.value, c.payload) << c.what;
    }
}

TEST_F(KibHTTPEngineTest, ErrorsPassOnUnchanged) {
    signIn();
    gateway().answers().set("kib.class.detail", ServiceAnswer::failure(20001, "班级不存在"));
    auto refused = cooked("kib.class.detail", {"10001"});
    // Asserted first, since an error that never came would leave the default one to be compared.
    ASSERT_EQ(refused.errors, 1);
    EXPECT_EQ(refused.error.messageCode(), 20001);
    EXPECT_EQ(refused.error.message(), "班级不存在");

    // Refused even after the renewal: the lost network, once.
    gateway().answers().set("kib.class.detail", ServiceAnswer::httpStatus(403));
    // HTTP status 403 does not reach the page as 403: it becomes one error with the code -123456
    // and no completion.
    auto forbidden = cooked("kib.class.detail", {"10001"});
    EXPECT_EQ(forbidden.completions, 0);
    ASSERT_EQ(forbidden.errors, 1);
    EXPECT_EQ(forbidden.error.messageCode(), -123456);
}

TEST_F(KibHTTPEngineTest, MaintenanceFlagIsReadUnderTheTarget) {
    // With maintenance off the value is a present false, which differs from the empty value given
    // when the target has no entry.
    EXPECT_EQ(maintenance(std::nullopt).value, nlohmann::json(false));
    demo().mobileSite().setMaintenance(true);
    auto on = maintenance(std::nullopt);
    EXPECT_EQ(on.completions, 1);
    EXPECT_EQ(on.value, nlohmann::json(true));
    // The document has nothing for "60002", and that counts as an answer: the call completes with
    // no value and the flag of the other target is not used.
    auto other = maintenance(std::string("60002"));
    EXPECT_EQ(other.completions, 1);
    EXPECT_EQ(other.value, std::nullopt);
}

TEST_F(KibHTTPEngineTest, MaintenanceDocumentOfAnotherShapeGivesNothing) {
    // Must come before the call, as it sends the maintenance request to the canned site.
    platform::Settings::shared().set("mobileSite.address", canned_->address());
    // The first document does contain the key with true, but inside an array, so it must not be
    // found. The others are a bare JSON text, markup that is not JSON, and an empty body.
    for (const char* document : {R"([{"60001":true}])", R"("60001")", "<html>", ""}) {
        canned_->answer("/maintain_notice.json", {document});
        auto answer = maintenance(std::nullopt);
        // An unreadable document still ends in a completion; errors are left to failures of the
        // transfer.
        EXPECT_EQ(answer.completions, 1) << document;
        EXPECT_EQ(answer.value, std::nullopt) << document;
    }
}

TEST_F(KibHTTPEngineTest, MaintenanceTransportFailureKeepsItsOwnCode) {
    // With the server stopped the connection itself fails. The code checked below is the
    // transport's own, not the -123456 that a forbidden gateway call ends with.
    demo().stop();
    auto answer = maintenance(std::nullopt);
    ASSERT_EQ(answer.errors, 1);
    EXPECT_EQ(answer.error.messageCode(), platform::net::HTTPErrorCode::CannotConnectToHost);
    EXPECT_TRUE(answer.error.message().has_value());
}

TEST_F(KibHTTPEngineTest, FailedKeyFetchIsOnlyLogged) {
    // The user id is set directly, without signIn(), so there is a user to fetch a key for while
    // no session key is held.
    OrvUserDefault::sharedUserDefault()->setUserId("10001");
    demo().stop();
    // Takes no callbacks, so the log line and the absent key are the only places where the failure
    // can be seen.
    app()->updateSessionKey();
    settle();
    EXPECT_TRUE(logHolds("Get session key failed"));
    EXPECT_EQ(OrvUserDefault::sharedUserDefault()->sessionKey(), std::nullopt);
}

TEST_F(KibHTTPEngineTest, ImageAddressAtTheBucketOfAResolutionText) {
    signIn("10001");
    // The requested 1000x200 comes back as 300x60 in the address: both sides are scaled by 0.3,
    // which keeps the 5:1 shape.
    auto url = app()->imageUrlWithResourceId("photo.png", "1000x200");
    ASSERT_TRUE(url.has_value());
    const std::string proxy = demo().site("resourceProxy")->address();
    // rfind with position 0 tests for a prefix: it can match only at the start, so a result of 0
    // means the address begins with the proxy and the user's folder.
    EXPECT_EQ(url->rfind(proxy + "/home/img/testdomain/10001/", 0), 0u) << *url;
    EXPECT_NE(url->find("&domain=testdomain&"), std::string::npos);
    EXPECT_TRUE(url->ends_with("&user_id=10001&resolution=300x60")) << *url;

    // A negative side gives no address at all, and the reason goes to the log because the return
    // value cannot carry it.
    EXPECT_EQ(app()->imageUrlWithResourceId("photo.png", "-1x200"), std::nullopt);
    EXPECT_TRUE(logHolds("切图宽高不能小于0"));
}

TEST_F(KibHTTPEngineTest, UploadedFileComesBackAsItsRecord) {
    signIn();
    // The folder has to exist before the file can be written into it.
    ASSERT_TRUE(FileManager::createDirectory(documents()));
    const auto path = documents() / "voice.mp3";
    ASSERT_TRUE(FileManager::writeFile(path, "ID3 mp3 bytes"));
    Answer<std::shared_ptr<KibUploadResult>> answer;
    app()->uploadFileWithPath(path.string(), std::string("audio"), answer.completion(),
                              answer.failure());
    settle();
    ASSERT_EQ(answer.completions, 1);
    ASSERT_TRUE(answer.value);
    // Only the last part of the path is used as the name, not the folders above it.
    EXPECT_EQ(answer.value->full_name(), "voice.mp3");
    // Looks the file up in the proxy's own store by the returned id, which proves that the id is
    // usable and that the bytes and the type "audio" arrived unchanged.
    auto stored = demo().resourceProxy().store().get(answer.value->file_id().get<std::string>());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bytes, "ID3 mp3 bytes");
    EXPECT_EQ(stored->resourceType, "audio");
}

TEST_F(KibHTTPEngineTest, UploadAnswerWithoutAFileIdIsAnError) {
    platform::Settings::shared().set("resourceProxy.address", canned_->address());
    // Four ways to lack an id: an escaped document with an empty list, a record without file_id, a
    // list entry that is text and not an object, and a body that is not JSON. None may crash or
    // complete; all give the same code and message.
    const char* answers[] = {R"("{\"files\":[]}")", R"({"files":[{"full_name":"a.txt"}]})",
                             R"({"files":["a.txt"]})", "not json"};
    for (const char* text : answers) {
        canned_->answer("/home/upload", {text, "text/plain"});
        auto answer = uploadData("a.txt");
        EXPECT_EQ(answer.completions, 0) << text;
        ASSERT_EQ(answer.errors, 1) << text;
        EXPECT_EQ(answer.error.messageCode(), 400) << text;
        EXPECT_EQ(answer.error.message(), "资源id为空") << text;
    }
}

TEST_F(KibHTTPEngineTest, UploadAnswersOfEitherEscapedFormGiveTheStoredFile) {
    signIn();
    for (auto form :
         {demo::UploadAnswerForm::quotedLiteral, demo::UploadAnswerForm::escapedWithoutQuotes}) {
        // Switches how the proxy escapes its answer; the file id read from either form must lead
        // to the stored file.
        demo().resourceProxy().setUploadAnswerForm(form);
        auto answer = uploadData("photo.png");
        // Prints the error text when the upload fails, and stops before the missing value would be
        // dereferenced.
        ASSERT_EQ(answer.completions, 1) << answer.error.message().value_or("");
        auto stored =
            demo().resourceProxy().store().get(answer.value->file_id().get<std::string>());
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->name, "photo.png");
    }
}

TEST_F(KibHTTPEngineTest, ANullIdBesideTheFileIdStillGivesTheFile) {
    platform::Settings::shared().set("resourceProxy.address", canned_->address());
    // Both keys are present and one is null; the null "id" must not overwrite "A" from "file_id".
    canned_->answer("/home/upload", {R"({"files":[{"file_id":"A","id":null}]})", "text/plain"});
    auto answer = uploadData("a.txt");
    ASSERT_EQ(answer.completions, 1) << answer.error.message().value_or("");
    EXPECT_EQ(answer.value->file_id(), "A");
}

// A wrapper that fails before sending anything tells the page on a later turn, never while the
// page is still in the call.
TEST_F(KibHTTPEngineTest, EarlyFailuresComeOnALaterTurnWithNoRequest) {
    // This path is never created, so both wrappers fail while reading the file.
    const std::string missing = (documents() / "missing.jpg").string();
    struct Case {
        const char* what;
        // Takes just the error block, so wrappers with different arguments can share one loop.
        std::function<KibHTTPEngine::Request(KibHTTPEngine::ErrorBlock)> call;
    } cases[] = {
        {"upload of a path",
         [&](auto error) { return app()->uploadFileWithPath(missing, std::nullopt, {}, error); }},
        {"avatar", [&](auto error) { return app()->updateUserIconWithPath(missing, {}, error); }},
    };
    for (const auto& c : cases) {
        // Captured by reference in the callback, so settle() has to run inside this loop pass
        // while both still exist.
        int errors = 0;
        OrvRequestError seen;
        auto request = c.call([&](const OrvRequestError& e) {
            ++errors;
            seen = e;
        });
        // A null request tells the caller that there is nothing to cancel or wait for.
        EXPECT_EQ(request, nullptr) << c.what;
        // Checked before settle() on purpose: the count must be 0 here and 1 afterwards. An error
        // told inside the call would already show as 1.
        EXPECT_EQ(errors, 0) << c.what << ": told inside the call";
        settle();
        EXPECT_EQ(errors, 1) << c.what;
        EXPECT_NE(seen.messageCode(), 0) << c.what;
    }
}

TEST_F(KibHTTPEngineTest, FailedTransfersAreLoggedAndPassedOn) {
    // No answer is set for the upload path in this test, so the canned site replies 404, and that
    // status becomes the error code.
    platform::Settings::shared().set("resourceProxy.address", canned_->address());
    auto upload = uploadData("a.txt");
    ASSERT_EQ(upload.errors, 1);
    EXPECT_EQ(upload.error.messageCode(), 404);
    // Rebuilds the log line from the message the page received, so log and page must agree on the
    // text.
    EXPECT_TRUE(
        logHolds("Upload file with data failed with error:" + upload.error.message().value_or("")));

    Answer<std::string> download;
    app()->downloadFileFromUrl(canned_->address() + "/none", (documents() / "x").string(),
                               std::nullopt, std::nullopt, nullptr, download.completion(),
                               download.failure());
    settle();
    ASSERT_EQ(download.errors, 1);
    EXPECT_TRUE(
        logHolds("Download file failed with error:" + download.error.message().value_or("")));

    // Here the failure lies in reading the local file, before any transfer, and it must still
    // reach the error block.
    Answer<std::shared_ptr<KibUploadResult>> unreadable;
    app()->uploadFileWithPath((documents() / "missing.txt").string(), std::nullopt,
                              unreadable.completion(), unreadable.failure());
    settle();
    EXPECT_EQ(unreadable.errors, 1);
    EXPECT_NE(unreadable.error.messageCode(), 0);
}

TEST_F(KibHTTPEngineTest, DownloadHandsThePageSuccess) {
    ASSERT_TRUE(FileManager::createDirectory(documents()));
    const auto path = documents() / "plan.pdf";
    Answer<std::string> answer;
    app()->downloadFileFromUrl(demo().resourceProxy().downloadUrl("plan.pdf"), path.string(),
                               std::string("f1"), std::string("pdf"), nullptr, answer.completion(),
                               answer.failure());
    settle();
    // The page is given the fixed word "success", not the path or the content; the file has to be
    // read from the path it asked for.
    EXPECT_EQ(answer.value, "success");
    EXPECT_EQ(*FileManager::readFile(path),
              *FileManager::readFile(platform::ProgramTree::path("/demo/data/files/plan.pdf")));
}

// A wrapper as the service families write them.
KibHTTPEngine::Request getClassDetail(const std::string& classId, KibServiceCall::Log log,
                                      KibHTTPEngine::Completion<Payload> completion,
                                      KibHTTPEngine::ErrorBlock error) {
    // The braces fill a KibServiceCall in order: app id, service, payload, failure text, log
    // choice. withUser() puts the signed-in user before the arguments, and asItStands hands the
    // payload to the page unchanged.
    return KibHTTPEngine::sharedEngine()->callService(
        {"60001", "kib.class.detail", KibPayload::withUser({classId}),
         "Get class detail failed with error:%@", log},
        KibPayload::asItStands, completion, error);
}

TEST_F(KibHTTPEngineTest, WrapperConventionSendsTheUserFirstAndLogsItsFailure) {
    signIn();
    // Set after signIn(), so that "u-77" in the recorded body shows the payload's user being taken
    // from UserDefault.
    UserDefault::sharedUser()->setUserId(std::string("u-77"));
    gateway().answers().set("kib.class.detail", ServiceAnswer::withPayload({{"class_id", "c1"}}));
    Answer<Payload> ok;
    // The reader function runs between reply and page: it picks "class_id" out of the payload, so
    // the completion gets "c1" and not the whole object.
    KibHTTPEngine::sharedEngine()->callService(
        {"60001", "kib.class.detail", KibPayload::withUser({"c1"}), "x:%@"},
        [](const Payload& p) { return KibPayload::value(p, "class_id"); }, ok.completion(),
        ok.failure());
    settle();
    EXPECT_EQ(ok.value, nlohmann::json("c1"));
    // The body is the payload array itself, user first: ["u-77","c1"].
    EXPECT_EQ(gateway().recorder().calls().back().bodyJson, nlohmann::json({"u-77", "c1"}));

    gateway().answers().set("kib.class.detail", ServiceAnswer::failure(20001, "班级不存在"));
    // Lists the complete log output for each choice, so a line too many fails as well as a missing
    // one; None must leave the log empty.
    struct Case {
        KibServiceCall::Log log;
        std::vector<CaptureLogSink::Line> lines;
    } cases[] = {
        {KibServiceCall::Log::Console,
         {{platform::kLogFlagInfo, "Get class detail failed with error:班级不存在"}}},
        {KibServiceCall::Log::Error,
         {{platform::kLogFlagError, "Get class detail failed with error:班级不存在"}}},
        {KibServiceCall::Log::None, {}},
    };
    for (const auto& c : cases) {
        // Clears what earlier calls logged; without this the exact comparison below would include
        // their lines.
        log().clear();
        Answer<Payload> failed;
        getClassDetail("c1", c.log, failed.completion(), failed.failure());
        settle();
        // The log choice affects logging only: the page gets the error in all three cases.
        EXPECT_EQ(failed.error.messageCode(), 20001);
        EXPECT_EQ(log().lines(), c.lines);
    }
}

TEST(KibServiceCallTest, FailureLineFillsTheMessageIn) {
    KibServiceCall call{"60001", "kib.x", nlohmann::json::array(), "Get x failed with error:%@"};
    EXPECT_EQ(call.failureLine(std::string("断网")), "Get x failed with error:断网");
    // A missing message fills the slot with "(null)", so the line is still complete.
    EXPECT_EQ(call.failureLine(std::nullopt), "Get x failed with error:(null)");
    // The call records the function it is built in without being told. GoogleTest places a test's
    // body in a method called TestBody, hence the name.
    EXPECT_STREQ(call.function, "TestBody");
}

TEST(KibPayloadTest, ReadsTheAnswerForms) {
    // The payload is an array whose first item is an object and whose second is the number 2, so
    // first() must return the object whole.
    const Payload list = nlohmann::json::array({{{"id", 1}}, 2});
    EXPECT_EQ(KibPayload::first(list), nlohmann::json({{"id", 1}}));
    // An empty array and an absent payload both give nothing, so a caller needs one check for the
    // two.
    EXPECT_EQ(KibPayload::first(nlohmann::json::array()), std::nullopt);
    EXPECT_EQ(KibPayload::first(std::nullopt), std::nullopt);
    EXPECT_EQ(KibPayload::value(nlohmann::json({{"k", "v"}}), "k"), nlohmann::json("v"));
    // Asking an array for a key gives nothing instead of throwing, as nlohmann's at() would.
    EXPECT_EQ(KibPayload::value(list, "k"), std::nullopt);
    EXPECT_EQ(KibPayload::success(std::nullopt), "success");
    EXPECT_EQ(KibPayload::textOrEmpty(std::nullopt), nlohmann::json(""));
    // Even without a payload a record is made, so the result is a non-null pointer.
    EXPECT_TRUE(KibPayload::model<KibUploadResult>(std::nullopt));
}

}  // namespace
}  // namespace gateway::test
