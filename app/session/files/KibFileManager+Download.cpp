/*
 * Downloads an attachment into the signed-in user's folders, with alerts for the network state and
 * the progress. downloadFile stores the request in members; a voice clip then goes straight to
 * downloadFileFromUrl, while a document first passes the network check and, on cellular, a prompt
 * answered in alertView_clickedButtonAtIndex. Finished transfers of both kinds report to
 * transferEnded, which uses the transfer number to tell the latest from a replaced one. The two
 * callbacks also wait in members until they are used, dropped or replaced.
 */
#include "app/composer/model/KibAttachment.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/files/KibFileManager.h"
#include "app/session/files/KibStoredName.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/Window.h"

using platform::net::Reachability;

namespace {

constexpr double kBarFadeIn = 0.5;

std::optional<std::string> textOf(const nlohmann::json& value) {
    return platform::Json::text(value);
}

}  // namespace

void KibFileManager::downloadFile(const std::shared_ptr<KibAttachment>& attachment,
                                  Completion completion, ErrorBlock errorBlock) {
    const Folders* f = folders();
    // A refused call leaves the members alone, so it does not disturb a download under way.
    // Neither callback is called, so the caller must not wait for one.
    if (!f || !attachment) {
        KIB_LOG_INFO("No signed-in user: the attachment is not downloaded");
        return;
    }
    // The request is kept in members, not passed along, because the cellular prompt is answered
    // later and downloadDocument must then still find the attachment and its path.
    attachmentNew_ = attachment;
    completionBlock_ = std::move(completion);
    errorBlock_ = std::move(errorBlock);
    const auto resourceId = textOf(attachment->resourceId());
    // Voice clips skip the reachability check, the prompt and the download alert; being offline
    // shows up only as a failed transfer.
    if (isVoiceClip(*attachment)) {
        const auto address = textOf(attachment->attachmentUrl()).value_or("");
        filePathNew_ = f->audio + "/" + KibStoredName::voiceClip(resourceId.value_or(""), address);
        fileTypeNew_ = "audio";
        downloadFileFromUrl(address, filePathNew_, resourceId, textOf(attachment->attachmentType()),
                            nullptr);
        return;
    }
    filePathNew_ = f->document + "/" +
                   KibStoredName::document(resourceId.value_or(""),
                                           textOf(attachment->fileName()).value_or(""));
    fileTypeNew_ = "document";
    const auto network = Reachability::shared();
    // Offline, the callbacks are dropped uncalled and the alert is the only answer. Wi-Fi starts
    // at once; cellular waits for the user's consent.
    if (!network->isReachable()) {
        dropCallbacks();
        showNoNetworkAlert();
    } else if (network->isReachableViaWiFi()) {
        downloadDocument();
    } else if (network->isReachableViaWWAN()) {
        showCellularPrompt();
    }
}

void KibFileManager::showNoNetworkAlert() {
    auto alert = std::make_shared<platform::AlertView>(kNoNetworkTitle, "", nullptr, kConfirm);
    alert->setTag(kNoNetworkTag);
    alert->show();
}

void KibFileManager::showCellularPrompt() {
    // The handler takes index 0 as consent, so kConfirm has to stay the first button; swapping the
    // titles would make Cancel start the download.
    auto alert = std::make_shared<platform::AlertView>(kCellularTitle, "", weak_from_this(),
                                                       kConfirm, std::vector<std::string>{kCancel});
    alert->setTag(kCellularTag);
    alert->show();
}

void KibFileManager::downloadDocument() {
    if (!attachmentNew_) return;
    if (!downloadAlert_) {
        // Two blanks keep room for the bar.
        downloadAlert_ =
            std::make_shared<platform::AlertView>(kDownloadingTitle, "  ", nullptr, kCancel);
        downloadAlert_->setTag(kDownloadTag);
    }
    downloadAlert_->setDelegate(weak_from_this());
    downloadAlert_->show();
    // The bar is made once and added to the key window again for each document, because the end of
    // a transfer takes it out. On a screen 800 points high its y is 400.
    if (!downProgress_) {
        const double middle = platform::Screen::mainScreen().bounds().size.height / 2;
        downProgress_ =
            std::make_shared<platform::ProgressView>(platform::Rect(40, middle, 240, 20));
    }
    auto bar = downProgress_;
    // cancelDownload leaves the bar at alpha 0, so without this a reused bar would stay invisible.
    platform::View::animateWithDuration(kBarFadeIn, [bar] { bar->setAlpha(1); });
    if (auto* window = platform::Application::sharedApplication().keyWindow()) {
        window->addSubview(downProgress_);
    }
    const auto& attachment = *attachmentNew_;
    downloadFileFromUrl(textOf(attachment.attachmentUrl()).value_or(""), filePathNew_,
                        textOf(attachment.resourceId()), textOf(attachment.attachmentType()),
                        downProgress_);
}

void KibFileManager::downloadFileFromUrl(const std::string& url, const std::string& path,
                                         const std::optional<std::string>& fileId,
                                         const std::optional<std::string>& fileType,
                                         const ProgressViewPtr&) {
    // A reused bar still holds the fraction of the download before.
    if (downProgress_) downProgress_->setProgress(0);
    // The callbacks hold the manager weakly: a transfer does not keep it alive, and one that ends
    // after it is gone does nothing.
    std::weak_ptr<KibFileManager> weak = weak_from_this();
    // Each start takes the next number and its callbacks carry a copy. If transfer 1 ends after
    // transfer 2 began, 1 is compared with 2 and counts as replaced.
    const std::uint64_t transfer = ++transfer_;
    downloadRequest_ = KibHTTPEngine::sharedEngine()->downloadFileFromUrl(
        url, path, fileId, fileType, downProgress_,
        [weak, transfer, fileId](const std::string&) {
            if (auto self = weak.lock()) self->transferEnded(transfer, fileId, std::nullopt);
        },
        [weak, transfer, fileId](const OrvRequestError& error) {
            if (auto self = weak.lock()) self->transferEnded(transfer, fileId, error);
        });
}

void KibFileManager::transferEnded(std::uint64_t transfer,
                                   const std::optional<std::string>& resourceId,
                                   const std::optional<OrvRequestError>& failure) {
    // A transfer that a newer request replaced keeps its file but must not answer the newer
    // request's caller nor take down its alert. The client writes to a temporary file and puts
    // it in place only whole, so a failure leaves nothing to clear up, and whatever is at the
    // path (an earlier whole download) stays.
    const bool current = transfer == transfer_;
    if (current) takeDownTheAlert();
    if (failure) {
        if (!current) return;
        platform::StatusOverlay::showErrorWithStatus(failure->message().value_or(""));
        // The block is moved out and the members cleared before the call, because the callback may
        // start a new download; clearing afterwards would wipe the blocks that download had just
        // stored. dropCallbacks is still needed after the move, as a moved-from std::function has
        // an unspecified value.
        if (auto error = std::move(errorBlock_)) {
            dropCallbacks();
            error(*failure);
        }
        return;
    }
    // The click is reported for a replaced transfer too, since its file was stored all the same.
    // Nothing waits for the outcome, and a failure is ignored.
    attClickedRequest_ = KibHTTPEngine::sharedEngine()->attachmentClickWithResourceId(
        resourceId, [](const std::string&) {}, [](const OrvRequestError&) {});
    if (!current) return;
    if (auto completion = std::move(completionBlock_)) {
        dropCallbacks();
        completion("success");
    }
}

void KibFileManager::takeDownTheAlert() {
    if (downloadAlert_ && downloadAlert_->isVisible()) {
        downloadAlert_->dismissWithClickedButtonIndex(0, false);
    }
    // The bar belongs to the alert: it goes with it.
    if (downProgress_) downProgress_->removeFromSuperview();
}

void KibFileManager::alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) {
    // One handler serves both alerts, told apart by tag. On the download alert the index is not
    // looked at: its one button cancels.
    if (alert.tag() == kCellularTag) {
        if (index == 0) downloadDocument();
    } else if (alert.tag() == kDownloadTag) {
        cancelDownload();
    }
}

void KibFileManager::cancelDownload() {
    if (downProgress_) {
        auto bar = downProgress_;
        platform::View::animateWithDuration(0, [bar] { bar->setAlpha(0); });
        bar->setProgress(0);
        bar->removeFromSuperview();
    }
    // The callbacks go before the request is cancelled, so an error reported by the cancelling
    // finds no block to call.
    dropCallbacks();
    // Cancelling drops the transfer's temporary file; an earlier whole file at the path stays.
    if (downloadRequest_) downloadRequest_->cancel();
}

// Both go together, so that a request answered through one block cannot be answered again through
// the other.
void KibFileManager::dropCallbacks() {
    completionBlock_ = nullptr;
    errorBlock_ = nullptr;
}
