#include "platform/foundation/UUID.h"

#include <cstdint>
#include <random>

#include "platform/crypto/Crypto.h"

namespace platform {

namespace {

// An identifier, not a secret: should the system's random source fail, a seeded generator
// still gives distinct values.
crypto::Bytes sixteenRandomBytes() {
    auto bytes = crypto::randomBytes(16);
    if (bytes.size() == 16) return bytes;
    std::random_device device;
    std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
    bytes.resize(16);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

}  // namespace

std::string UUID::UUIDString() {
    auto bytes = sixteenRandomBytes();
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    auto hex = crypto::hexUpper(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

}  // namespace platform
