/*
 * Runs the share drawer for a page: it shows the drawer for a model, and turns a pick into a
 * messenger message or a download. picked routes each choice, and the page's hooks supply the
 * message, may refuse a pick and hear of a sent message. A download waits for two animations: the
 * drawer must be gone before the popup opens, and the popup before the download starts. Stored
 * callbacks that use this object first check a weak reference to alive_, so they do nothing once
 * it is destroyed.
 */
#include "app/message/share/WyxShareOperations.h"

#include "app/composer/model/KibAttachment.h"
#include "app/message/model/KibShareModel.h"
#include "app/message/views/WyxDrawerShareView.h"
#include "app/message/views/WyxSubscribeDownloadView.h"
#include "app/session/files/KibFileManager.h"
#include "platform/services/MessengerClient.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageRepresentation.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/ViewController.h"

namespace {

// The lookup in show and the download both describe the file this way, by shared resource id and
// file name, so a downloaded file can be found again. The address is added only for the download.
std::shared_ptr<KibAttachment> sharedAttachment(const KibShareModel& model) {
    auto attachment = std::make_shared<KibAttachment>();
    attachment->setResourceId(WyxShareOperations::kResourceId);
    attachment->setFileName(model.fileName());
    return attachment;
}

// Leaves the thumbnail to the callers, since one messenger is given an image and the other encoded
// bytes.
platform::MessengerWebPageMessage pageMessage(const WyxShareOperations::Message& what) {
    platform::MessengerWebPageMessage message;
    message.title = what.title;
    message.description = what.description;
    message.webpageUrl = what.address;
    return message;
}

}  // namespace

WyxShareOperations::WyxShareOperations(platform::WeakRef<platform::ViewController> page,
                                       Hooks hooks)
    : page_(std::move(page)), hooks_(std::move(hooks)) {}

void WyxShareOperations::show(const std::shared_ptr<KibShareModel>& model) {
    model_ = model;
    // The drawer is built once and reused, so its handler must read model_ at the time of the pick
    // and not capture a model.
    if (!shareView_) {
        shareView_ = platform::make<WyxDrawerShareView>();
        std::weak_ptr<bool> alive = alive_;
        shareView_->setPicked([this, alive](long index) {
            if (alive.lock()) picked(index);
        });
    }
    // Resets what the previous model left on the reused drawer. A null model offers no download,
    // which also keeps the lookup below from dereferencing it.
    shareView_->setIsDownloaded(false);
    shareView_->setShouldShowDownload(model_ && !model_->fileDownloadLink().empty());
    if (shareView_->shouldShowDownload()) {
        auto store = KibFileManager::sharedInstence();
        if (store && store->pathForFile(*sharedAttachment(*model_))) {
            shareView_->setIsDownloaded(true);
        }
    }
    shareView_->show();
}

void WyxShareOperations::picked(long index) {
    // True only for a file not downloaded yet. Picking one that is already there just shows a
    // hint, so the drawer may hide for it as it does for a messenger.
    const bool offersDownload =
        index == WyxDrawerShareView::Download && shareView_ && !shareView_->isDownloaded();
    // The download offer hides the drawer itself, and opens once it has gone.
    if (hooks_.hideBeforePick && shareView_ && !offersDownload) shareView_->hide();
    // Asked after the hiding above, so with hideBeforePick set a refused pick still closes the
    // drawer.
    if (hooks_.mayPick && !hooks_.mayPick()) return;
    switch (index) {
        case WyxDrawerShareView::WeChatSession:
        case WyxDrawerShareView::WeChatTimeline:
            // The index is passed on unchanged as WeChat's scene, so the drawer's first two
            // positions must match WeChat's scene numbers.
            shareToWeChat(index);
            return;
        case WyxDrawerShareView::CorvinSession:
        case WyxDrawerShareView::CorvinTimeline:
            shareToCorVin(index);
            return;
        case WyxDrawerShareView::Download:
            if (shareView_ && shareView_->isDownloaded()) {
                platform::StatusOverlay::showInfoWithStatus(kSeeDownloads);
                return;
            }
            offerDownload();
            return;
        default:
            return;
    }
}

void WyxShareOperations::offerDownload() {
    std::weak_ptr<bool> alive = alive_;
    auto open = [this, alive](bool) {
        // Checked again here because this runs after the drawer's animation, when the object may
        // be gone.
        if (!alive.lock() || !model_) return;
        auto popup = platform::make<WyxSubscribeDownloadView>();
        popup->setFileName(model_->fileName());
        popup->setDownload([this, alive] {
            if (alive.lock()) downloadAttachment();
        });
        popup->show();
        // Held weakly: once the local pointer goes, the popup lives only as long as something
        // else, such as its superview, keeps it.
        downloadView_ = popup;
    };
    if (shareView_) shareView_->hideWithCompletion(open);
}

void WyxShareOperations::downloadAttachment() {
    auto popup = downloadView();
    if (!popup || !model_) return;
    // The completion holds the model itself and nothing of this object. The download therefore
    // goes ahead if the page closes meanwhile, and a later show cannot switch it to another file.
    auto model = model_;
    popup->hideWithCompletion([model](bool) {
        auto attachment = sharedAttachment(*model);
        attachment->setAttachmentUrl(model->fileDownloadLink());
        auto store = KibFileManager::sharedInstence();
        if (!store) {
            platform::StatusOverlay::showErrorWithStatus("下载失败");
            return;
        }
        store->downloadFile(
            attachment,
            [](const std::string&) { platform::StatusOverlay::showSuccessWithStatus("已下载"); },
            [](const OrvRequestError&) {
                platform::StatusOverlay::showErrorWithStatus("下载失败");
            });
    });
}

void WyxShareOperations::shareToWeChat(long scene) {
    auto& client = platform::MessengerClient::wechat();
    // Without a message hook nothing happens at all, not even the install alert.
    if (!hooks_.message) return;
    if (!client.isAppInstalled()) {
        presentInstallAlert(kNoWeChat, client.installUrl());
        return;
    }
    platform::MessengerSendRequest request;
    request.bText = false;
    request.message = pageMessage(hooks_.message());
    request.message.thumbImage = platform::Image::imageNamed("kib_share");
    request.scene = static_cast<int>(scene);
    client.sendReq(request);
    // Runs as soon as the request is handed over, without waiting for what the user does in the
    // messenger.
    if (hooks_.sent) hooks_.sent();
}

void WyxShareOperations::shareToCorVin(long index) {
    auto& client = platform::MessengerClient::corvin();
    if (!hooks_.message) return;
    if (!client.isAppInstalled()) {
        presentInstallAlert(kNoCorvin, client.installUrl());
        return;
    }
    platform::MessengerSendRequest request;
    request.bText = false;
    request.message = pageMessage(hooks_.message());
    // This messenger gets JPEG bytes at full quality. If the encoding gives nothing, the message
    // still goes out with empty thumbnail data.
    request.message.thumbData =
        platform::ImageJPEGRepresentation(platform::Image::imageNamed("kib_share"), 1.0)
            .value_or("");
    // Turns the drawer position into a scene counted from zero. If CorvinSession is 2, as the
    // order of the drawer's items has it, pick 2 gives scene 0 and pick 3 gives scene 1.
    request.scene = static_cast<int>(index - WyxDrawerShareView::CorvinSession);
    client.sendReq(request);
    if (hooks_.sent) hooks_.sent();
}

void WyxShareOperations::presentInstallAlert(const std::string& title,
                                             const std::string& installUrl) {
    // Without a living page there is nothing to present on, so the pick ends silently.
    auto page = page_.lock();
    if (!page) return;
    auto alert = platform::AlertController::alertControllerWithTitle(
        title, kInstallMessage, platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::actionWithTitle(
        "取消", platform::AlertActionStyle::Cancel, nullptr));
    // The lambda copies the address, because the reference parameter is no longer valid when the
    // user taps.
    alert->addAction(platform::AlertAction::actionWithTitle(
        "前往", platform::AlertActionStyle::Default, [installUrl](platform::AlertAction&) {
            platform::Application::sharedApplication().openURL(installUrl);
        }));
    page->presentViewController(alert, true, nullptr);
}
