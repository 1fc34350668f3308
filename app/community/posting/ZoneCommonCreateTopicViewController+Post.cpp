// The circle topic posting page's post action: checks, the topic from the page, uploads, the
// post and its outcome.
#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/model/WyxClassification.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/posting/ZoneCommonCreateTopicViewController.h"
#include "app/composer/model/CreatedAttachment.h"
#include "app/composer/model/KibPhoto.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Image.h"

namespace {

nlohmann::json commonCreateTopicPagePostTextOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json();
}

}  // namespace

void ZoneCommonCreateTopicViewController::didCreateButtonClicked() {
    if (!pipeline_->begin()) return;
    const std::string content = textView_->text();
    const bool hasVoice =
        voiceRecordAttachment_ &&
        !platform::Json::text(voiceRecordAttachment_->attachmentPath()).value_or("").empty();
    if (!hasVoice && content.empty() && zonePhotosView_->photos().empty() &&
        selectedDocArray_->empty()) {
        pipeline_->refuse(std::string(kEmptyContent));
        return;
    }
    prepareTopic();
    if (platform::Utf16::length(content) <= kMostUnitsUnasked) {
        uploadAttachments();
        return;
    }
    longContentAlert_ = std::make_shared<platform::AlertView>(
        kLongQuestion, kLongMessage, platform::WeakRef<platform::AlertViewDelegate>(this),
        std::string(kCancelTitle), std::vector<std::string>{kContinueTitle});
    longContentAlert_->show();
}

void ZoneCommonCreateTopicViewController::alertView_clickedButtonAtIndex(platform::AlertView& alert,
                                                                         long index) {
    if (&alert != longContentAlert_.get()) return;
    if (index == alert.cancelButtonIndex()) {
        pipeline_->refuse(std::nullopt);
        return;
    }
    uploadAttachments();
}

// The voice clip first, then the documents in the order chosen, then the photos in grid order.
std::vector<std::shared_ptr<KibAttachment>>
ZoneCommonCreateTopicViewController::attachmentsInOrder() const {
    std::vector<std::shared_ptr<KibAttachment>> attachments;
    if (voiceRecordAttachment_ &&
        !platform::Json::text(voiceRecordAttachment_->attachmentPath()).value_or("").empty()) {
        voiceRecordAttachment_->setAttachmentType("audio");
        attachments.push_back(voiceRecordAttachment_);
    }
    for (const auto& document : *selectedDocArray_)
        if (document) attachments.push_back(document);
    for (const auto& photo : zonePhotosView_->photos()) {
        auto attachment = std::make_shared<KibAttachment>();
        const auto path = photo->imagePath().value_or("");
        attachment->setAttachmentType("image");
        attachment->setAttachmentPath(path);
        attachment->setFileName(commonCreateTopicPagePostTextOrNull(photo->imageName()));
        attachment->setDesc(halfSizeDesc(path));
        attachments.push_back(attachment);
    }
    return attachments;
}

void ZoneCommonCreateTopicViewController::prepareTopic() {
    if (!topic_) {
        topic_ = std::make_shared<ZoneTopic>();
        auto creator = std::make_shared<KibUser>();
        creator->setUserId(
            commonCreateTopicPagePostTextOrNull(UserDefault::sharedUser()->userId()));
        topic_->setCreator(creator);
        topic_->setIsPost(topicRequestType_ == std::optional<std::string>(kPostBoard));
        topic_->setAttachments(std::vector<std::shared_ptr<KibAttachment>>{});
    }
    topic_->setTopicTitle(titleTF_->text());
    topic_->setCategoryId(commonCreateTopicPagePostTextOrNull(categoryId_));
    topic_->setContent(textView_->text());
    topic_->setTopicType("01");
    topic_->setHasAttachment(false);
    const auto attachments = attachmentsInOrder();
    topic_->setAttachments(attachments);
    topic_->setHasAttachment(!attachments.empty());
}

void ZoneCommonCreateTopicViewController::uploadAttachments() {
    platform::WeakRef<ZoneCommonCreateTopicViewController> weak(this);
    pipeline_->uploadAttachments(
        topic_->attachments().value_or(KibTopicPostPipeline::Attachments{}),
        [weak](std::function<void()> sent, KibHTTPEngine::ErrorBlock failed) {
            auto page = weak.lock();
            if (!page) return KibTopicPostPipeline::Request();
            return page->sendTopic(std::move(sent), std::move(failed));
        },
        [weak] {
            if (auto page = weak.lock()) page->createTopicSuccess();
        });
}

// A chosen forum names the forum; without one the category goes in its place.
KibTopicPostPipeline::Request ZoneCommonCreateTopicViewController::sendTopic(
    std::function<void()> sent, KibHTTPEngine::ErrorBlock failed) {
    std::optional<std::string> forum = categoryId_;
    if (classification_) {
        topic_->setForumId(classification_->forumId());
        topic_->setForumName(classification_->title());
        forum = platform::Json::text(classification_->forumId());
    }
    return ZoneHTTPEngine::sharedEngine()->rev_createTopic(
        topic_, circleId_, forum, [sent](const ZoneHTTPEngine::Text&) { sent(); },
        std::move(failed));
}

void ZoneCommonCreateTopicViewController::createTopicSuccess() {
    if (auto delegate = delegate_.lock()) {
        delegate->zoneCreateTopicViewControllerCreateTopicSuccess();
    } else {
        didBackButtonClicked();
    }
    platform::UserInfo info;
    if (const auto& category = ZoneMenuManager::shared()->categoryId())
        info.emplace("categoryId", *category);
    platform::NotificationCenter::defaultCenter().post(kCreatedNotification, nullptr,
                                                       std::move(info));
}
