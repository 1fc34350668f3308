#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}

// Where the base page puts a picked picture: turned upright and capped at 960 pixels, as JPEG,
// into the signed-in user's image folder, named by the local time ("MMddHHmmss") and the suffix.
class TemplatePictureStore {
  public:
    static constexpr const char* kNameFormat = "MMddHHmmss";

    // The full path of the written file; nothing when there is no picture, no signed-in user,
    // or the file could not be written.
    static std::optional<std::string> save(const std::shared_ptr<const platform::Image>& image,
                                           double quality, const std::string& suffix = "");
    // The name a picture saved now gets: the time text, the suffix, ".jpg".
    static std::string fileNameNow(const std::string& suffix);
};
