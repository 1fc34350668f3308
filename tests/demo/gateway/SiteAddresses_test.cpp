/*
 * Checks that marks such as {community.address} in demo texts are replaced by the addresses of the
 * sites they name. The first tests use addressOf() with fixed addresses, on plain text and then on
 * JSON; the last goes through the running gateway, where the real sites supply them. Whatever is
 * not a complete mark for a known site must come through unchanged.
 */
#include "demo/gateway/SiteAddresses.h"

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

// An empty result means that the site is unknown, and its mark is then left in the text.
std::string addressOf(std::string_view name) {
    if (name == "resourceProxy") return "http://127.0.0.3:4100";
    if (name == "community") return "http://127.0.0.7:4200";
    return {};
}

TEST(SiteAddresses, MarksBecomeAddressesAndEverythingElseStays) {
    // In "{{community.address}}" only the inner mark is replaced and the outer braces remain. A
    // mark with no name, a space in its name, another ending or no closing brace is ordinary text.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{resourceProxy.address}/home/file/a.png", "http://127.0.0.3:4100/home/file/a.png"},
        {"x{community.address}y{resourceProxy.address}z",
         "xhttp://127.0.0.7:4200yhttp://127.0.0.3:4100z"},
        {"link='{community.address}/help'", "link='http://127.0.0.7:4200/help'"},
        {"{nowhere.address}/a", "{nowhere.address}/a"},
        {"{community}", "{community}"},
        {"{community.addr}", "{community.addr}"},
        {"{.address}", "{.address}"},
        {"{com munity.address}", "{com munity.address}"},
        {"{{community.address}}", "{http://127.0.0.7:4200}"},
        {"{community.address", "{community.address"},
        {"}{", "}{"},
        {"", ""},
        {"新任干部培训班", "新任干部培训班"},
        // The host form: the address as a person types it, without its scheme.
        {"{community.host}/s/1", "127.0.0.7:4200/s/1"},
        {"{nowhere.host}/s/1", "{nowhere.host}/s/1"},
        {"{.host}", "{.host}"},
    };
    for (const auto& c : cases) {
        // The explicit string_view selects the overload for text; a char pointer would also
        // convert to the JSON type.
        EXPECT_EQ(withSiteAddresses(std::string_view(c.text), addressOf), c.expected) << c.text;
    }
    // A default-constructed resolver can name no site, so the mark stays and nothing is thrown.
    EXPECT_EQ(withSiteAddresses(std::string_view("{community.address}"), SiteAddressOf()),
              "{community.address}");
}

TEST(SiteAddresses, EveryStringValueOfAPayloadIsFilledInButNotItsKeys) {
    // The same mark stands as a key and inside a value, and only the value may change. Numbers,
    // null and booleans pass through, and nested objects are searched too.
    const nlohmann::json payload = {
        {"{community.address}", {"{community.address}/a", 7, nullptr, true}},
        {"nested", {{"imgUrl", "{resourceProxy.address}/b"}}}};
    const nlohmann::json expected = {
        {"{community.address}", {"http://127.0.0.7:4200/a", 7, nullptr, true}},
        {"nested", {{"imgUrl", "http://127.0.0.3:4100/b"}}}};
    EXPECT_EQ(withSiteAddresses(payload, addressOf), expected);
}

class SiteAddressesOverHttp : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
};

TEST_F(SiteAddressesOverHttp, AnsweredPayloadsCarryTheRunningSitesAddresses) {
    // An answer installed by a test gets its marks filled in as well, not just those from data
    // files. The last mark names no site and has to survive.
    server_->gateway().answers().set(
        "kib.demo.echo",
        ServiceAnswer::withPayload({"{update.address}/x", "{portal.address}", "{gateway.address}",
                                    "{sso.address}", "{nosuchsite.address}"}));
    auto payload = parsed(call(fetchSessionKey("10001"), "kib.demo.echo", "[]"))["body"]["payload"];
    const nlohmann::json expected = {
        server_->site("update")->address() + "/x", server_->site("portal")->address(),
        server_->gateway().address(), server_->site("sso")->address(), "{nosuchsite.address}"};
    EXPECT_EQ(payload, expected);
    // Index 3 is the sso entry, whose address must carry the HTTPS scheme.
    EXPECT_TRUE(payload[3].get<std::string>().starts_with("https://127.0.0.10:"));
}

}  // namespace
}  // namespace demo::test
