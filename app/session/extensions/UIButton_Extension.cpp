/*
 * Sets a button's look for one control state and can hide its content while the button itself
 * stays; a colour goes through imageWithColor because it is set as a background image.
 */
#include "app/session/extensions/UIButton_Extension.h"

void UIButton_Extension::setTitle(platform::Button& button, std::optional<std::string> title,
                                  std::shared_ptr<const platform::Image> image,
                                  platform::ControlState state) {
    // Title and image are both passed on as given: an absent title or a null image is not skipped.
    button.setTitle(std::move(title), state);
    button.setImage(std::move(image), state);
}

void UIButton_Extension::setBackgroundColor(platform::Button& button, platform::Color color,
                                            platform::ControlState state) {
    button.setBackgroundImage(imageWithColor(color), state);
}

void UIButton_Extension::setHiddenWithBackgroundColor(platform::Button& button, bool hidden) {
    button.imageView()->setHidden(hidden);
    button.titleLabel()->setHidden(hidden);
}

std::shared_ptr<const platform::Image> UIButton_Extension::imageWithColor(platform::Color color) {
    return platform::Image::solid(color, {1, 1}, 1);
}
