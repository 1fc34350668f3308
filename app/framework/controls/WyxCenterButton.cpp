/*
 * Repositions image and title after the base layout, passing 8 to the placement when titled,
 * otherwise 0.
 */
#include "app/framework/controls/WyxCenterButton.h"

#include "app/framework/controls/ImageOverTitle.h"

void WyxCenterButton::layoutSubviews() {
    Button::layoutSubviews();
    const bool titled = !currentTitle().empty();
    ImageOverTitle::place(*this, titled ? 8 : 0, 2);
}
