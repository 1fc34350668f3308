/*
 * Checks image tokens at two levels. The plain tests give readImageToken hex text directly and
 * look at the user, expiry and resource it returns, or at its refusal. The fixture tests send
 * tokens to the running resource proxy, where the decoded fields must also agree with the address,
 * the query and the demo clock. Both build their tokens with imageTokenFor, which encrypts a
 * "user@expiry@resource" text under a domain word.
 */
#include "demo/resource/ImageToken.h"

#include "demo/DemoFixture.h"
#include "demo/resource/ResourceProxySite.h"

namespace demo::test {
namespace {

// Made by the app's own text cipher for the user 10001, the expiry 1700691200000 and the
// resource "photo.png", under the demo settings' domain "kelvo".
constexpr const char* kAppToken =
    "5e03dc88ef00c1b392bc9dc4876ecb48191a0c0c3911da4e891ca50b33564910";

TEST(ImageTokenTest, ReadsTheTokenTheAppMakes) {
    for (const char* domainWord : {"kelvo", "kelvo0"}) {  // odd words are keyed with a "0" added
        auto token = readImageToken(kAppToken, domainWord);
        ASSERT_TRUE(token) << domainWord;
        EXPECT_EQ(token->userId, "10001");
        EXPECT_EQ(token->expiryMillis, 1700691200000);
        EXPECT_EQ(token->resourceId, "photo.png");
    }
    // "kelvo1" already has an even length, so no "0" is added and it is a different key from
    // "kelvo0".
    EXPECT_FALSE(readImageToken(kAppToken, "kelvo1"));

    // A text of whole blocks has no zero byte to stop at.
    auto whole = readImageToken(imageTokenFor("10001@1700691200000@abcd", "kelvo"), "kelvo");
    // The text is 5+1+13+1+4 = 24 bytes, exactly three 8-byte Blowfish blocks, so no padding is
    // added. The "photo.png" text has 29 bytes and is padded to 32, which gives the 64 hex digits
    // above.
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->resourceId, "abcd");
}

TEST(ImageTokenTest, AnythingElseReadsAsNoToken) {
    // The same token in capitals must be refused, so the reader takes lower-case hex only.
    const std::string upper = [] {
        std::string t = kAppToken;
        for (auto& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t;
    }();
    // The entries before the imageTokenFor ones are wrong as hex or as ciphertext. The rest
    // decrypt properly and fail on their text: "17e11" is there because a lenient number parser
    // would accept it as an expiry.
    const std::string cases[] = {
        "",
        "zz",
        "abc",
        "abcdef",  // not a whole block
        upper,
        std::string(2048, 'a'),
        "0123456789abcdef",
        imageTokenFor("10001@soon@photo.png", "kelvo"),
        imageTokenFor("10001@@photo.png", "kelvo"),
        imageTokenFor("10001@17e11@photo.png", "kelvo"),
        imageTokenFor("10001@1700691200000", "kelvo"),
        imageTokenFor("10001-photo.png", "kelvo"),
    };
    for (const auto& token : cases) EXPECT_FALSE(readImageToken(token, "kelvo")) << token;
    EXPECT_FALSE(readImageToken(kAppToken, ""));
    // A Blowfish key has at most 56 bytes, so a 57-letter word is over the limit even before the
    // "0" is added.
    EXPECT_FALSE(readImageToken(kAppToken, std::string(57, 'k')));
}

class ImageTokenCheckTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(true); }

    // The user in the path and the one in the query are separate arguments so that a test can make
    // them disagree. No response gives -1, which matches no expected status.
    int statusOf(const std::string& user, const std::string& token, const std::string& resource,
                 const std::string& queryUser = "10001") {
        auto res = client("resourceProxy")
                       .Get(std::string("/home/img/") + domain + "/" + user + "/" + token +
                            "?query_str?&resource_id=" + resource + "&domain=" + domain +
                            "&user_id=" + queryUser + "&resolution=100x75");
        return res ? res->status : -1;
    }
};

TEST_F(ImageTokenCheckTest, OnlyALiveTokenForThisUserAndResourceIsServed) {
    const std::string expiry = std::to_string(imageExpiry());
    // A token whose expiry equals the current time is still served and one a millisecond older is
    // not, so this row depends on the demo clock standing still while the table runs.
    const std::string now = std::to_string(nowMillis());
    const std::string justBefore = std::to_string(nowMillis() - 1);
    struct Case {
        const char* what;
        std::string token;
        std::string resource;
        std::string queryUser;
        int status;
    } cases[] = {
        {"valid", imageTokenFor("10001@" + expiry + "@photo.png"), "photo.png", "10001", 200},
        {"expiring now", imageTokenFor("10001@" + now + "@photo.png"), "photo.png", "10001", 200},
        {"expired", imageTokenFor("10001@" + justBefore + "@photo.png"), "photo.png", "10001", 403},
        {"another resource", imageTokenFor("10001@" + expiry + "@plan.pdf"), "photo.png", "10001",
         403},
        {"another user", imageTokenFor("10002@" + expiry + "@photo.png"), "photo.png", "10001",
         403},
        {"query for another user", imageTokenFor("10001@" + expiry + "@photo.png"), "photo.png",
         "10002", 403},
        {"another domain's key", imageTokenFor("10001@" + expiry + "@photo.png", "otherdomain"),
         "photo.png", "10001", 403},
        {"garbage hex", "0123456789abcdef", "photo.png", "10001", 403},
        {"not hex", "nothexatall", "photo.png", "10001", 403},
        {"valid, no such file", imageTokenFor("10001@" + expiry + "@none.png"), "none.png", "10001",
         404},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statusOf("10001", c.token, c.resource, c.queryUser), c.status) << c.what;
    }
    // Refused requests are recorded too, in order of arrival, so the count equals the number of
    // rows. Index 2 is the "expired" row; moving rows in the table changes what is checked here.
    auto seen = server_->resourceProxy().imageRequests();
    ASSERT_EQ(seen.size(), std::size(cases));
    EXPECT_EQ(seen[2].httpStatus, 403);
}

TEST_F(ImageTokenCheckTest, ATokenLapsesEightDaysAfterItWasMade) {
    const std::string token = imageTokenFor(imageTokenText("10001", "photo.png"));
    EXPECT_EQ(statusOf("10001", token, "photo.png"), 200);
    // That is 691200 seconds, which lands exactly on the expiry. The token still works at that
    // instant and fails one second later.
    clock_.advance(8 * 24 * 3600);
    EXPECT_EQ(statusOf("10001", token, "photo.png"), 200);
    clock_.advance(1);
    EXPECT_EQ(statusOf("10001", token, "photo.png"), 403);
}

}  // namespace
}  // namespace demo::test
