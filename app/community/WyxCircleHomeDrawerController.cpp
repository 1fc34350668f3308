/*
 * Sets up a drawer container with a back, a filter and a search button in its navigation bar and
 * reacts to their taps. The filter button works on the right drawer, depending on which side is
 * open. The search button's selected flag is the search state: it decides the button's look, and a
 * tap passes the new state on to the centre controller if that can search.
 */
#include "app/community/WyxCircleHomeDrawerController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

using platform::Button;
using platform::EdgeInsets;
using platform::Image;

namespace {

std::shared_ptr<Button> barButton() {
    const double side = WyxCircleHomeDrawerController::kBarButtonSide;
    auto button = Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame(platform::Rect(0, 0, side, side));
    return button;
}

double systemVersion() {
    return platform::Device::currentDevice().systemVersionNumber();
}

}  // namespace

// The buttons are made in the initializer list because initNavigationBar, called last, already
// configures them.
WyxCircleHomeDrawerController::WyxCircleHomeDrawerController()
    : backButton_(barButton()), filterButton_(barButton()), searchButton_(barButton()) {
    namespace open = platform::open_drawer_gesture_mode;
    namespace close = platform::close_drawer_gesture_mode;
    setMaximumLeftDrawerWidth(kLeftDrawerWidth);
    setMaximumRightDrawerWidth(kRightDrawerWidth);
    setOpenDrawerGestureModeMask(open::PanningNavigationBar | open::PanningCenterView |
                                 open::BezelPanningCenterView);
    // Taps appear only in this mask, so a tap can close a drawer but not open one; opening by
    // gesture takes a pan.
    setCloseDrawerGestureModeMask(close::PanningNavigationBar | close::PanningCenterView |
                                  close::BezelPanningCenterView | close::TapNavigationBar |
                                  close::TapCenterView | close::PanningDrawerView);
    setShowsShadow(true);
    setShowsStatusBarBackgroundView(true);
    setShouldStretchDrawer(false);
    initNavigationBar();
}

void WyxCircleHomeDrawerController::initNavigationBar() {
    const auto normal = platform::control_state::Normal;
    backButton_->setTintColor(platform::Color::whiteColor());
    auto back = Image::imageNamed(kBackImage);
    // As a template the image lends only its shape and is drawn in the white tint set above. If
    // the image is not found, the button simply has none.
    backButton_->setImage(
        back ? back->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysTemplate) : nullptr,
        normal);
    backButton_->addTarget(this, &WyxCircleHomeDrawerController::didBackButtonClicked,
                           platform::control_events::TouchUpInside);
    auto backItem = platform::BarButtonItem::withCustomView(backButton_);
    // Both branches move the arrow towards the screen edge. From version 11 on, equal and opposite
    // insets shift the image by 15 without resizing it; before that, a negative space of 20 ahead
    // of the item pulls the whole button over.
    if (systemVersion() >= 11) {
        backButton_->setImageEdgeInsets(EdgeInsets(0, -15, 0, 15));
        navigationItem().setLeftBarButtonItems({backItem});
    } else {
        navigationItem().setLeftBarButtonItems(
            {platform::BarButtonItem::fixedSpace(-20), backItem});
    }

    filterButton_->setImage(Image::imageNamed(kFilterImage), normal);
    filterButton_->addTarget(this, &WyxCircleHomeDrawerController::didFilterButtonClicked,
                             platform::control_events::TouchUpInside);
    searchButton_->addTarget(this, &WyxCircleHomeDrawerController::didSearchButtonClicked,
                             platform::control_events::TouchUpInside);
    // The signs are the reverse of the back button's, so the images move 15 to the right and the
    // search title 10.
    if (systemVersion() >= 7) {
        filterButton_->setImageEdgeInsets(EdgeInsets(0, 15, 0, -15));
        searchButton_->setImageEdgeInsets(EdgeInsets(0, 15, 0, -15));
        searchButton_->setTitleEdgeInsets(EdgeInsets(0, 10, 0, -10));
    }
    // Gives the search button its first image; nothing above sets one.
    showSearchSelected(false);
    // The first item stands rightmost.
    navigationItem().setRightBarButtonItems(
        {platform::BarButtonItem::withCustomView(filterButton_),
         platform::BarButtonItem::withCustomView(searchButton_)});
}

void WyxCircleHomeDrawerController::didBackButtonClicked() {
    // Closed without animation, so that no drawer is still sliding while the controller leaves the
    // screen.
    closeDrawerAnimated(false, nullptr);
    auto* navigation = navigationController();
    // With more than one controller on the stack there is one beneath to return to. With a single
    // one, or no navigation controller at all, popping would lead nowhere, so the controller is
    // dismissed.
    if (navigation && navigation->viewControllers().size() > 1) {
        navigation->popViewControllerAnimated(true);
    } else {
        dismissViewControllerAnimated(true, nullptr);
    }
    cancelSearch();
}

void WyxCircleHomeDrawerController::didFilterButtonClicked() {
    using platform::DrawerSide;
    switch (openSide()) {
        case DrawerSide::None:
            openDrawerSide(DrawerSide::Right, true, nullptr);
            break;
        case DrawerSide::Left: {
            platform::WeakRef<WyxCircleHomeDrawerController> weak(this);
            // The right drawer opens only once the left one has closed, hence the completion
            // block. The reference is weak because the controller may be gone by the time the
            // animation ends.
            closeDrawerAnimated(true, [weak](bool) {
                if (auto drawer = weak.lock())
                    drawer->openDrawerSide(DrawerSide::Right, true, nullptr);
            });
            break;
        }
        // A second tap on the filter button thus undoes the first: none to right, then right to
        // none.
        case DrawerSide::Right:
            closeDrawerAnimated(true, nullptr);
            break;
    }
}

void WyxCircleHomeDrawerController::didSearchButtonClicked() {
    const bool searching = !isSearchSelected();
    showSearchSelected(searching);
    // The cast gives null when there is no centre controller or it cannot search; the button has
    // changed its look by then all the same.
    if (auto* host = dynamic_cast<WyxCircleSearchHost*>(centerViewController().get())) {
        host->searchTopic(searching);
    }
}

// Resets only the button. Unlike a tap on it, this does not call searchTopic, so the centre
// controller learns nothing of it.
void WyxCircleHomeDrawerController::cancelSearch() {
    showSearchSelected(false);
}

bool WyxCircleHomeDrawerController::isSearchSelected() const {
    return searchButton_->isSelected();
}

// Title and image exclude each other: selected shows the cancel title without an image, unselected
// the search image without a title. Both are set on every call, so nothing of the previous state
// remains.
void WyxCircleHomeDrawerController::showSearchSelected(bool selected) {
    searchButton_->setSelected(selected);
    const auto normal = platform::control_state::Normal;
    searchButton_->setTitle(selected ? std::optional<std::string>(kCancelTitle) : std::nullopt,
                            normal);
    searchButton_->setImage(selected ? nullptr : Image::imageNamed(kSearchImage), normal);
    // No image of its own when pressed: the normal one, or none while it reads "取消".
    searchButton_->setImage(nullptr, platform::control_state::Highlighted);
}
