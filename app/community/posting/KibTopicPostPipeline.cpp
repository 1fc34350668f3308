#include "app/community/posting/KibTopicPostPipeline.h"

#include <cstdio>

#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/composer/model/KibAttachment.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/model/KibUploadResult.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/net/Reachability.h"
#include "platform/ui/StatusOverlay.h"

namespace {

using Localized = ZoneTopicSocialActions;

}  // namespace

std::string KibTopicPostPipeline::uploadTypeOf(Kind kind, const std::string& attachmentType) {
    if (attachmentType == "image") return "6";
    if (kind == Kind::circleTopic && attachmentType == "doc") return "4";
    return "0";
}

std::string KibTopicPostPipeline::fileSizeText(const std::string& path) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", TemplateViewController::fileSizeAtPath(path));
    return text;
}

bool KibTopicPostPipeline::begin() {
    if (!isRequestFinished_) return false;
    isRequestFinished_ = false;
    ++attempt_;
    return true;
}

void KibTopicPostPipeline::refuse(const std::optional<std::string>& message) {
    finish();
    if (message) platform::StatusOverlay::showErrorWithStatus(*message);
}

void KibTopicPostPipeline::finish() {
    isRequestFinished_ = true;
    post_ = nullptr;
    posted_ = nullptr;
}

void KibTopicPostPipeline::uploadAttachments(const Attachments& attachments, Post post,
                                             std::function<void()> posted) {
    if (!attachments.empty() && !platform::net::Reachability::shared()->isReachable()) {
        // An upload would wait for the network with the page busy all the while: the attempt
        // ends now, with everything still on the page for the next tap.
        finish();
        platform::StatusOverlay::showErrorWithStatus(OrvHTTPEngine::kNetworkErrorMessage);
        return;
    }
    post_ = std::move(post);
    posted_ = std::move(posted);
    platform::StatusOverlay::showWithStatus(Localized::localized("PleaseWait"));
    requestCount_ = 0;
    uploadRequests_.clear();
    const auto attempt = attempt_;
    std::weak_ptr<KibTopicPostPipeline> weak = weak_from_this();
    for (const auto& attachment : attachments) {
        const auto path = platform::Json::text(attachment->attachmentPath()).value_or("");
        if (kind_ == Kind::circleTopic) attachment->setFileSize(fileSizeText(path));
        ++requestCount_;
        const auto type =
            uploadTypeOf(kind_, platform::Json::text(attachment->attachmentType()).value_or(""));
        auto request = KibHTTPEngine::sharedEngine()->uploadFileWithPath(
            path, type,
            [weak, attempt, attachment](const std::shared_ptr<KibUploadResult>& result) {
                if (auto pipeline = weak.lock()) pipeline->uploaded(attempt, attachment, result);
            },
            [weak, attempt](const OrvRequestError& error) {
                if (auto pipeline = weak.lock()) pipeline->uploadFailed(attempt, error);
            });
        if (request) uploadRequests_.push_back(request);
        // A file that could not even be read has ended the attempt already.
        if (!isCurrent(attempt)) return;
    }
    if (requestCount_ == 0) createTopic();
}

void KibTopicPostPipeline::uploaded(std::size_t attempt,
                                    const std::shared_ptr<KibAttachment>& attachment,
                                    const std::shared_ptr<KibUploadResult>& result) {
    if (!isCurrent(attempt)) return;
    if (result) {
        attachment->setAttachmentUrl(result->download_url());
        attachment->setResourceId(result->file_id());
    }
    setRequestCount(requestCount_ - 1);
}

// The failed upload is never counted off: that attempt's post is never sent. A transfer that
// never reached the server says why in its own words; the server's refusal in the page's.
void KibTopicPostPipeline::uploadFailed(std::size_t attempt, const OrvRequestError& error) {
    if (!isCurrent(attempt)) return;
    finish();
    const auto& why = error.message();
    const bool transport = error.messageCode() < 0 && why && !why->empty();
    platform::StatusOverlay::showErrorWithStatus(transport ? *why : std::string(kUploadFailed));
}

void KibTopicPostPipeline::setRequestCount(long count) {
    requestCount_ = count;
    if (requestCount_ == 0) createTopic();
}

void KibTopicPostPipeline::createTopic() {
    if (!post_) return;
    const auto attempt = attempt_;
    std::weak_ptr<KibTopicPostPipeline> weak = weak_from_this();
    createTopicRequest_ = post_(
        [weak, attempt] {
            auto pipeline = weak.lock();
            if (!pipeline || !pipeline->isCurrent(attempt)) return;
            auto posted = std::move(pipeline->posted_);
            pipeline->finish();
            platform::StatusOverlay::showSuccessWithStatus(Localized::localized("PublishSuccess"));
            if (posted) posted();
        },
        [weak, attempt](const OrvRequestError& error) {
            auto pipeline = weak.lock();
            if (!pipeline || !pipeline->isCurrent(attempt)) return;
            pipeline->finish();
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void KibTopicPostPipeline::cancel() {
    if (createTopicRequest_) createTopicRequest_->cancel();
    for (const auto& request : uploadRequests_)
        if (request) request->cancel();
    finish();
}
