// Hostile "Set-Cookie" fields: parsing, storing and building the "Cookie" header must never crash
// and never store a cookie for a host the sender does not cover.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/CookieDate.h"
#include "platform/net/CookieStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string field(reinterpret_cast<const char*>(data), size);
    platform::net::parseCookieDate(field);
    platform::net::CookieStorage store([] { return 1.7e9; });
    store.storeResponseCookies({field}, "https://a.example.com/path/page");
    for (const auto& cookie : store.cookies()) {
        std::string d = cookie.domain;
        if (d != "a.example.com" && d != ".a.example.com" && d != ".example.com") __builtin_trap();
    }
    store.cookieHeaderForURL("https://a.example.com/path/x");
    return 0;
}
