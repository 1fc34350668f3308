#include "app/composer/model/KibAttachment.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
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

namespace {

constexpr const char* kSharedResourceId = "subscribe";
constexpr const char* kInstallMessage = "是否前往App Sotre下载";

std::shared_ptr<KibAttachment> sharedAttachment(const KibShareModel& model) {
    auto attachment = std::make_shared<KibAttachment>();
    attachment->setResourceId(kSharedResourceId);
    attachment->setFileName(model.fileName());
    return attachment;
}

platform::MessengerWebPageMessage pageMessage(const KibShareModel& model) {
    platform::MessengerWebPageMessage message;
    message.title = model.articleTitle();
    message.description = model.articleDesc();
    message.webpageUrl = model.link();
    return message;
}

}  // namespace

void ZoneHomePageImgViewController::shareBtnClicked() {
    if (!shareView_) {
        shareView_ = platform::make<WyxDrawerShareView>();
        platform::WeakRef<ZoneHomePageImgViewController> weak(this);
        shareView_->setPicked([weak](long index) {
            if (auto self = weak.lock()) self->picked(index);
        });
    }
    shareView_->setIsDownloaded(false);
    shareView_->setShouldShowDownload(shareModel_ && !shareModel_->fileDownloadLink().empty());
    if (shareView_->shouldShowDownload()) {
        auto store = KibFileManager::sharedInstence();
        if (store && store->pathForFile(*sharedAttachment(*shareModel_))) {
            shareView_->setIsDownloaded(true);
        }
    }
    shareView_->show();
}

void ZoneHomePageImgViewController::picked(long index) {
    if (!shareModel_ || shareModel_->link().empty()) {
        platform::StatusOverlay::showInfoWithStatus("不能分享");
        return;
    }
    switch (index) {
        case WyxDrawerShareView::WeChatSession:
        case WyxDrawerShareView::WeChatTimeline:
            shareToWeChat(index);
            return;
        case WyxDrawerShareView::CorvinSession:
        case WyxDrawerShareView::CorvinTimeline:
            shareToCorVin(index);
            return;
        case WyxDrawerShareView::Download:
            if (shareView_->isDownloaded()) {
                platform::StatusOverlay::showInfoWithStatus("请到[我的->我的下载]中查看");
                return;
            }
            offerDownload();
            return;
        default:
            return;
    }
}

void ZoneHomePageImgViewController::offerDownload() {
    platform::WeakRef<ZoneHomePageImgViewController> weak(this);
    shareView_->hideWithCompletion([weak](bool) {
        auto self = weak.lock();
        if (!self || !self->shareModel_) return;
        auto popup = platform::make<WyxSubscribeDownloadView>();
        popup->setFileName(self->shareModel_->fileName());
        popup->setDownload([weak] {
            if (auto page = weak.lock()) page->downloadAttachment();
        });
        popup->show();
        self->downloadView_ = popup;
    });
}

void ZoneHomePageImgViewController::downloadAttachment() {
    auto popup = downloadView();
    if (!popup || !shareModel_) return;
    auto model = shareModel_;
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

void ZoneHomePageImgViewController::shareToWeChat(long scene) {
    auto& client = platform::MessengerClient::wechat();
    if (!shareModel_) return;
    if (!client.isAppInstalled()) {
        presentInstallAlert("你的设备目前没有安装微信", client.installUrl());
        return;
    }
    platform::MessengerSendRequest request;
    request.bText = false;
    request.message = pageMessage(*shareModel_);
    request.message.thumbImage = platform::Image::imageNamed("kib_share");
    request.scene = static_cast<int>(scene);
    client.sendReq(request);
}

void ZoneHomePageImgViewController::shareToCorVin(long index) {
    auto& client = platform::MessengerClient::corvin();
    if (!shareModel_) return;
    if (!client.isAppInstalled()) {
        presentInstallAlert("你的设备目前没有安装珂文", client.installUrl());
        return;
    }
    platform::MessengerSendRequest request;
    request.bText = false;
    request.message = pageMessage(*shareModel_);
    request.message.thumbData =
        platform::ImageJPEGRepresentation(platform::Image::imageNamed("kib_share"), 1.0)
            .value_or("");
    request.scene = static_cast<int>(index - WyxDrawerShareView::CorvinSession);
    client.sendReq(request);
}

void ZoneHomePageImgViewController::presentInstallAlert(const std::string& title,
                                                        const std::string& installUrl) {
    auto alert = platform::AlertController::alertControllerWithTitle(
        title, kInstallMessage, platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::actionWithTitle(
        "取消", platform::AlertActionStyle::Cancel, nullptr));
    alert->addAction(platform::AlertAction::actionWithTitle(
        "前往", platform::AlertActionStyle::Default, [installUrl](platform::AlertAction&) {
            platform::Application::sharedApplication().openURL(installUrl);
        }));
    presentViewController(alert, true, nullptr);
}
