#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/WeakRef.h"

class KibShareModel;
class WyxDrawerShareView;
class WyxSubscribeDownloadView;

namespace platform {
class ViewController;
}

// Sharing a page to the two messengers and downloading the attachment it declares, as the
// app-wide web page and the article page do it: the share drawer, the download popup, the
// install alert for a missing messenger and the download into the user's file store under the
// shared resource id "subscribe". Each page says what a message carries and what follows.
class WyxShareOperations {
  public:
    static constexpr const char* kResourceId = "subscribe";
    static constexpr const char* kSeeDownloads = "请到[我的->我的下载]中查看";
    static constexpr const char* kInstallMessage = "是否前往App Sotre下载";
    static constexpr const char* kNoWeChat = "你的设备目前没有安装微信";
    static constexpr const char* kNoCorvin = "你的设备目前没有安装珂文";

    // What a message to a messenger carries.
    struct Message {
        std::string title;
        std::string description;
        std::string address;
    };
    struct Hooks {
        std::function<Message()> message;
        // Whether a pick may go on; it says why not itself.
        std::function<bool()> mayPick;
        // Run right after a message went to a messenger.
        std::function<void()> sent;
        // The drawer hides before any pick is acted on.
        bool hideBeforePick = false;
    };

    WyxShareOperations(platform::WeakRef<platform::ViewController> page, Hooks hooks);

    // Shows the drawer for the model: the download item when it names an attachment, shown as
    // downloaded when the file store has it already.
    void show(const std::shared_ptr<KibShareModel>& model);
    void picked(long index);
    void downloadAttachment();
    void shareToWeChat(long scene);
    void shareToCorVin(long index);

    const std::shared_ptr<WyxDrawerShareView>& shareView() const { return shareView_; }
    std::shared_ptr<WyxSubscribeDownloadView> downloadView() const { return downloadView_.lock(); }

  private:
    void offerDownload();
    void presentInstallAlert(const std::string& title, const std::string& installUrl);

    platform::WeakRef<platform::ViewController> page_;
    Hooks hooks_;
    std::shared_ptr<KibShareModel> model_;
    std::shared_ptr<WyxDrawerShareView> shareView_;
    std::weak_ptr<WyxSubscribeDownloadView> downloadView_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
