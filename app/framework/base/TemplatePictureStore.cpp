#include "app/framework/base/TemplatePictureStore.h"

#include "app/session/files/KibFileManager.h"
#include "app/session/helpers/FixOrientationImage.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageRepresentation.h"

std::string TemplatePictureStore::fileNameNow(const std::string& suffix) {
    const platform::DateFormatter formatter(kNameFormat);
    return formatter.stringFromDate(platform::RunLoop::main().now()) + suffix + ".jpg";
}

std::optional<std::string> TemplatePictureStore::save(
    const std::shared_ptr<const platform::Image>& image, double quality,
    const std::string& suffix) {
    const auto upright = FixOrientationImage::fixOrientationImage(image);
    const auto bytes = platform::ImageJPEGRepresentation(upright.image, quality);
    if (!bytes) {
        KIB_LOG_ERROR("picked picture not saved: " +
                      (upright.error.empty() ? std::string("no picture") : upright.error));
        return std::nullopt;
    }
    auto files = KibFileManager::sharedInstence();
    const auto folder = files ? files->imagePath() : std::nullopt;
    if (!folder || !platform::FileManager::createDirectory(*folder)) {
        KIB_LOG_ERROR("picked picture not saved: no image folder");
        return std::nullopt;
    }
    const std::string path = *folder + "/" + fileNameNow(suffix);
    if (!platform::FileManager::writeFile(path, *bytes)) {
        KIB_LOG_ERROR("picked picture not saved: " + path + " could not be written");
        return std::nullopt;
    }
    return path;
}
