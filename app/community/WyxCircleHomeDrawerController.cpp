#include "app/community/WyxCircleHomeDrawerController.h"

WyxCircleHomeDrawerController::WyxCircleHomeDrawerController() {
    setMaximumRightDrawerWidth(kRightDrawerWidth);
}

void WyxCircleHomeDrawerController::didFilterButtonClicked() {
    toggleDrawerSide(platform::DrawerSide::Right, true, nullptr);
}

void WyxCircleHomeDrawerController::didSearchButtonClicked() {
    searchSelected_ = !searchSelected_;
    if (auto* host = dynamic_cast<WyxCircleSearchHost*>(centerViewController().get())) {
        host->searchTopic(searchSelected_);
    }
}

void WyxCircleHomeDrawerController::cancelSearch() {
    searchSelected_ = false;
}
