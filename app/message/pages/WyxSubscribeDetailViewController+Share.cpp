/*
 * Connects the article page's share actions to one WyxShareOperations, made on first use and then
 * kept. The share button hands it the model read from the loaded web page, while its hooks take
 * the article's title, account name and address from subscription_ when they are called.
 */
#include "app/gateway/KibHTTPEngine.h"
#include "app/message/model/KibShareModel.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/WyxSubscribeDetailViewController.h"
#include "app/message/share/WyxShareOperations.h"
#include "platform/foundation/Json.h"

WyxShareOperations& WyxSubscribeDetailViewController::sharing() {
    if (sharing_) return *sharing_;
    // The page owns the operations object and that object keeps the hooks, so they hold the page
    // weakly.
    platform::WeakRef<WyxSubscribeDetailViewController> weak(this);
    WyxShareOperations::Hooks hooks;
    hooks.hideBeforePick = true;
    hooks.message = [weak] {
        auto self = weak.lock();
        // Without a page or a loaded article the message is empty.
        if (!self || !self->subscription_) return WyxShareOperations::Message{};
        const auto& article = *self->subscription_;
        return WyxShareOperations::Message{
            platform::Json::text(article.articleTitle()).value_or(""),
            platform::Json::text(article.subscribeName()).value_or(""),
            platform::Json::text(article.shareUrl()).value_or("")};
    };
    hooks.sent = [weak] {
        if (auto self = weak.lock()) self->reportSharedArticle();
    };
    sharing_ = std::make_shared<WyxShareOperations>(
        platform::WeakRef<platform::ViewController>(static_cast<platform::ViewController*>(this)),
        std::move(hooks));
    return *sharing_;
}

void WyxSubscribeDetailViewController::shareBtnClicked() {
    // Nothing is offered before the article has arrived or while its isCheck is set.
    if (!subscription_ || subscription_->isCheck()) return;
    sharing().show(shareModel_);
}

void WyxSubscribeDetailViewController::shareToWeChat(long scene) {
    sharing().shareToWeChat(scene);
}

void WyxSubscribeDetailViewController::shareToCorVin(long index) {
    sharing().shareToCorVin(index);
}

void WyxSubscribeDetailViewController::downloadAttachment() {
    sharing().downloadAttachment();
}

// Both answers are ignored, so a failed report goes unnoticed by the reader.
void WyxSubscribeDetailViewController::reportSharedArticle() {
    KibHTTPEngine::sharedEngine()->subscribe_reportArticleShareWithArticleId(
        articleId_, [](const auto&) {}, [](const auto&) {});
}
