#include "app/community/WyxCircleHomeDrawerController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"

using platform::Button;
using platform::Image;

namespace {

std::shared_ptr<Button> barButton() {
    const double side = WyxCircleHomeDrawerController::kBarButtonSide;
    return std::make_shared<Button>(platform::Rect(0, 0, side, side));
}

}  // namespace

WyxCircleHomeDrawerController::WyxCircleHomeDrawerController()
    : filterButton_(barButton()), searchButton_(barButton()) {
    setMaximumRightDrawerWidth(kRightDrawerWidth);
    filterButton_->setImage(Image::imageNamed(kFilterImage), platform::control_state::Normal);
    filterButton_->addTarget(this, &WyxCircleHomeDrawerController::didFilterButtonClicked,
                             platform::control_events::TouchUpInside);
    searchButton_->addTarget(this, &WyxCircleHomeDrawerController::didSearchButtonClicked,
                             platform::control_events::TouchUpInside);
    showSearchSelected(false);
    // The first item stands rightmost.
    navigationItem().setRightBarButtonItems(
        {platform::BarButtonItem::withCustomView(filterButton_),
         platform::BarButtonItem::withCustomView(searchButton_)});
}

void WyxCircleHomeDrawerController::didFilterButtonClicked() {
    toggleDrawerSide(platform::DrawerSide::Right, true, nullptr);
}

void WyxCircleHomeDrawerController::didSearchButtonClicked() {
    const bool searching = !isSearchSelected();
    showSearchSelected(searching);
    if (auto* host = dynamic_cast<WyxCircleSearchHost*>(centerViewController().get())) {
        host->searchTopic(searching);
    }
}

void WyxCircleHomeDrawerController::cancelSearch() {
    showSearchSelected(false);
}

bool WyxCircleHomeDrawerController::isSearchSelected() const {
    return searchButton_->isSelected();
}

void WyxCircleHomeDrawerController::showSearchSelected(bool selected) {
    searchButton_->setSelected(selected);
    const auto normal = platform::control_state::Normal;
    searchButton_->setTitle(selected ? std::optional<std::string>(kCancelTitle) : std::nullopt,
                            normal);
    searchButton_->setImage(selected ? nullptr : Image::imageNamed(kSearchImage), normal);
}
