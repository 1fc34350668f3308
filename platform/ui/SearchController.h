#pragma once

#include <memory>

#include "platform/ui/Object.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class SearchController;
class ViewController;

// Told whenever the search's text or its active state changes.
class SearchResultsUpdating {
  public:
    virtual ~SearchResultsUpdating() = default;
    virtual void updateSearchResultsForSearchController(SearchController& controller) = 0;
};

// The search's listener; every method is optional.
class SearchControllerDelegate {
  public:
    virtual ~SearchControllerDelegate() = default;
    virtual void willPresentSearchController(SearchController& controller) {}
    virtual void didPresentSearchController(SearchController& controller) {}
    virtual void willDismissSearchController(SearchController& controller) {}
    virtual void didDismissSearchController(SearchController& controller) {}
};

// A search over a page: its bar (which the page shows, often as a table's header), an optional
// results page shown below the bar while the search is active, and a dimming cover when there is
// no results page to show. Both go into the view of the nearest page above the bar that defines
// the presentation context, so they stay with that page when another is pushed over it; without
// such a page they go into the window and stay in front of whatever is shown.
class SearchController : public Object, public SearchBarDelegate {
  public:
    static constexpr double kDimmingAlpha = 0.4;

    // The results page may be null: the page that owns the bar shows the results itself.
    explicit SearchController(std::shared_ptr<ViewController> searchResultsController = nullptr);
    ~SearchController() override;

    const std::shared_ptr<SearchBar>& searchBar() const { return bar_; }
    const std::shared_ptr<ViewController>& searchResultsController() const { return results_; }
    std::shared_ptr<SearchResultsUpdating> searchResultsUpdater() const { return updater_.lock(); }
    void setSearchResultsUpdater(WeakRef<SearchResultsUpdating> updater) {
        updater_ = std::move(updater);
    }
    std::shared_ptr<SearchControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<SearchControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    bool dimsBackgroundDuringPresentation() const { return dims_; }
    void setDimsBackgroundDuringPresentation(bool dims) { dims_ = dims; }

    bool isActive() const { return active_; }
    // Activating shows the cover and the bar's cancel button; deactivating takes both away and
    // gives up the keyboard. The listener hears the will and did calls around each.
    void setActive(bool active);

    // The cover shown while active (the dimming view or the results page's view), if any.
    const std::shared_ptr<View>& coverView() const { return cover_; }

    void searchBarTextDidBeginEditing(SearchBar& bar) override;
    void searchBar_textDidChange(SearchBar& bar, const std::string& text) override;
    void searchBarCancelButtonClicked(SearchBar& bar) override;

  private:
    void present();
    void dismiss();
    void showCover();
    void removeCover();
    void updateResults();
    View* contextView() const;

    std::shared_ptr<SearchBar> bar_;
    std::shared_ptr<ViewController> results_;
    std::shared_ptr<View> cover_;
    WeakRef<SearchResultsUpdating> updater_;
    WeakRef<SearchControllerDelegate> delegate_;
    bool dims_ = true;
    bool active_ = false;
};

}  // namespace platform
