/*
 * Uploads local files or bytes to the resource proxy and downloads files to a local path. An
 * upload by path reads the file and continues in the upload by data, which builds the address,
 * sends the bytes and accepts the reply if it holds a file id. Read errors and failures reported
 * by the engine are logged before the error callback hears of them.
 */
#include <filesystem>

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUploadResult.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Logger.h"

namespace {

void logFailure(const char* what, const OrvRequestError& error) {
    // The message is optional, so an error without one is logged as the prefix followed by
    // "(null)". The message is simply appended, which is why the prefixes carry no placeholder.
    KIB_LOG_INFO(std::string(what) + error.message().value_or("(null)"));
}

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::uploadFileWithPath(
    const std::string& path, const std::optional<std::string>& fileType,
    Completion<std::shared_ptr<KibUploadResult>> completion, ErrorBlock error) {
    auto bytes = platform::FileManager::readFile(path);
    if (!bytes) {
        OrvRequestError unreadable;
        unreadable.setMessageCode(bytes.error.value());
        unreadable.setMessage(bytes.error.message());
        logFailure("Upload file with data failed with error:", unreadable);
        return reportLater(std::move(error), std::move(unreadable));
    }
    std::string name = std::filesystem::path(path).filename().string();
    // A path ending in a separator has no file name: "/tmp/photo.png" gives "photo.png", while
    // "/tmp/" gives an empty name and falls back to "file".
    if (name.empty()) name = "file";
    return uploadFileWithData(std::move(*bytes.value), name, fileType, std::move(completion),
                              std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::uploadFileWithData(
    std::string data, const std::string& fileName, const std::optional<std::string>& fileType,
    Completion<std::shared_ptr<KibUploadResult>> completion, ErrorBlock error) {
    const std::string url = resourceProxyAddress() + "/home/upload";
    // error is copied, not moved, since both the reply handler and the failure handler need it.
    auto answered = [completion, error](const Request&,
                                        const std::optional<nlohmann::json>& record) {
        std::shared_ptr<KibUploadResult> result;
        if (record && record->is_object()) result = makeModel<KibUploadResult>(*record);
        // A reply that is no object or has a null file id counts as a failed upload, so the
        // completion never gets a result without an id.
        if (result && !result->file_id().is_null()) {
            if (completion) completion(result);
            return;
        }
        OrvRequestError noId;
        noId.setMessageCode(kEmptyFileIdCode);
        noId.setMessage(kEmptyFileIdMessage);
        if (error) error(noId);
    };
    auto failed = [error](const Request&, const OrvRequestError& why) {
        logFailure("Upload file with data failed with error:", why);
        if (error) error(why);
    };
    return engine_->uploadFileToUrl(url, std::move(data), fileName, nullptr, fileType,
                                    std::move(answered), std::move(failed));
}

KibHTTPEngine::Request KibHTTPEngine::downloadFileFromUrl(
    const std::string& url, const std::string& path, const std::optional<std::string>&,
    const std::optional<std::string>&, const ProgressViewPtr& progressView,
    Completion<std::string> completion, ErrorBlock error) {
    return engine_->downloadFileFromUrl(
        url, path, progressView,
        [completion = std::move(completion)](const Request&, const nlohmann::json&) {
            // The completion gets the constant kSuccess, not the reply or the path; the caller
            // already knows the path it asked for.
            if (completion) completion(KibPayload::kSuccess);
        },
        [error = std::move(error)](const Request&, const OrvRequestError& why) {
            logFailure("Download file failed with error:", why);
            if (error) error(why);
        });
}
