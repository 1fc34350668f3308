#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Crypto.h"

// Hands the signed-in user over to the companion exam app, or opens the mobile site's exam entry
// page when that app is missing. The app gets the session's cookie text under the text cipher,
// never the remembered login in the clear; the address is opened and never logged.
class KibJumpAppHelper {
  public:
    static constexpr const char* kExamScheme = "exam://";
    static constexpr const char* kExamFormat = "exam://?foo=%@";

    static std::shared_ptr<KibJumpAppHelper> shareInstance();
    static void jumpToZevuzeRedo();
    // The exam app with the ciphered cookie text; the browser when the app is missing or the
    // cipher fails (an empty token would only fail inside the exam app).
    static void jumpToExam();
    // "exam://?foo=" with the cipher text of the cookie text; nothing when the cipher fails.
    static std::optional<std::string> examHandOffAddress(std::string_view cookieText);
};

enum class AesOperation { Encrypt, Decrypt };

// AES-128-CBC with PKCS#7 under the key's first 16 bytes and the "cipher.aesIV" setting (16
// bytes). Nothing on any failure, a key shorter than 16 bytes or a vector of another size
// included.
std::optional<platform::crypto::Bytes> aesCryptData(const platform::crypto::Bytes& data,
                                                    const platform::crypto::Bytes& key,
                                                    AesOperation operation);
std::optional<platform::crypto::Bytes> aesEncryptData(const platform::crypto::Bytes& data,
                                                      const platform::crypto::Bytes& key);
// Base64 of the cipher bytes of the text's UTF-8 bytes under the key text's.
std::optional<std::string> aesEncryptText(std::string_view text, std::string_view key);
