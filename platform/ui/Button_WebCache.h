#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/WebImageManager.h"

namespace platform {

// Pictures by address as a button's image or background image for a state, through the shared
// image loader; each state's load stands alone.
class Button_WebCache {
  public:
    static void setImageWithURL(Button& button, const std::string& url, ControlState state,
                                std::shared_ptr<const Image> placeholder = nullptr,
                                WebImageOptions options = 0,
                                WebImageManager::Completion completed = nullptr);
    static void setBackgroundImageWithURL(Button& button, const std::string& url,
                                          ControlState state,
                                          std::shared_ptr<const Image> placeholder = nullptr,
                                          WebImageOptions options = 0,
                                          WebImageManager::Completion completed = nullptr);
    static void cancelImageLoadForState(Button& button, ControlState state);
    static void cancelBackgroundImageLoadForState(Button& button, ControlState state);
    static std::string imageURLForState(const Button& button, ControlState state);
    // The picture the state's latest image load delivered; null before it arrives.
    static std::shared_ptr<const Image> loadedImageForState(const Button& button,
                                                            ControlState state);
};

}  // namespace platform
