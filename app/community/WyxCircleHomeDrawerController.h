#pragma once

#include <memory>
#include <string>

#include "platform/ui/DrawerController.h"

namespace platform {
class Button;
}

// A circle screen's centre page that can show and hide the topic search over itself.
class WyxCircleSearchHost {
  public:
    virtual ~WyxCircleSearchHost() = default;
    virtual void searchTopic(bool searching) = 0;
};

// The side-drawer container of a circle screen: the circle's page in the centre and the filter
// menu in a right drawer of at most 200 points, opened and closed by pans over the bar or the
// centre and closed by a tap there too. Its navigation bar carries the back button (out of the
// circle screen, or back one page), the filter button that opens and closes the menu and a
// search button that toggles the centre page's topic search.
class WyxCircleHomeDrawerController : public platform::DrawerController {
  public:
    static constexpr double kLeftDrawerWidth = 273;
    static constexpr double kRightDrawerWidth = 200;
    static constexpr double kBarButtonSide = 39;
    static constexpr const char* kBackImage = "btn_back_normal";
    static constexpr const char* kFilterImage = "navigationbar_btn_funnel";
    static constexpr const char* kSearchImage = "navigationbar_btn_search";
    static constexpr const char* kCancelTitle = "取消";

    WyxCircleHomeDrawerController();

    // Back: the drawer closes at once, then the top page goes, or the whole circle screen when
    // the drawer is its stack's only page; a running search is cancelled.
    void didBackButtonClicked();
    // The filter button: opens the right drawer (after closing an open left one), or closes it
    // when it is open.
    void didFilterButtonClicked();
    // Toggles the search button and tells the centre page the new state.
    void didSearchButtonClicked();
    // Back to the not-searching look, without telling the centre page.
    void cancelSearch();

    bool isSearchSelected() const;
    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Button>& filterButton() const { return filterButton_; }
    const std::shared_ptr<platform::Button>& searchButton() const { return searchButton_; }

  private:
    void initNavigationBar();
    // Selected: the cancel title and no image; otherwise the search image and no title.
    void showSearchSelected(bool selected);

    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Button> filterButton_;
    std::shared_ptr<platform::Button> searchButton_;
};
