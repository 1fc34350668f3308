/*
 * Runs the button's own layout first, then puts image and title in place over it.
 */
#include "app/framework/controls/WyxRevHomeCenterBtn.h"

#include "app/framework/controls/ImageOverTitle.h"

void WyxRevHomeCenterBtn::layoutSubviews() {
    Button::layoutSubviews();
    ImageOverTitle::place(*this, 10, 10);
}
