/*
 * Connects a button's per-state images to the shared image loader. Each load is filed on the
 * button under a slot name made from the kind of picture and the state, and a small setter puts
 * the delivered picture into that same state. Cancelling and querying build the same name again,
 * so they reach the load that the matching setter started.
 */
#include "platform/ui/Button_WebCache.h"

#include "platform/ui/WebImageViewLoader.h"

namespace platform {

namespace {

// Image and background use different prefixes, so both can load for one state without replacing
// each other. State value 0 gives "button.image.0".
std::string imageSlot(ControlState state) {
    return "button.image." + std::to_string(state);
}

std::string backgroundSlot(ControlState state) {
    return "button.background." + std::to_string(state);
}

}  // namespace

void Button_WebCache::setImageWithURL(Button& button, const std::string& url, ControlState state,
                                      std::shared_ptr<const Image> placeholder,
                                      WebImageOptions options,
                                      WebImageManager::Completion completed) {
    WebImageViewLoader::load(
        button, imageSlot(state),
        [state](View& v, std::shared_ptr<const Image> image) {
            static_cast<Button&>(v).setImage(std::move(image), state);
        },
        url, std::move(placeholder), options, std::move(completed));
}

void Button_WebCache::setBackgroundImageWithURL(Button& button, const std::string& url,
                                                ControlState state,
                                                std::shared_ptr<const Image> placeholder,
                                                WebImageOptions options,
                                                WebImageManager::Completion completed) {
    WebImageViewLoader::load(
        button, backgroundSlot(state),
        [state](View& v, std::shared_ptr<const Image> image) {
            static_cast<Button&>(v).setBackgroundImage(std::move(image), state);
        },
        url, std::move(placeholder), options, std::move(completed));
}

void Button_WebCache::cancelImageLoadForState(Button& button, ControlState state) {
    WebImageViewLoader::cancel(button, imageSlot(state));
}

void Button_WebCache::cancelBackgroundImageLoadForState(Button& button, ControlState state) {
    WebImageViewLoader::cancel(button, backgroundSlot(state));
}

std::string Button_WebCache::imageURLForState(const Button& button, ControlState state) {
    return WebImageViewLoader::url(button, imageSlot(state));
}

// Asks the loader for what it delivered rather than the button for what it shows, so an image set
// directly with setImage does not count.
std::shared_ptr<const Image> Button_WebCache::loadedImageForState(const Button& button,
                                                                  ControlState state) {
    return WebImageViewLoader::deliveredImage(button, imageSlot(state));
}

}  // namespace platform
