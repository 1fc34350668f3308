#include "app/community/board/CellCooker.h"

#include <vector>

#include "app/community/model/KibReview.h"
#include "app/community/model/KibTopic.h"
#include "app/composer/attachments/KibAttachmentsView.h"
#include "app/composer/model/KibAttachment.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/files/KibFileManager.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"

namespace {

constexpr std::size_t kPerRow = 3;

std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

void pointAt(KibAttachment& picture, double width, double height) {
    const auto address = KibHTTPEngine::sharedEngine()->imageUrlWithResourceId(
        textOf(picture.resourceId()), Utility::resolutionWithWidth(width, height));
    picture.setAttachmentPath(address ? nlohmann::json(*address) : nlohmann::json());
}

double textHeight(std::string_view text, double width) {
    return JixTextImageGenerator::shared().heightForContent(text, CellCooker::kFontSize, width);
}

// The attachments' objects are asked for before the text is measured, so that they are at
// hand when their kinds are read after it.
void startReading(const std::optional<std::vector<std::shared_ptr<KibAttachment>>>& attachments) {
    if (!attachments) return;
    for (const auto& attachment : *attachments) __builtin_prefetch(attachment.get());
}

}  // namespace

std::string CellCooker::partOfContent(std::string_view content, bool showPart) {
    std::string spare;
    return std::string(showPart ? platform::Utf16::shortened(content, kPartLength, spare)
                                : content);
}

platform::Size CellCooker::thumbnailBox(const KibAttachment& picture) {
    // The ratio is the desc's, computed as the cells draw it; a malformed desc reads 0.75.
    return KibAttachmentsView::singlePictureBox(
        static_cast<double>(static_cast<float>(picture.imageRatio())));
}

void CellCooker::cookTopic(KibTopic& topic) {
    if (!topic.attachments()) return;
    std::vector<KibAttachment*> pictures;
    for (const auto& attachment : *topic.attachments()) {
        if (!attachment) continue;
        if (attachment->isPicture()) {
            pictures.push_back(attachment.get());
            continue;
        }
        if (auto path = KibFileManager::sharedInstence()->pathForFile(*attachment))
            attachment->setAttachmentPath(*path);
    }
    if (pictures.size() == 1) {
        const auto box = thumbnailBox(*pictures.front());
        pointAt(*pictures.front(), box.width, box.height);
        return;
    }
    for (auto* picture : pictures) pointAt(*picture, kSquare, kSquare);
}

double CellCooker::heightForTopic(const KibTopic& topic, bool showPart) {
    std::string spare;
    const auto content = platform::Json::textIn(topic.content(), spare);
    startReading(topic.attachments());
    platform::Utf16::CutRoom<kPartLength> room;
    const double t =
        textHeight(showPart ? platform::Utf16::shortened(content, room) : content, kTopicTextWidth);
    double height = t + (t > 0 ? 10 : 0) + 70;
    const KibAttachment* firstPicture = nullptr;
    std::size_t pictures = 0;
    std::size_t all = 0;
    if (topic.attachments()) {
        for (const auto& attachment : *topic.attachments()) {
            if (!attachment) continue;
            ++all;
            if (attachment->isPicture()) {
                if (pictures++ == 0) firstPicture = attachment.get();
            } else {
                height += kOtherRow;
            }
        }
    }
    if (pictures == 1) {
        height += thumbnailBox(*firstPicture).height;
    } else {
        height += kSquare * static_cast<double>((pictures + kPerRow - 1) / kPerRow);
    }
    if (all > 0) height += 10;
    return height + 37;
}

double CellCooker::heightForReview(const KibReview& review) {
    std::string spare;
    const auto& attachment = review.attachment();
    if (attachment) __builtin_prefetch(attachment.get());
    double height =
        textHeight(platform::Json::textIn(review.content(), spare), kReviewTextWidth) + 35;
    if (attachment)
        height += attachment->isPicture() ? thumbnailBox(*attachment).height : kOtherRow;
    return height + 10;
}
