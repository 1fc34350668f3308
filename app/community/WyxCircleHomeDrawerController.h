#pragma once

#include <memory>
#include <string>

#include "platform/ui/DrawerController.h"

// A circle screen's centre page that can show and hide the topic search over itself.
class WyxCircleSearchHost {
  public:
    virtual ~WyxCircleSearchHost() = default;
    virtual void searchTopic(bool searching) = 0;
};

// The side-drawer container of a circle screen: the circle's page in the centre and the filter
// menu in a right drawer of at most 200 points. Its search button toggles the centre page's
// topic search.
class WyxCircleHomeDrawerController : public platform::DrawerController {
  public:
    static constexpr double kRightDrawerWidth = 200;
    static constexpr const char* kFilterImage = "navigationbar_btn_funnel";
    static constexpr const char* kSearchImage = "navigationbar_btn_search";
    static constexpr const char* kCancelTitle = "取消";

    WyxCircleHomeDrawerController();

    // The filter button: opens the right drawer, or closes it when it is open.
    void didFilterButtonClicked();
    // Toggles the search button and tells the centre page the new state.
    void didSearchButtonClicked();
    // Back to the not-searching look, without telling the centre page.
    void cancelSearch();

    bool isSearchSelected() const { return searchSelected_; }
    // The search button's look: a title while searching, an image otherwise.
    std::string searchButtonTitle() const { return searchSelected_ ? kCancelTitle : ""; }
    std::string searchButtonImage() const { return searchSelected_ ? "" : kSearchImage; }

  private:
    bool searchSelected_ = false;
};
