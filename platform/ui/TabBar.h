/*
 * Holds the appearance settings of a tab bar and gives access to the items of the controller that
 * owns it. The setters only store their values, and nothing here asks for a redraw. Items come
 * through a back pointer that the controller sets and clears, so a bar without a controller has no
 * items and no selected one.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

class TabBarController;
class TabBarItem;

// The bar of a tab bar controller: its look (kept, not drawn) and the items of its pages.
class TabBar : public View {
  public:
    // The controller uses this both to place the bar and to shorten an opaque bar's page area.
    static constexpr double kHeight = 49;

    TabBar() = default;

    // The pages' items, in tab order.
    std::vector<TabBarItem*> items() const;
    // Null when there is no owner or no tab.
    TabBarItem* selectedItem() const;

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color) { barTint_ = color; }
    std::optional<Color> unselectedItemTintColor() const { return unselectedTint_; }
    void setUnselectedItemTintColor(std::optional<Color> color) { unselectedTint_ = color; }
    const std::shared_ptr<const Image>& backgroundImage() const { return background_; }
    void setBackgroundImage(std::shared_ptr<const Image> image) { background_ = std::move(image); }
    const std::shared_ptr<const Image>& shadowImage() const { return shadow_; }
    void setShadowImage(std::shared_ptr<const Image> image) { shadow_ = std::move(image); }
    const std::shared_ptr<const Image>& selectionIndicatorImage() const { return indicator_; }
    void setSelectionIndicatorImage(std::shared_ptr<const Image> image) {
        indicator_ = std::move(image);
    }

  private:
    friend class TabBarController;
    // Not owned. The controller clears it in its destructor, because others may still share the
    // bar after that.
    TabBarController* owner_ = nullptr;
    bool translucent_ = true;
    std::optional<Color> barTint_;
    std::optional<Color> unselectedTint_;
    std::shared_ptr<const Image> background_;
    std::shared_ptr<const Image> shadow_;
    std::shared_ptr<const Image> indicator_;
};

}  // namespace platform
