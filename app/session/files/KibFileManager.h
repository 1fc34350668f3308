#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/AlertView.h"

class CreatedAttachment;
class KibAttachment;

namespace platform {
class ProgressView;
}

// Each signed-in user's files, in a folder of their own under Documents/<userId>, and the
// download of attachments into it. The folders follow the profile's user id: every operation
// reads it first, so a change of user moves every later read and write to the new user's
// folders (nothing is moved or deleted). While no user is signed in the store does nothing and
// answers with its failure values; nothing is ever written outside a user's folder.
// One download at a time; a new request replaces the remembered one. Main thread only.
class KibFileManager : public platform::AlertViewDelegate,
                       public std::enable_shared_from_this<KibFileManager> {
  public:
    using Completion = std::function<void(const std::string&)>;
    using ErrorBlock = std::function<void(const OrvRequestError&)>;
    using Request = OrvHTTPEngine::Request;
    using ProgressViewPtr = std::shared_ptr<platform::ProgressView>;

    static constexpr long kNoNetworkTag = 2312;
    static constexpr long kCellularTag = 2262;
    static constexpr long kDownloadTag = 2023;
    static constexpr const char* kNoNetworkTitle = "下载失败，请检查网络后重试";
    static constexpr const char* kCellularTitle = "当前网络是2G/3G网络，是否继续下载";
    static constexpr const char* kDownloadingTitle = "正在下载...";
    static constexpr const char* kConfirm = "确定";
    static constexpr const char* kCancel = "取消";

    // Made on first use and never null. While the user's folders cannot be made it answers every
    // call with its failure values, and each call tries the folders again.
    // platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<KibFileManager> sharedInstence();

    // Builds the signed-in user's folders; false when one cannot be made.
    bool init();

    // The folders of the signed-in user; nothing while no user is signed in or while they cannot
    // be made.
    std::optional<std::string> rootPath();
    std::optional<std::string> audioPath();
    std::optional<std::string> documentPath();
    std::optional<std::string> imagePath();

    // The local file of an attachment, when there is one in the user's folders.
    std::optional<std::string> pathForFile(const KibAttachment& attachment);
    // Starts the transfer into the path with the store's own progress bar (the one given is not
    // used, nor are the id and type); the operation is kept so that it can be cancelled.
    void downloadFileFromUrl(const std::string& url, const std::string& path,
                             const std::optional<std::string>& fileId,
                             const std::optional<std::string>& fileType,
                             const ProgressViewPtr& progressView);
    // A voice clip downloads at once; a document asks the network first (the no-network alert,
    // the cellular prompt, or straight on over Wi-Fi).
    void downloadFile(const std::shared_ptr<KibAttachment>& attachment, Completion completion,
                      ErrorBlock errorBlock);
    // The download alert with its progress bar, and the document's transfer.
    void downloadDocument();
    // Deletes each attachment's file, when it lies in the user's folders; errors are ignored.
    void removeDoc(const std::vector<std::shared_ptr<KibAttachment>>& attachments);
    // The downloaded documents, in the file system's order.
    std::vector<std::shared_ptr<CreatedAttachment>> getDocList();

    // A voice clip is an "audio" attachment with a desc (its length); every other attachment,
    // an "audio" one without desc included, is kept as a document.
    static bool isVoiceClip(const KibAttachment& attachment);
    static std::int64_t fileSizeAtPath(const std::string& path);
    static std::string formatFileSize(std::int64_t size);
    // "audio", "video" or "doc" by the path's extension.
    static std::string distinguishaAttachmentType(const std::string& path);

    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // What the download under way remembers (for the pages and tests).
    const std::shared_ptr<KibAttachment>& attachmentNew() const { return attachmentNew_; }
    const std::string& filePathNew() const { return filePathNew_; }
    const std::string& fileTypeNew() const { return fileTypeNew_; }
    const Request& downloadRequest() const { return downloadRequest_; }
    const Request& attClickedRequest() const { return attClickedRequest_; }
    const ProgressViewPtr& downProgress() const { return downProgress_; }
    const std::shared_ptr<platform::AlertView>& downloadAlert() const { return downloadAlert_; }
    bool hasCallbacks() const { return completionBlock_ != nullptr || errorBlock_ != nullptr; }

  private:
    struct Folders {
        std::string userId;
        std::string root, audio, document, image;
        bool made = false;
    };

    // The folders of the profile's current user, made again when the user changed.
    const Folders* folders();
    static std::optional<Folders> foldersFor(const std::optional<std::string>& userId);
    static bool createFolders(const Folders& folders);
    // The path when it names something inside the user's root folder.
    std::optional<std::string> insideRoot(const std::string& path);

    void showNoNetworkAlert();
    void showCellularPrompt();
    void transferEnded(std::uint64_t transfer, const std::optional<std::string>& resourceId,
                       const std::optional<OrvRequestError>& failure);
    void takeDownTheAlert();
    void cancelDownload();
    void dropCallbacks();

    std::optional<Folders> folders_;
    std::shared_ptr<KibAttachment> attachmentNew_;
    std::string filePathNew_;
    std::string fileTypeNew_;
    Request downloadRequest_;
    // Counts the transfers started, so that the end of a replaced one is known.
    std::uint64_t transfer_ = 0;
    Request attClickedRequest_;
    ProgressViewPtr downProgress_;
    std::shared_ptr<platform::AlertView> downloadAlert_;
    Completion completionBlock_;
    ErrorBlock errorBlock_;
};
