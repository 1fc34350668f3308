/*
 * Restacks a button's image and title by moving the two existing views.
 */
#include "app/framework/controls/ImageOverTitle.h"

void ImageOverTitle::place(platform::Button& button, double lift, double gap) {
    const platform::Size size = button.bounds().size;
    auto& image = *button.imageView();
    image.setCenter({size.width * 0.5, size.height * 0.5 - lift});
    auto& title = *button.titleLabel();
    // Needs the image in its final place, since the title's top is measured from the image's lower
    // edge.
    title.setFrame({0, image.frame().maxY() + gap, size.width, title.frame().height()});
    title.setTextAlignment(platform::TextAlignment::Center);
}
