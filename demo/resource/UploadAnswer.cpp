/*
 * Prepares what an upload is answered with: the cleaned name, the record of the stored file, and
 * the records wrapped as escaped JSON text.
 */
#include "demo/resource/UploadAnswer.h"

#include "demo/core/DemoData.h"

namespace demo {

std::string cleanFileName(std::string_view name) {
    auto slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string clean;
    for (char c : name) {
        // The cast keeps UTF-8 names intact: as a signed char, bytes from 0x80 up would be
        // negative and count as control characters.
        auto byte = static_cast<unsigned char>(c);
        clean.push_back(byte < 0x20 || byte == 0x7f || c == '"' || c == '\\' ? '_' : c);
    }
    if (clean.empty() || clean == "." || clean == "..") return "file";
    return clean;
}

nlohmann::json uploadRecord(const StoredFile& file, const std::string& downloadUrl) {
    auto dot = file.name.find_last_of('.');
    // A leading dot starts no suffix: ".profile" stays whole, while "a.tar.gz" splits into "a.tar"
    // and "gz".
    bool hasSuffix = dot != std::string::npos && dot != 0;
    return {{"full_name", file.name},
            {"basename", hasSuffix ? file.name.substr(0, dot) : file.name},
            {"suffix", hasSuffix ? file.name.substr(dot + 1) : std::string()},
            {"id", file.id},
            {"file_id", file.id},
            {"download_url", downloadUrl},
            {"length", file.bytes.size()},
            {"crc", file.crc}};
}

std::string uploadAnswerText(const nlohmann::json& files, UploadAnswerForm form) {
    nlohmann::json answer = {{"files", files}};
    // The inner call writes the object, the outer one quotes and escapes that text.
    std::string text = compactJson(nlohmann::json(compactJson(answer)));
    if (form == UploadAnswerForm::escapedWithoutQuotes) text = text.substr(1, text.size() - 2);
    return text;
}

}  // namespace demo
