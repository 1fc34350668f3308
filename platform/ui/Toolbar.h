#pragma once

#include <memory>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"

namespace platform {

class BarButtonItem;

// A bar of items at the bottom of a navigation controller, headless: its items, style and
// translucency are kept and readable.
class Toolbar : public View {
  public:
    static constexpr double kHeight = 44;

    Toolbar();

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style) { barStyle_ = style; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

  private:
    std::vector<std::shared_ptr<BarButtonItem>> items_;
    BarStyle barStyle_ = BarStyle::Default;
    bool translucent_ = true;
};

}  // namespace platform
