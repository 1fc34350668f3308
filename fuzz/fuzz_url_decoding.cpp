// Decoding and parsing take text from pages, links and servers: they must never crash, and
// what they accept must round-trip.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/URL.h"
#include "platform/foundation/URLEscaping.h"

using platform::PercentEscapeSet;
using platform::URLEscaping;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Text that decode refuses skips this block; text it accepts must come out as valid UTF-8.
    if (const auto decoded = URLEscaping::decode(text)) {
        if (!URLEscaping::isValidUTF8(*decoded)) std::abort();
        for (const auto& set : {PercentEscapeSet::queryValue(), PercentEscapeSet::queryAllowed(),
                                PercentEscapeSet::legacyReservedEscaped()}) {
            const std::string escaped = URLEscaping::escape(*decoded, set);
            // Both sides are optionals, so an escaped text that no longer decodes differs from
            // decoded and aborts too. For example "a%20b" gives "a b", and whichever set escapes
            // that, decoding must give "a b" again.
            if (URLEscaping::decode(escaped) != decoded) std::abort();
        }
    }
    (void)URLEscaping::decodeForm(text);

    if (const auto url = platform::URL::parse(text)) {
        if (url->absoluteString() != text) std::abort();
        if (url->scheme().empty()) std::abort();
        // The host must hold no ASCII capitals although absoluteString has to repeat the text
        // exactly, so the parser cannot lower the host in the text it keeps.
        for (char c : url->host()) {
            if (c >= 'A' && c <= 'Z') std::abort();
        }
        if (url->port() && url->effectivePort() != url->port()) std::abort();
    }
    return 0;
}
