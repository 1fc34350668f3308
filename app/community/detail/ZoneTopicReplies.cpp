/*
 * Sends replies to the host's topic as text, voice or picture, and deletes reviews. Text goes
 * straight to send(); voice and pictures first fill attachmentNew_ and are uploaded, and
 * uploadDone then wraps the attachment in a review for the same send(). host_.service chooses both
 * the review type and the engine. Reply and upload callbacks check a weak copy of alive_ before
 * they touch this object, while a deletion keeps its owner alive instead.
 */
#include "app/community/detail/ZoneTopicReplies.h"

#include <cmath>

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/model/ZoneReview.h"
#include "app/community/model/ZoneTopic.h"
#include "app/composer/model/KibAttachment.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUploadResult.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/UserDefault.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextReading.h"
#include "platform/foundation/Utf16.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/StatusOverlay.h"

namespace {

std::string topicRepliesTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

void showError(const OrvRequestError& error) {
    platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
}

// A positive finite number written as the whole text.
std::optional<double> positive(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end check refuses "12a", where parsing stops at the letter; isfinite refuses "inf",
    // which strtod accepts.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

}  // namespace

ZoneTopicReplies::~ZoneTopicReplies() {
    cancel();
}

// Stops a running reply and upload and frees replying_ so that text can be sent again. A deletion
// under way is not cancelled.
void ZoneTopicReplies::cancel() {
    for (auto* request : {&createReviewRequest_, &uploadResourceRequest_})
        if (*request) (*request)->cancel();
    replying_ = false;
}

// Returns false when a reply is still running or the length is out of range. True means the text
// was handed on, not that the server took it; `sent` runs only on success.
bool ZoneTopicReplies::sendText(const std::string& text, std::function<void()> sent) {
    if (replying_) return false;
    // The length counts UTF-16 units, so an emoji outside the basic plane counts as two, not as
    // its four UTF-8 bytes.
    const auto length = platform::Utf16::length(text);
    if (length < kShortest || length > kLongest) {
        platform::StatusOverlay::showErrorWithStatus(length < kShortest ? kTooShortText
                                                                        : kTooLongText);
        return false;
    }
    // Forgetting the addressee lets addressTo return the same name again for the next reply.
    currentReplyName_.reset();
    auto review = newReview();
    review->setContent(text);
    review->setHasAttachment(false);
    send(review, std::move(sent));
    return true;
}

void ZoneTopicReplies::sendVoice(const std::string& path, const std::string& duration) {
    currentReplyName_.reset();
    attachmentNew_ = std::make_shared<KibAttachment>();
    attachmentNew_->setAttachmentType("audio");
    // The local path only stands here until uploadDone puts the download address in its place.
    attachmentNew_->setAttachmentUrl(path);
    attachmentNew_->setDesc(duration);
    upload(path, kVoiceType);
}

void ZoneTopicReplies::sendPicture(const std::string& path) {
    attachmentNew_ = std::make_shared<KibAttachment>();
    attachmentNew_->setAttachmentType("image");
    // The local path is kept so that uploadDone can read the picture again for the cache.
    attachmentNew_->setAttachmentPath(path);
    if (auto image = platform::Image::imageWithContentsOfFile(path))
        attachmentNew_->setDesc(pictureDesc(image->size().width, image->size().height));
    platform::StatusOverlay::showWithStatus(
        platform::Bundle::main().localizedStringForKey("PleaseWait", "PleaseWait"));
    upload(path, kPictureType);
}

// Returns the creator's name when it differs from the one last addressed, and nothing on a repeat,
// so the caller adds it once. A missing creator or name counts as the empty name.
std::optional<std::string> ZoneTopicReplies::addressTo(const KibReview& review) {
    const auto name = review.creator() ? topicRepliesTextOf(review.creator()->name()) : "";
    if (name == currentReplyName_) return std::nullopt;
    currentReplyName_ = name;
    return name;
}

// Half of each side, cut to a whole number: 641 by 480 gives "320_240". pictureCacheKeys reads
// this form back.
std::string ZoneTopicReplies::pictureDesc(double width, double height) {
    return std::to_string(static_cast<int>(width / 2)) + "_" +
           std::to_string(static_cast<int>(height / 2));
}

std::vector<std::string> ZoneTopicReplies::pictureCacheKeys(const std::string& fileId,
                                                            const nlohmann::json& desc) {
    const auto text = topicRepliesTextOf(desc);
    const auto split = text.find('_');
    // Exactly one underscore is accepted: "320" and "1_2_3" both give no keys.
    if (split == std::string::npos || text.find('_', split + 1) != std::string::npos) return {};
    const auto width = positive(text.substr(0, split));
    const auto height = positive(text.substr(split + 1));
    // A part that is no positive number would make the box's ratio infinite or undefined.
    if (!width || !height) return {};
    // The longer side becomes kThumbnailSide. "320_240" has ratio 0.75, so the box is full width
    // and three quarters high; "240_320" has ratio 1.33, so it is full height and three quarters
    // wide.
    const double ratio = *height / *width;
    const double boxWidth = ratio > 1 ? kThumbnailSide / ratio : kThumbnailSide;
    const double boxHeight = ratio > 1 ? kThumbnailSide : kThumbnailSide * ratio;
    return {fileId + Utility::resolutionWithWidth(boxWidth, boxHeight), fileId};
}

// Compares post ids, not pointers, because a refreshed list may hold a different object for the
// same review. Null entries are skipped and the first match wins.
std::optional<std::size_t> ZoneTopicReplies::positionOf(const Reviews& reviews,
                                                        const ZoneReview& review) {
    const auto id = topicRepliesTextOf(review.postId());
    for (std::size_t i = 0; i < reviews.size(); ++i)
        if (reviews[i] && topicRepliesTextOf(reviews[i]->postId()) == id) return i;
    return std::nullopt;
}

std::shared_ptr<KibReview> ZoneTopicReplies::newReview() const {
    std::shared_ptr<KibReview> review;
    if (host_.service == Service::classBoard) {
        review = std::make_shared<KibReview>();
    } else {
        // send() casts the review to ZoneReview for this service, so a plain KibReview would reach
        // the engine as null.
        review = std::make_shared<ZoneReview>();
    }
    auto topic = host_.topic();
    review->setTopicId(topic ? topic->topicId() : nlohmann::json());
    // The clock value is multiplied by 1000 and cut to a whole number: 12.3456 becomes 12345.
    review->setCreatedTime(static_cast<long long>(platform::RunLoop::main().now() * 1000));
    auto creator = std::make_shared<KibUser>();
    creator->setUserId(UserDefault::sharedUser()->userId().value_or(""));
    review->setCreator(creator);
    return review;
}

void ZoneTopicReplies::upload(const std::string& path, const char* type) {
    std::weak_ptr<bool> alive = alive_;
    uploadResourceRequest_ = KibHTTPEngine::sharedEngine()->uploadFileWithPath(
        path, std::string(type),
        [this, alive](const std::shared_ptr<KibUploadResult>& result) {
            if (!alive.expired()) uploadDone(result);
        },
        [alive](const OrvRequestError& error) {
            if (!alive.expired()) showError(error);
        });
}

void ZoneTopicReplies::uploadDone(const std::shared_ptr<KibUploadResult>& result) {
    // Without a result or a pending attachment there is nothing to send, and the upload ends here.
    if (!result || !attachmentNew_) return;
    const auto fileId = topicRepliesTextOf(result->file_id());
    if (topicRepliesTextOf(attachmentNew_->attachmentType()) == "image") {
        // Stores the local picture under its thumbnail and full keys, so a lookup by this file id
        // can find it without a download. The file is not read when the description yields no
        // keys.
        const auto keys = pictureCacheKeys(fileId, attachmentNew_->desc());
        auto image = keys.empty() ? nullptr
                                  : platform::Image::imageWithContentsOfFile(
                                        topicRepliesTextOf(attachmentNew_->attachmentPath()));
        for (const auto& key : keys)
            if (image) platform::ImageCache::sharedImageCache().storeImage(image, key, true);
    }
    // From here the attachment names the server's copy. This must precede send(), as other devices
    // cannot open a local path.
    attachmentNew_->setAttachmentUrl(result->download_url());
    attachmentNew_->setResourceId(result->file_id());
    auto review = newReview();
    review->setHasAttachment(true);
    review->setAttachment(attachmentNew_);
    if (host_.uploaded) host_.uploaded();
    send(review);
}

void ZoneTopicReplies::send(const std::shared_ptr<KibReview>& review, std::function<void()> done) {
    auto topic = host_.topic();
    // Leaving before replying_ is set keeps a missing topic from blocking later text replies.
    if (!topic) return;
    std::weak_ptr<bool> alive = alive_;
    // Set before the request is made, so that a callback running at once can still clear it.
    replying_ = true;
    auto sent = [this, alive, done](const std::optional<std::string>&) {
        if (alive.expired()) return;
        // Cleared before the callbacks, so that either may start another reply. The caller's own
        // `done` runs ahead of the host's `sent`.
        replying_ = false;
        platform::StatusOverlay::showSuccessWithStatus(kSentText, kSentDuration);
        if (done) done();
        if (host_.sent) host_.sent();
    };
    auto failed = [this, alive](const OrvRequestError& error) {
        if (alive.expired()) return;
        replying_ = false;
        showError(error);
    };
    const auto topicId = platform::Json::text(topic->topicId());
    if (host_.service == Service::classBoard) {
        createReviewRequest_ =
            KibHTTPEngine::sharedEngine()->createReview(review, topicId, sent, failed);
        return;
    }
    // A topic that is not a ZoneTopic has no trainingId to give, so the engine gets no circle id.
    auto zoneTopic = std::dynamic_pointer_cast<ZoneTopic>(topic);
    createReviewRequest_ = ZoneHTTPEngine::sharedEngine()->createReview(
        std::dynamic_pointer_cast<ZoneReview>(review), topicId,
        zoneTopic ? platform::Json::text(zoneTopic->trainingId()) : std::nullopt, sent, failed);
}

// Both callbacks hold `keep`, and the success one uses a raw this without checking alive_. The
// caller must therefore pass an object whose life keeps this one alive until the answer.
void ZoneTopicReplies::deleteReview(const std::shared_ptr<ZoneReview>& review,
                                    std::shared_ptr<void> keep) {
    auto topic = host_.topic();
    if (!review || !topic || !host_.reviews) return;
    deleteReviewRequest_ = ZoneHTTPEngine::sharedEngine()->deleteReview(
        platform::Json::text(topic->topicId()), platform::Json::text(review->postId()),
        [this, keep, topic, review](const ZoneHTTPEngine::Payload&) {
            (void)keep;
            platform::StatusOverlay::showSuccessWithStatus(kDeletedText);
            auto& reviews = host_.reviews();
            // The row is looked up only now, as the list may have changed while the server was
            // answering.
            const auto position = positionOf(reviews, *review);
            // The list was refreshed without it: no other row goes in its place.
            if (!position) return;
            reviews.erase(reviews.begin() + static_cast<long>(*position));
            // The count is lowered on the topic captured at the start, even if host_.topic() gives
            // another by now.
            topic->setReviewCount(platform::Json::integer(topic->reviewCount()).value_or(0) - 1);
            // The host gets the row the review had before it was erased; that row may now hold the
            // next review.
            if (host_.removed) host_.removed(*position);
        },
        [keep](const OrvRequestError& error) {
            (void)keep;
            showError(error);
        });
}
