/*
 * Connects the page to a WyxShareOperations object that carries out the sharing. sharing() creates
 * that object on first use and gives it hooks, which read shareModel_ when they are called, so a
 * model that arrives later is still picked up.
 */
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "app/message/model/KibShareModel.h"
#include "app/message/share/WyxShareOperations.h"
#include "platform/ui/StatusOverlay.h"

WyxShareOperations& ZoneHomePageImgViewController::sharing() {
    if (sharing_) return *sharing_;
    // The hooks hold the page weakly because the page owns sharing_; a strong reference would form
    // a cycle and keep both alive.
    platform::WeakRef<ZoneHomePageImgViewController> weak(this);
    WyxShareOperations::Hooks hooks;
    hooks.message = [weak] {
        auto self = weak.lock();
        if (!self || !self->shareModel_) return WyxShareOperations::Message{};
        const auto& model = *self->shareModel_;
        return WyxShareOperations::Message{model.articleTitle(), model.articleDesc(), model.link()};
    };
    hooks.mayPick = [weak] {
        auto self = weak.lock();
        // Sharing needs a model with a link; before the model has been read, the user gets the
        // notice instead.
        if (self && self->shareModel_ && !self->shareModel_->link().empty()) return true;
        platform::StatusOverlay::showInfoWithStatus("不能分享");
        return false;
    };
    sharing_ = std::make_shared<WyxShareOperations>(
        platform::WeakRef<platform::ViewController>(static_cast<platform::ViewController*>(this)),
        std::move(hooks));
    return *sharing_;
}

void ZoneHomePageImgViewController::shareBtnClicked() {
    sharing().show(shareModel_);
}

void ZoneHomePageImgViewController::downloadAttachment() {
    sharing().downloadAttachment();
}

void ZoneHomePageImgViewController::shareToWeChat(long scene) {
    if (shareModel_) sharing().shareToWeChat(scene);
}

void ZoneHomePageImgViewController::shareToCorVin(long index) {
    if (shareModel_) sharing().shareToCorVin(index);
}

std::shared_ptr<WyxDrawerShareView> ZoneHomePageImgViewController::shareView() const {
    // Asking for the view does not create the share object, so the result is null until a share
    // action has been used.
    return sharing_ ? sharing_->shareView() : nullptr;
}

std::shared_ptr<WyxSubscribeDownloadView> ZoneHomePageImgViewController::downloadView() const {
    return sharing_ ? sharing_->downloadView() : nullptr;
}
