/*
 * Encrypts ASCII text in ECB or CBC mode with tables built from a stored key. Setting a key does
 * not touch the tables, so prepare must run after each key change and before encrypt. Encrypt
 * checks its settings, pads the text and then enciphers it block by block, with the IV as the
 * first chain block in CBC.
 */
#include "app/session/cipher/FclBlowfish.h"

#include <algorithm>

#include "app/session/cipher/CipherText.h"
#include "platform/foundation/Logger.h"

std::string FclBlowfish::convertDataToHexStr(
    const std::optional<platform::crypto::Bytes>& data) const {
    return data ? platform::crypto::hexLower(*data) : std::string();
}

void FclBlowfish::prepare() {
    // Cleared first, so a failed call after a successful one does not leave the old tables in use.
    prepared_ = false;
    if (key_.empty()) {
        KIB_LOG_WARN("Have you set the key ?");
        return;
    }
    auto keyed = platform::crypto::Blowfish::make(
        {reinterpret_cast<const std::uint8_t*>(key_.data()), key_.size()});
    if (!keyed) {
        KIB_LOG_WARN("Key shouldn't larger than 56 bytes (448 bits)");
        return;
    }
    tables_ = *keyed;
    prepared_ = true;
}

std::string FclBlowfish::pad(std::string_view text) const {
    const std::size_t length = text.size();
    // An empty text gets a whole block of 8 filler bytes, 5 bytes get 3 and 12 get 4, but a
    // non-empty text of whole blocks gets none.
    const std::size_t count =
        length < blockSize_ ? blockSize_ - length : (blockSize_ - length % blockSize_) % blockSize_;
    // With PadWithCount each filler byte holds the number added, so three bytes of value 3 follow
    // a 5-byte text.
    const char filler = padding_ == PadWithZero ? '\0' : static_cast<char>(count);
    std::string padded(text);
    padded.append(count, filler);
    return padded;
}

std::optional<platform::crypto::Bytes> FclBlowfish::encrypt(std::string_view text, int mode,
                                                            int padding) {
    if (mode == CBC && iv_.empty()) {
        KIB_LOG_WARN("You have to set an IV for use of CBC mode");
        return std::nullopt;
    }
    mode_ = mode;
    // Has to be stored before the call to pad, which reads the padding kind from this field.
    padding_ = padding;
    const bool knownKinds =
        (mode == ECB || mode == CBC) && (padding == PadWithCount || padding == PadWithZero);
    const bool ivUsable = mode != CBC || (iv_.size() >= blockSize_ && cipher_text::isAscii(iv_));
    if (!prepared_ || !knownKinds || !ivUsable || !cipher_text::isAscii(text)) return std::nullopt;

    platform::crypto::Bytes data = platform::crypto::toBytes(pad(text));
    // Only the first 8 characters of a longer IV count; in ECB this stays empty and unused.
    platform::crypto::Bytes previous(iv_.begin(), iv_.begin() + (mode == CBC ? blockSize_ : 0));
    for (std::size_t at = 0; at < data.size(); at += blockSize_) {
        const platform::crypto::Blowfish::Block block = std::span(data).subspan(at).first<8>();
        if (mode == CBC) {
            for (std::size_t i = 0; i < blockSize_; ++i) block[i] ^= previous[i];
        }
        tables_.encipherBlock(block);
        if (mode == CBC) std::copy(block.begin(), block.end(), previous.begin());
    }
    return data;
}
