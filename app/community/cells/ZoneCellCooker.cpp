/*
 * Turns a topic's attachments into what its row shows and adds up row heights without building a
 * cell. cookTopic writes into the attachments, while the height methods only read the models. The
 * heights are sums of measured text and fixed amounts, so a change to a cell's layout has to be
 * repeated here. cookTopic replaces each file's size with display text, so a second run would take
 * that text for a byte count.
 */
#include "app/community/cells/ZoneCellCooker.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/community/model/ZoneReview.h"
#include "app/community/model/ZoneTopic.h"
#include "app/composer/model/KibAttachment.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/files/KibFileManager.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TextReading.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// Height of each attachment that is not a picture; kPictureRow is the height of each started row
// of up to kPerRow pictures.
constexpr double kOtherRow = 55;
constexpr double kPictureRow = 100;
constexpr std::size_t kPerRow = 3;

std::string cellCookerTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

std::shared_ptr<ZoneCellCooker> ZoneCellCooker::sharedInstence() {
    static std::shared_ptr<ZoneCellCooker> instance;
    // The static initialiser registers the reset once, however often this is called. After a reset
    // the next call makes a new instance, and holders of the old one keep it alive.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("ZoneCellCooker", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) instance = std::make_shared<ZoneCellCooker>();
    return instance;
}

std::string ZoneCellCooker::formatFileSize(const nlohmann::json& size) {
    float bytes = 0;
    if (size.is_number()) {
        bytes = size.get<float>();
    } else if (size.is_string()) {
        bytes = static_cast<float>(platform::TextReading::doubleValue(size.get<std::string>()));
    }
    // Even the largest float divided by 1048576 has 33 digits before the point, so 64 characters
    // are enough.
    char text[64];
    if (bytes > 0 && bytes < 1024) {
        std::snprintf(text, sizeof text, "%.2f B", bytes);
    } else if (bytes >= 1024 && bytes < 1048576) {
        // 1536 gives "1.50 K". There is no unit above M, so 1073741824 gives "1024.00 M".
        std::snprintf(text, sizeof text, "%.2f K", bytes / 1024);
    } else if (bytes >= 1048576 && std::isfinite(bytes)) {
        std::snprintf(text, sizeof text, "%.2f M", bytes / 1048576);
    } else {
        // Zero, negative and infinite sizes end here, and so does NaN, which fails every
        // comparison above.
        return "0.00 B";
    }
    return text;
}

std::string ZoneCellCooker::partOfContent(std::string_view content, bool showPart) {
    std::string spare;
    // The chosen view is copied into a string while spare is still alive.
    return std::string(showPart ? platform::Utf16::shortened(content, kPartLength, spare)
                                : content);
}

platform::Size ZoneCellCooker::thumbnailSize(double ratio, bool alone) {
    const double box = kThumbnailBox;
    // The ratio is height by width. At ratio 2 a lone picture becomes 75 x 150, and one among
    // others 150 x 300; at 0.5 they become 150 x 75 and 300 x 150.
    if (alone)
        return ratio > 1 ? platform::Size{box / ratio, box} : platform::Size{box, box * ratio};
    return ratio > 1 ? platform::Size{box, box * ratio} : platform::Size{box / ratio, box};
}

void ZoneCellCooker::cookPicture(KibAttachment& picture, bool alone) {
    const auto size = thumbnailSize(picture.imageRatio(), alone);
    const auto address = KibHTTPEngine::sharedEngine()->imageUrlWithResourceId(
        cellCookerTextOf(picture.resourceId()),
        Utility::resolutionWithWidth(size.width, size.height));
    // Without an address the path becomes a JSON null, not an empty string.
    picture.setAttachmentPath(address ? nlohmann::json(*address) : nlohmann::json());
}

void ZoneCellCooker::cookTopic(ZoneTopic& topic) {
    if (!topic.attachments()) return;
    // Pictures are gathered first because only the full count tells whether one stands alone.
    // Files do not count: one picture beside two files is still alone.
    std::vector<KibAttachment*> pictures;
    for (const auto& attachment : *topic.attachments()) {
        if (!attachment) continue;
        if (attachment->isPicture()) {
            pictures.push_back(attachment.get());
            continue;
        }
        const auto path = KibFileManager::sharedInstence()->pathForFile(*attachment);
        attachment->setAttachmentPath(path ? nlohmann::json(*path) : nlohmann::json());
        attachment->setFileSize(formatFileSize(attachment->fileSize()));
    }
    for (auto* picture : pictures) cookPicture(*picture, pictures.size() == 1);
}

double ZoneCellCooker::titleWidth() {
    return platform::Screen::mainScreen().bounds().width() - 20;
}

double ZoneCellCooker::titleHeight(const nlohmann::json& title) {
    std::string spare;
    const auto text = platform::Json::textIn(title, spare);
    if (text.empty()) return 0;
    return platform::TextMeasurer::sizeOfText(
               text, platform::Font::systemFontOfSize(kTitleFontSize), {titleWidth(), 0})
        .height;
}

double ZoneCellCooker::heightForTopic(const ZoneTopic& topic, bool showPart) {
    const double t = titleHeight(topic.topicTitle());
    std::string spare;
    platform::Utf16::CutRoom<kPartLength> room;
    const auto content = platform::Json::textIn(topic.content(), spare);
    const auto text = showPart ? platform::Utf16::shortened(content, room) : content;
    // Rounding to float first drops tiny excesses: 30.00000001 stays 30, where a plain ceil would
    // give 31.
    const double c = std::ceil(static_cast<float>(
        JixTextImageGenerator::shared().heightForContent(text, kTextFontSize, kTextWidth)));
    // With a title of 17 and text of 30 this is 137. Four pictures and one file add 200, 55 and
    // 10, and the last 37 makes 439.
    double height = t + 5 + 70 + (c + 5) + 10;
    std::size_t pictures = 0;
    std::size_t all = 0;
    if (topic.attachments()) {
        for (const auto& attachment : *topic.attachments()) {
            if (!attachment) continue;
            ++all;
            if (attachment->isPicture()) {
                ++pictures;
            } else {
                height += kOtherRow;
            }
        }
    }
    // The integer division rounds up: 3 pictures take one row, 4 take two.
    height += kPictureRow * static_cast<double>((pictures + kPerRow - 1) / kPerRow);
    if (all > 0) height += 10;
    return height + 37;
}

double ZoneCellCooker::heightForReview(const ZoneReview& review) {
    std::string spare;
    const double r = JixTextImageGenerator::shared().heightForContent(
        platform::Json::textIn(review.content(), spare), 15, 250);
    // The fixed parts come to 74, so text of 20 with a picture gives 194. Unlike a topic's text,
    // the review's is measured uncut.
    double height = r + 40;
    if (const auto& attachment = review.attachment())
        height += attachment->isPicture() ? kPictureRow : kOtherRow;
    return height + 10 + 10 + 14;
}
