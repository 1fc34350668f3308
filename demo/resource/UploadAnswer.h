#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "demo/resource/FileStore.h"

namespace demo {

// The name an upload is answered with: the last path component of what the client sent, with
// quotes, backslashes and control characters replaced by "_" (the client reads the answer after
// dropping every backslash, so such characters could not come back intact), "file" when
// nothing is left.
std::string cleanFileName(std::string_view name);

// One "files" entry: "full_name", "basename", "suffix", "id", "file_id", "download_url",
// "length", "crc".
nlohmann::json uploadRecord(const StoredFile& file, const std::string& downloadUrl);

// How the answer writes its object: as a quoted JSON string, or (as some proxies do) the same
// escaped text without the outer quotes.
enum class UploadAnswerForm { quotedLiteral, escapedWithoutQuotes };

// The answer's text: the JSON object {"files": [...]} written as a JSON string, its inner
// quotes escaped with backslashes.
std::string uploadAnswerText(const nlohmann::json& files,
                             UploadAnswerForm form = UploadAnswerForm::quotedLiteral);

}  // namespace demo
