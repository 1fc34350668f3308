/*
 * Turns a picture upright, encodes it as JPEG and writes it into the image folder, either at once
 * in the caller's thread or on a background queue. Both ways meet in write, which gets the folder
 * and the name as arguments and so reads neither the session nor the clock. Its outcome then goes
 * through reported, which logs a failure and leaves the caller a path or nothing.
 */
#include "app/framework/base/TemplatePictureStore.h"

#include "app/session/files/KibFileManager.h"
#include "app/session/helpers/FixOrientationImage.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/ImageRepresentation.h"

// At 09:07:02 on 5 March the suffix "1" gives "03050907021.jpg". The time goes no finer than the
// second, so it is the suffix that tells apart pictures saved within the same one.
std::string TemplatePictureStore::fileNameNow(const std::string& suffix) {
    const platform::DateFormatter formatter(kNameFormat);
    return formatter.stringFromDate(platform::RunLoop::main().now()) + suffix + ".jpg";
}

std::optional<std::string> TemplatePictureStore::save(
    const std::shared_ptr<const platform::Image>& image, double quality,
    const std::string& suffix) {
    return reported(write(image, quality, imageFolder(), fileNameNow(suffix)));
}

void TemplatePictureStore::saveInBackground(std::shared_ptr<const platform::Image> image,
                                            double quality, const std::string& suffix,
                                            Saved saved) {
    // The user's folders and the clock belong to the main thread; the pixels do not.
    platform::WorkQueue::global().asyncThenMain(
        [image = std::move(image), quality, folder = imageFolder(), name = fileNameNow(suffix)] {
            return write(image, quality, folder, name);
        },
        [saved = std::move(saved)](Outcome outcome) {
            const auto path = reported(std::move(outcome));
            if (saved) saved(path);
        });
}

std::optional<std::string> TemplatePictureStore::imageFolder() {
    auto files = KibFileManager::sharedInstence();
    return files ? files->imagePath() : std::nullopt;
}

TemplatePictureStore::Outcome TemplatePictureStore::write(
    const std::shared_ptr<const platform::Image>& image, double quality,
    const std::optional<std::string>& folder, const std::string& name) {
    const auto upright = FixOrientationImage::fixOrientationImage(image);
    const auto bytes = platform::ImageJPEGRepresentation(upright.image, quality);
    // The turning error, when there is one, says more than the missing bytes do.
    if (!bytes) return {std::nullopt, upright.error.empty() ? "no picture" : upright.error};
    // The picture is checked before the folder is made, so a missing picture leaves no new folder
    // behind.
    if (!folder || !platform::FileManager::createDirectory(*folder))
        return {std::nullopt, "no image folder"};
    const std::string path = *folder + "/" + name;
    if (!platform::FileManager::writeFile(path, *bytes))
        return {std::nullopt, path + " could not be written"};
    return {path, {}};
}

std::optional<std::string> TemplatePictureStore::reported(Outcome outcome) {
    if (!outcome.path) KIB_LOG_ERROR("picked picture not saved: " + outcome.error);
    return std::move(outcome.path);
}
