#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/ui/WebImageManager.h"

namespace platform {

// What the image-view and button loads share: one load per slot of a view; a new load in the
// slot cancels the one before it, so only the latest address ever reaches the view. The
// placeholder shows at once; a picture that arrives replaces it, a failure leaves it.
class WebImageViewLoader {
  public:
    using Show = std::function<void(View& view, std::shared_ptr<const Image> image)>;

    static void load(View& view, const std::string& slot, Show show, const std::string& url,
                     std::shared_ptr<const Image> placeholder, WebImageOptions options,
                     WebImageManager::Completion completion);
    static void cancel(View& view, const std::string& slot);
    // The address of the slot's latest load; empty when none.
    static std::string url(const View& view, const std::string& slot);
    // The picture the slot's latest load delivered, while something still holds it.
    static std::shared_ptr<const Image> deliveredImage(const View& view, const std::string& slot);
};

}  // namespace platform
