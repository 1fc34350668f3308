/*
 * Reads and builds addresses for the loader: the scheme is found by hand, relative references are
 * joined by libcurl's URL parser, and a file address becomes a canonical path that is compared
 * with two allowed folders. No state is kept between calls. scheme() steers the others: resolve()
 * hands back a reference that has one without parsing it, and confinedFile() refuses an address
 * whose scheme is not "file".
 */
#include "platform/web/WebAddress.h"

#include "platform/net/CurlUrl.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/URLEscaping.h"

namespace platform {

namespace {

// Lets libcurl's parser accept schemes it cannot transfer itself; without it such an address would
// be refused.
constexpr unsigned kFlags = CURLU_NON_SUPPORT_SCHEME;

std::string webAddressTrimmed(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// `file` must already be canonical, since only the folder is made so here. The comparison goes by
// path components: under "/a/b", "/a/b/c" gives "c" and passes, while "/a/bc" gives "../bc" and
// does not.
bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    auto rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::string WebAddress::scheme(std::string_view url) {
    const std::string text = webAddressTrimmed(url);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(text[0])))
        return "";
    // A colon alone proves nothing: in "a/b:c" the slash comes first, so the text counts as
    // relative.
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    }
    std::string out = text.substr(0, colon);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<std::string> WebAddress::resolve(std::string_view base, std::string_view reference) {
    const std::string ref = webAddressTrimmed(reference);
    if (!scheme(ref).empty()) return ref;
    net::CurlUrl u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(base).c_str(), kFlags) != CURLUE_OK)
        return std::nullopt;
    if (ref.empty()) return net::curlUrlPart(u.get(), CURLUPART_URL);
    if (curl_url_set(u.get(), CURLUPART_URL, ref.c_str(), kFlags) != CURLUE_OK) return std::nullopt;
    return net::curlUrlPart(u.get(), CURLUPART_URL);
}

bool WebAddress::isLoadable(std::string_view url) {
    const std::string s = scheme(url);
    return s == "http" || s == "https" || s == "file" || s == "about";
}

std::optional<std::filesystem::path> WebAddress::confinedFile(std::string_view url) {
    if (scheme(url) != "file") return std::nullopt;
    net::CurlUrl u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), kFlags) != CURLUE_OK)
        return std::nullopt;
    auto host = net::curlUrlPart(u.get(), CURLUPART_HOST);
    if (host && !host->empty() && *host != "localhost") return std::nullopt;
    auto rawPath = net::curlUrlPart(u.get(), CURLUPART_PATH);
    if (!rawPath) return std::nullopt;
    // Decoding comes before the path is made canonical, so escaped characters are judged as the
    // file system will see them.
    auto decoded = URLEscaping::decode(*rawPath);
    if (!decoded || decoded->find('\0') != std::string::npos) return std::nullopt;
    std::error_code ec;
    const auto file = std::filesystem::weakly_canonical(std::filesystem::path(*decoded), ec);
    if (ec) return std::nullopt;
    if (inside(file, Sandbox::current()->root()) || inside(file, Bundle::main().resourceRoot()))
        return file;
    return std::nullopt;
}

std::string WebAddress::fileURL(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half of the byte first, then the low half: a space, 0x20, becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace platform
