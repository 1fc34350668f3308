#include "demo/signon/BindingSignature.h"
#include "demo/signon/SignOnFixture.h"
#include "platform/foundation/TimeZone.h"

namespace demo::test {
namespace {

// A partner's user handed over through the signed binding addresses. The device zone is eight
// hours east of GMT, so a signature made without the local offset is already stale.
class BindingSignOnTest : public SignOnFixture {
  protected:
    void SetUp() override {
        platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600));
        SignOnFixture::SetUp();
    }
    void TearDown() override {
        SignOnFixture::TearDown();
        platform::TimeZone::setDevice(platform::TimeZone::system());
    }
    // The app's expiry: local wall-clock milliseconds read as GMT, plus 30 minutes.
    long long localExpiry(double offsetSeconds = 8 * 3600) const {
        return static_cast<long long>((clock_.now() + offsetSeconds) * 1000) + 1800000;
    }
    static std::string signatureOf(long long expiry, const std::string& passport,
                                   const std::string& key = domain) {
        // The same Blowfish text as an image token: zero-padded ECB under the domain key.
        return imageTokenFor(std::to_string(expiry) + "@" + passport, key);
    }
    httplib::Result bind(const std::string& path, const std::string& signature,
                         const std::string& passport) {
        return secureClient("sso").Get(
            path + "?" + signOnQuery() + "&signature=" + signature +
            "&passport=" + httplib::detail::encode_query_param(passport));
    }
};

TEST_F(BindingSignOnTest, EachPartnersBindingSignsItsOwnUsersIn) {
    struct Case {
        const char* path;
        const char* passport;
        const char* userId;
    };
    const Case cases[] = {
        {"/cas/hunan/binding", "hn-zhangwei-0417", "10001"},
        {"/cas/adapter/binding", "oa-lina-5520", "10002"},
    };
    for (const auto& c : cases) {
        auto res = bind(c.path, signatureOf(localExpiry(), c.passport), c.passport);
        ASSERT_TRUE(res) << c.path;
        ASSERT_EQ(res->status, 302) << c.path << "\n" << res->body;
        EXPECT_EQ(arrive(res->get_header_value("Location"))["remoteuserid"], c.userId);
    }
}

TEST_F(BindingSignOnTest, ABadStaleOrForeignSignatureIsRefused) {
    const std::string uid = "oa-lina-5520";
    const std::string path = "/cas/adapter/binding";
    struct Case {
        std::string path;
        std::string signature;
        std::string passport;
        int status;
    };
    const Case cases[] = {
        {path, signatureOf(localExpiry(), uid), uid, 302},
        // Made without the zone's offset: eight hours in the past for the demo.
        {path, signatureOf(localExpiry(0), uid), uid, 403},
        {path, signatureOf(localExpiry() - 1800001, uid), uid, 403},
        {path, signatureOf(localExpiry() + 86400000, uid), uid, 403},
        {path, signatureOf(localExpiry(), uid, "otherdomain"), uid, 403},
        {path, signatureOf(localExpiry(), "oa-other"), uid, 403},
        {path, signatureOf(localExpiry(), uid).substr(2), uid, 403},
        {path, "", uid, 403},
        // A uid of the other partner is not this binding's.
        {"/cas/hunan/binding", signatureOf(localExpiry(), uid), uid, 403},
        {path, signatureOf(localExpiry(), "oa-unbound"), "oa-unbound", 403},
    };
    for (const auto& c : cases) {
        auto res = bind(c.path, c.signature, c.passport);
        ASSERT_TRUE(res) << c.signature;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.signature << "\n" << res->body;
        if (c.status != 302) EXPECT_FALSE(res->has_header("Location"));
    }
}

TEST(BindingSignatureTest, ReadsExpiryAndPassportBack) {
    auto read = readBindingSignature(imageTokenFor("1700000000000@p@q"), domain);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->expiryMillis, 1700000000000);
    EXPECT_EQ(read->passport, "p@q");
    for (const char* plain : {"1700000000000", "@p", "17x@p", ""}) {
        EXPECT_FALSE(readBindingSignature(imageTokenFor(plain), domain)) << plain;
    }
}

}  // namespace
}  // namespace demo::test
