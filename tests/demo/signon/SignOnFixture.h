#pragma once

#include <map>
#include <string>

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/HTMLElement.h"

namespace demo::test {

// The demo running, with the steps a web view takes through the sign-on: pages fetched over
// HTTPS trusting the demo CA only, a ticket followed to the gateway's session arrival.
class SignOnFixture : public DemoFixture {
  protected:
    void SetUp() override { startDemo(true); }

    std::string sessionArrival() const {
        return server_->gateway().address() + "/external-session/60001";
    }
    std::string signOnQuery() const {
        return "domain=velmar&service=" + httplib::detail::encode_query_param(sessionArrival());
    }

    // The cookies an arrival address set, by name.
    std::map<std::string, std::string> arrive(const std::string& address) {
        const std::string prefix = server_->gateway().address();
        EXPECT_EQ(address.rfind(prefix, 0), 0u) << address;
        auto res = client("gateway").Get(address.substr(prefix.size()));
        EXPECT_TRUE(res);
        std::map<std::string, std::string> cookies;
        if (!res) return cookies;
        for (const auto& [name, value] : res->headers) {
            if (name != "Set-Cookie") continue;
            const auto equals = value.find('=');
            const auto end = value.find(';');
            cookies[value.substr(0, equals)] = value.substr(equals + 1, end - equals - 1);
        }
        return cookies;
    }
    // The user id a session key stands for at the gateway, nothing when it refuses the key.
    std::optional<std::string> gatewayUserOf(const std::string& sessionKey) {
        const std::string body = R"(["10001"])";
        auto res = call(sessionKey, "kib.class.list_nocount", body);
        if (!res || res->status != 200) return std::nullopt;
        return server_->gateway().recorder().calls().back().userId;
    }

    static std::string attributeOf(platform::HTMLDocument& page, const char* id, const char* name) {
        auto* element = page.elementById(id);
        return element ? element->attribute(name).value_or("") : "<none>";
    }
};

}  // namespace demo::test
