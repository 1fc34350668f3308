#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "account/crypto/TovraBytes.h"

// XXTEA with the plaintext's length as a last word, in the hex text the account service's
// parameters and answers use. The key is the first 16 UTF-8 bytes of its text, zero-padded.
class TovraEncryptorXXTEA {
  public:
    using Bytes = TovraBytes::Bytes;

    // Lower-case hex; the empty text when the text or the key is empty (each read up to a first
    // zero byte).
    static std::string XXTEAEncryptStr(const std::optional<std::string>& text,
                                       const std::optional<std::string>& key);
    // The decrypted text; the empty text for empty input, bad hex, a wrong key or a truncated
    // block.
    static std::string XXTEADEncryptStr(const std::optional<std::string>& hex,
                                        const std::optional<std::string>& key);
    // Nothing on failure or when the bytes are not UTF-8.
    static std::optional<std::string> XXTEADEncryptData(const Bytes& data, std::string_view key);

    // The byte forms beneath: all 4n bytes of the encryption (n data words and the length
    // word); the first m bytes of a decryption whose length word m lies in 1 to 4n.
    static Bytes encryptBytes(const Bytes& data, std::string_view key);
    static std::optional<Bytes> decryptBytes(const Bytes& data, std::string_view key);

    static std::optional<std::string> hexStringForData(const std::optional<Bytes>& data);
    static std::optional<Bytes> dataForHexString(const std::optional<std::string>& hex) {
        return TovraBytes::dataForHexString(hex);
    }
};
