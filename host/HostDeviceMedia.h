#pragma once

#include <cstddef>
#include <string>

namespace host {

// The phone's photo album and camera as kib starts the app: the album seeded from picture
// files, the camera as the command line says.
class HostDeviceMedia {
  public:
    // Every picture file of the folder, by name, into the saved-photos album; files that are no
    // pictures are left out. How many went in.
    static std::size_t seedPhotos(const std::string& folder);
    // "denied": the person refused the camera; "none": the device has none; empty: a present,
    // allowed camera. False for anything else.
    static bool setCamera(const std::string& camera);
};

}  // namespace host
