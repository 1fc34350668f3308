/*
 * Calls the two services behind the home page's banners and help button, then follows the
 * addresses in their answers to see that the pictures and the page are really served. payloadOf()
 * signs on and unwraps the envelope, fetch() turns an absolute address into a request to the named
 * site, and pngSize() reads a picture's dimensions straight from its bytes. The expected links are
 * partly built from the running sites' addresses, because the ports are known only at run time.
 */
#include <set>

#include "demo/DemoFixture.h"
#include "demo/community/HomeWebPage.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

// These eight bytes open every PNG file. None of them is zero, so the view built from the literal
// covers them all.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// The home page's services as the app asks for them, and the pictures and pages they name,
// fetched from where the answers say.
class HomeServicesTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }

    nlohmann::json payloadOf(const std::string& service, const std::string& body) {
        auto envelope = parsed(call(fetchSessionKey("10001"), service, body));
        EXPECT_EQ(envelope["header"]["message_code"], 10000) << service;
        return envelope["body"]["payload"];
    }
    // An absolute address on one of the demo's sites, fetched from that site.
    httplib::Result fetch(std::string_view site, const std::string& address) {
        const std::string origin = server_->site(site)->address();
        // The slash after the origin keeps an address on port 4100 from passing as one on port
        // 410.
        EXPECT_TRUE(address.starts_with(origin + "/")) << address;
        const bool secure = server_->site(site)->secure();
        // Removing the origin leaves the path and query, and the client is chosen by whether the
        // site uses TLS.
        return (secure ? secureClient(site) : client(site)).Get(address.substr(origin.size()));
    }
    // The width and height of a PNG picture's header.
    static std::pair<int, int> pngSize(const std::string& bytes) {
        // PNG stores numbers with the highest byte first: 0, 0, 0, 64 gives 64. The cast keeps
        // bytes above 127 from counting as negative.
        auto word = [&](std::size_t at) {
            int value = 0;
            for (std::size_t i = 0; i < 4; ++i)
                value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
            return value;
        };
        // The signature takes 8 bytes and the first chunk's length and type another 8, so the
        // width starts at 16 and the height at 20, which makes 24 the least size needed. Anything
        // else gives 0 by 0, which no test expects.
        if (bytes.size() < 24 || !bytes.starts_with(kPngSignature)) return {0, 0};
        return {word(16), word(20)};
    }
};

TEST_F(HomeServicesTest, BannersAreThreeDistinctPicturesOnTheResourceProxyWithAppLinks) {
    auto banners = payloadOf("kib.v2.operation.get_home_operationvolist", R"(["10001"])");
    ASSERT_TRUE(banners.is_array());
    ASSERT_EQ(banners.size(), 3u);
    std::set<std::string> pictures;
    for (std::size_t i = 0; i < banners.size(); ++i) {
        const auto& banner = banners[i];
        for (const char* key : {"id", "resourceId", "imgUrl", "linkUrl"})
            EXPECT_TRUE(banner[key].is_string()) << i << key;
        for (const char* key : {"adType", "useMethod", "orderIndex"})
            EXPECT_TRUE(banner[key].is_number_integer()) << i << key;
        // The order counts from 1 while the loop counts from 0.
        EXPECT_EQ(banner["orderIndex"], i + 1);
        const auto link = banner["linkUrl"].get<std::string>();
        EXPECT_TRUE(link.starts_with("kib://jump?")) << link;
        // A brace left over would mean that a site mark in the data was not replaced by an
        // address.
        EXPECT_EQ(link.find('{'), std::string::npos) << link;

        auto res = fetch("resourceProxy", banner["imgUrl"]);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
        EXPECT_EQ(pngSize(res->body), std::make_pair(64, 32));
        // The set holds whole pictures, so three different addresses serving the same image would
        // still fail below.
        pictures.insert(res->body);
    }
    EXPECT_EQ(pictures.size(), 3u);
    // The app keys its picture cache by an address's last 15 characters.
    std::set<std::string> keys;
    for (const auto& banner : banners) {
        const auto address = banner["imgUrl"].get<std::string>();
        // An address shorter than 15 characters would wrap the unsigned subtraction and make
        // substr throw.
        keys.insert(address.substr(address.size() - 15));
    }
    EXPECT_EQ(keys.size(), 3u);

    // Text outside ASCII has to arrive percent-encoded as UTF-8 within the link.
    EXPECT_EQ(banners[0]["linkUrl"],
              "kib://jump?id='inner'&link='7,c1001,,,"
              "%E6%96%B0%E4%BB%BB%E5%B9%B2%E9%83%A8%E5%9F%B9%E8%AE%AD%E7%8F%AD,'");
    EXPECT_EQ(
        banners[1]["linkUrl"],
        "kib://jump?id='web'&link='" + server_->site("community")->address() + kHelpPagePath + "'");
    EXPECT_EQ(banners[2]["linkUrl"], "kib://jump?id='circle'");
}

TEST_F(HomeServicesTest, TheHelpButtonIsSwitchedOnWithAPictureAndTheHelpPage) {
    auto items = payloadOf("kib.v2.operation.getindexadlistbytype", R"(["10001",2])");
    ASSERT_TRUE(items.is_array());
    ASSERT_EQ(items.size(), 1u);
    // The flag is the number 1, not a boolean.
    EXPECT_EQ(items[0]["isOpen"], 1);

    auto picture = fetch("resourceProxy", items[0]["imgUrl"]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(pngSize(picture->body), std::make_pair(40, 40));

    const auto link = items[0]["linkUrl"].get<std::string>();
    // The community site serves HTTPS: its pages read the login cookies.
    EXPECT_TRUE(link.starts_with("https://127.0.0.7:")) << link;
    auto page = fetch("community", link);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<title>使用帮助</title>"), std::string::npos);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
}

}  // namespace
}  // namespace demo::test
