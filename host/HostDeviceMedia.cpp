/*
 * Sets up the photo album and the camera through process-wide platform objects. Each call adds to
 * or changes their state, so seeding the same folder twice offers its files to the album twice.
 */
#include "host/HostDeviceMedia.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/media/CaptureDevice.h"
#include "platform/media/PhotoLibrary.h"

namespace host {

std::size_t HostDeviceMedia::seedPhotos(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    // With the error code, a missing or unreadable folder ends the loop where the iterator would
    // otherwise throw; nothing is then added.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives the album the same order on each run.
    std::sort(files.begin(), files.end());
    auto& library = platform::PhotoLibrary::shared();
    std::size_t added = 0;
    for (const auto& file : files) {
        if (library.addPhotoFromFile(library.savedPhotos(), file.string())) ++added;
    }
    return added;
}

bool HostDeviceMedia::setCamera(const std::string& camera) {
    using platform::CaptureDevice;
    if (camera == "denied") {
        CaptureDevice::setAuthorizationStatus(platform::AuthorizationStatus::Denied);
        return true;
    }
    if (camera == "none") {
        CaptureDevice::setCameraAvailable(false);
        return true;
    }
    return camera.empty();
}

}  // namespace host
