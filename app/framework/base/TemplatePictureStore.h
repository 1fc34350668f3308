#pragma once

#include <functional>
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
    using Saved = std::function<void(const std::optional<std::string>& path)>;

    // The full path of the written file; nothing when there is no picture, no signed-in user,
    // or the file could not be written.
    static std::optional<std::string> save(const std::shared_ptr<const platform::Image>& image,
                                           double quality, const std::string& suffix = "");
    // The same, the folder and the name taken now, the turning, encoding and writing on a
    // background queue; `saved` hears the outcome on the main thread.
    static void saveInBackground(std::shared_ptr<const platform::Image> image, double quality,
                                 const std::string& suffix, Saved saved);
    // The name a picture saved now gets: the time text, the suffix, ".jpg".
    static std::string fileNameNow(const std::string& suffix);

  private:
    // The file written, or why not.
    struct Outcome {
        std::optional<std::string> path;
        std::string error;
    };
    static Outcome write(const std::shared_ptr<const platform::Image>& image, double quality,
                         const std::optional<std::string>& folder, const std::string& name);
    static std::optional<std::string> reported(Outcome outcome);
    static std::optional<std::string> imageFolder();
};
