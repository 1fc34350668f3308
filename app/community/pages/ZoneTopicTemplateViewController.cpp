#include "app/community/pages/ZoneTopicTemplateViewController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/composer/model/KibAttachment.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/URL.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/StatusOverlay.h"

void ZoneTopicTemplateViewController::showAttachments(
    const std::vector<std::shared_ptr<KibAttachment>>& attachments, std::size_t index) {
    if (index >= attachments.size() || !attachments[index]) return;
    const auto& attachment = *attachments[index];
    if (platform::Json::text(attachment.attachmentType()).value_or("") == kVideoType)
        return getResourceInfo(platform::Json::text(attachment.resourceId()));
    TemplateViewController::showAttachments(attachments, index);
}

void ZoneTopicTemplateViewController::getResourceInfo(
    const std::optional<std::string>& resourceId) {
    platform::WeakRef<ZoneTopicTemplateViewController> weak(this);
    getResourceInfoRequest_ = ZoneHTTPEngine::sharedEngine()->getResourceId(
        resourceId.value_or(""),
        [weak](const ZoneHTTPEngine::Text& address) {
            auto page = weak.lock();
            if (!page) return;
            const auto url = address ? platform::URL::parse(*address) : std::nullopt;
            if (url && url->hasAuthority()) return page->presentMoviePlayerWithURL(*address);
            platform::StatusOverlay::showErrorWithStatus(kConvertingText);
        },
        [](const OrvRequestError&) {});
}

void ZoneTopicTemplateViewController::presentMoviePlayerWithURL(const std::string& address) {
    presentViewController(platform::make<platform::MoviePlayerViewController>(address), true,
                          nullptr);
}

void ZoneTopicTemplateViewController::viewWillDisappear(bool animated) {
    RootTemplateViewController::viewWillDisappear(animated);
    if (getResourceInfoRequest_) getResourceInfoRequest_->cancel();
}
