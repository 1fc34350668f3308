/*
 * Holds a page's bar settings as plain state: setters store what they are given and tell nobody,
 * so whoever draws the bar has to read the item again after a change. Left and right items are
 * kept as lists, and the single-item calls are a second way into those same lists, not separate
 * fields.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Object.h"

namespace platform {

// A forward declaration is enough here, as shared_ptr needs the full type only where it takes
// ownership of a new object.
class View;

// What a page shows in the navigation bar while it is on top: its title or title view, its left
// and right items, the back item the next page shows for it.
class NavigationItem : public Object {
  public:
    NavigationItem() = default;
    explicit NavigationItem(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view) { titleView_ = std::move(view); }
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }

    using Items = std::vector<std::shared_ptr<BarButtonItem>>;
    const Items& leftBarButtonItems() const { return left_; }
    // Stores the list as given, null entries included; the single-item setter below drops a null
    // instead.
    void setLeftBarButtonItems(Items items) { left_ = std::move(items); }
    // Returned by value, since an empty list has no element to refer to.
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const Items& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(Items items) { right_ = std::move(items); }
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) { back_ = std::move(item); }
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool hides) { hidesBack_ = hides; }
    bool leftItemsSupplementBackButton() const { return supplementBack_; }
    void setLeftItemsSupplementBackButton(bool supplements) { supplementBack_ = supplements; }

  private:
    std::string title_;
    std::shared_ptr<View> titleView_;
    std::string prompt_;
    Items left_;
    Items right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBack_ = false;
    bool supplementBack_ = false;
};

}  // namespace platform
