/*
 * Offers the photo library through calls that return at once and answer later on the main run
 * loop. Listing groups reads the library on the low-priority background queue and then delivers
 * there; looking up an asset and saving a picture are posted to the main loop whole. Each path
 * checks authorization when its work runs, not when the call is made, and turns a refusal into an
 * error text.
 */
#include "platform/media/AssetsLibrary.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/media/Asset.h"
#include "platform/media/PhotoLibrary.h"
#include "platform/ui/ImageFile.h"

namespace platform {

namespace {

// An undecided status counts as allowed, so only the remaining ones lead to the denied error.
bool allowed(AuthorizationStatus status) {
    return status == AuthorizationStatus::Authorized ||
           status == AuthorizationStatus::NotDetermined;
}

const char* kDenied = "User denied access";

}  // namespace

AuthorizationStatus AssetsLibrary::authorizationStatus() {
    return PhotoLibrary::shared().authorizationStatus();
}

void AssetsLibrary::enumerateGroupsWithTypes(AssetsGroupType types, GroupBlock block,
                                             FailureBlock failure) {
    // Carries the outcome from the worker to the main loop: either an error or the matching
    // groups.
    struct Reading {
        std::vector<std::shared_ptr<AssetsGroup>> groups;
        std::optional<std::string> error;
    };
    // The worker's copy of the pointer keeps the library alive until the reading is done.
    std::shared_ptr<PhotoLibrary> library = PhotoLibrary::sharedPointer();
    WorkQueue::global(WorkQueue::Priority::Low)
        .asyncThenMain(
            [library, types] {
                Reading r;
                if (!allowed(library->authorizationStatus())) {
                    r.error = kDenied;
                } else if (auto error = library->enumerationError()) {
                    r.error = error;
                } else {
                    for (const auto& g : library->groups()) {
                        // types is a bit mask: Album | Event is 6, so an Event group (4) passes
                        // and a Library group (1) does not.
                        if (g->type() & types) r.groups.push_back(g);
                    }
                }
                return r;
            },
            [block = std::move(block), failure = std::move(failure)](Reading r) {
                // An error goes to failure alone; block is then not called, not even with the
                // closing null.
                if (r.error) {
                    if (failure) failure(*r.error);
                    return;
                }
                if (!block) return;
                bool stop = false;
                for (const auto& g : r.groups) {
                    block(g, stop);
                    // Stopping also skips the closing null call, so a null group tells the caller
                    // that the list was walked to its end. With no matching group that null is the
                    // only call.
                    if (stop) return;
                }
                block(nullptr, stop);
            });
}

void AssetsLibrary::assetForURL(const std::string& url, AssetBlock result, FailureBlock failure) {
    // Posted even when the caller is already on the main thread, so the answer does not come from
    // inside this call. The URL and both callbacks are captured because the caller's own may be
    // gone by then.
    RunLoop::main().post([url, result = std::move(result), failure = std::move(failure)] {
        auto& library = PhotoLibrary::shared();
        if (!allowed(library.authorizationStatus())) {
            if (failure) failure(kDenied);
            return;
        }
        if (result) result(library.assetForURL(url));
    });
}

void AssetsLibrary::writeImageToSavedPhotosAlbum(std::shared_ptr<const Image> image,
                                                 const nlohmann::json& metadata,
                                                 WriteCompletion completion) {
    RunLoop::main().post([image = std::move(image), metadata, completion = std::move(completion)] {
        auto& library = PhotoLibrary::shared();
        std::optional<std::string> error;
        std::string url;
        if (!allowed(library.authorizationStatus())) {
            error = kDenied;
        } else if (auto asset = library.addPhoto(library.savedPhotos(), image, metadata)) {
            url = asset->url();
            // Posted before the completion is called, and only after a photo was added.
            NotificationCenter::defaultCenter().post(ALAssetsLibraryChangedNotification);
        } else {
            error = "no picture to save";
        }
        // On failure the URL is empty and error is set; on success it is the other way round for
        // error.
        if (completion) completion(url, error);
    });
}

void AssetsLibrary::writeImageDataToSavedPhotosAlbum(const std::string& bytes,
                                                     const nlohmann::json& metadata,
                                                     WriteCompletion completion) {
    // The bytes are decoded here, on the calling thread; only the saving waits for the main loop.
    writeImageToSavedPhotosAlbum(ImageFile::imageWithData(bytes, "IMG.JPG"), metadata,
                                 std::move(completion));
}

}  // namespace platform
