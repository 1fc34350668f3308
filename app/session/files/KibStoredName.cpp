/*
 * Turns ids, file names and addresses into single path components of limited length. Each name is
 * cleaned first and shortened afterwards, so the limit also covers characters added by the
 * cleaning. document() and displayName() are a pair joined by the separator: a change to one must
 * be matched in the other, or stored files lose their shown names.
 */
#include "app/session/files/KibStoredName.h"

#include <algorithm>

#include "platform/crypto/Crypto.h"

namespace {

// Counts the dot, so at most 15 bytes may follow it.
constexpr std::size_t kMaxExtension = 16;

// Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control bytes.
bool isUnsafeByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7f || byte == '/' || byte == '\\';
}

// The longest prefix of at most `bytes` bytes that ends on a UTF-8 character boundary.
std::string_view utf8Prefix(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // text[end] is the first byte dropped; while it continues a character, the cut moves back. Two
    // three-byte characters cut at 4 keep 3 bytes.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string shorten(const std::string& name, std::size_t maxBytes) {
    if (name.size() <= maxBytes) return name;
    const auto dot = name.rfind('.');
    std::string_view extension;
    if (dot != std::string::npos && dot > 0 && name.size() - dot <= kMaxExtension &&
        name.size() - dot < maxBytes) {
        extension = std::string_view(name).substr(dot);
    }
    // With a limit of 200, 250 letters plus ".pdf" become 196 letters plus ".pdf".
    std::string stem(utf8Prefix(name, maxBytes - extension.size()));
    return stem + std::string(extension);
}

}  // namespace

std::string KibStoredName::component(std::string_view name, std::size_t maxBytes) {
    std::string clean(name);
    std::replace_if(
        clean.begin(), clean.end(),
        [](char byte) { return isUnsafeByte(static_cast<unsigned char>(byte)); }, '_');
    if (clean.empty() || clean.front() == '.') clean.insert(clean.begin(), '_');
    clean = shorten(clean, std::max<std::size_t>(maxBytes, 1));
    // A cut can leave nothing of a name made of one long character.
    return clean.empty() ? std::string("_") : clean;
}

std::string KibStoredName::document(std::string_view resourceId, std::string_view fileName) {
    std::string id(resourceId);
    std::replace(id.begin(), id.end(), '|', '_');
    // The id keeps at most half the room, so the file name always shows.
    std::string prefix = id.empty() ? std::string() : component(id, kMaxBytes / 2);
    // At most 100 bytes of id and 5 of separator leave the file name 95 or more.
    prefix += kSeparator;
    return prefix + component(fileName, kMaxBytes - prefix.size());
}

std::string KibStoredName::voiceClip(std::string_view resourceId, std::string_view address) {
    if (!resourceId.empty() || address.empty()) return component(resourceId);
    // The hash has a fixed length and only hex digits, so it needs no cleaning.
    return "url-" + platform::crypto::hexLower(platform::crypto::md5(address));
}

std::string KibStoredName::displayName(std::string_view storedName) {
    const auto at = storedName.find(kSeparator);
    if (at == std::string_view::npos) return std::string(storedName);
    return std::string(storedName.substr(at + kSeparator.size()));
}
