#include "app/community/pages/ZoneVoicePost.h"

#include <utility>

#include "app/composer/model/KibAttachment.h"
#include "app/gateway/model/KibUploadResult.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/StatusOverlay.h"

std::shared_ptr<KibAttachment> ZoneVoicePost::clipWithPath(const std::string& path,
                                                           const std::string& duration) {
    auto clip = std::make_shared<KibAttachment>();
    clip->setAttachmentType("audio");
    clip->setAttachmentPath(path);
    clip->setDesc(duration);
    return clip;
}

KibHTTPEngine::Request ZoneVoicePost::upload(const std::string& path, const std::string& type,
                                             const std::shared_ptr<KibAttachment>& clip,
                                             const platform::WeakRef<platform::Object>& owner,
                                             Uploaded uploaded) {
    platform::StatusOverlay::showWithStatus(
        platform::Bundle::main().localizedStringForKey("PleaseWait", "PleaseWait"));
    return KibHTTPEngine::sharedEngine()->uploadFileWithPath(
        path, type,
        [owner, clip,
         uploaded = std::move(uploaded)](const std::shared_ptr<KibUploadResult>& result) {
            if (auto alive = owner.lock()) uploaded(clip, result);
        },
        [owner](const OrvRequestError& error) {
            if (owner.lock())
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}
