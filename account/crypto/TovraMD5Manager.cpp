#include "account/crypto/TovraMD5Manager.h"

#include <fstream>

#include "account/crypto/TovraBytes.h"
#include "platform/crypto/DigestStream.h"

namespace {

constexpr std::size_t kReadSize = 8192;

std::optional<std::string> fileDigest(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    platform::crypto::DigestStream md5(platform::crypto::DigestStream::Kind::MD5);
    char buffer[kReadSize];
    while (true) {
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        md5.update(std::string_view(buffer, got));
    }
    if (in.bad()) return std::nullopt;
    const auto digest = md5.finish();
    if (digest.empty()) return std::nullopt;
    return TovraBytes::hex(digest, true);
}

}  // namespace

std::string TovraMD5Manager::md5String(const std::optional<std::string>& text) {
    if (!text) return "";
    return platform::crypto::hexUpper(platform::crypto::md5(TovraBytes::uptoZero(*text)));
}

std::string TovraMD5Manager::md5Encode(const std::optional<std::string>& text) {
    return "{MD5}" + md5String(text);
}

std::string TovraMD5Manager::newGetFileMD5AtPath(const std::string& path) {
    return fileDigest(path).value_or("ERROR GETTING FILE MD5");
}

std::optional<std::string> TovraMD5Manager::getFileMD5WithPath(const std::string& path) {
    return fileDigest(path);
}
