#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

class NavigationController;
class NavigationItem;

enum class BarMetrics { Default = 0, Compact };
enum class BarStyle { Default = 0, Black };

// The bar of a navigation controller: its look (kept, not drawn) and the items of the pages on
// the stack, the top one showing.
class NavigationBar : public View {
  public:
    static constexpr double kHeight = 44;

    NavigationBar();

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color) { barTint_ = color; }
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style) { barStyle_ = style; }
    const TextAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(TextAttributes attributes) {
        titleAttributes_ = std::move(attributes);
    }
    std::shared_ptr<const Image> backgroundImageForBarMetrics(BarMetrics metrics) const;
    void setBackgroundImage(std::shared_ptr<const Image> image, BarMetrics metrics);
    const std::shared_ptr<const Image>& shadowImage() const { return shadow_; }
    void setShadowImage(std::shared_ptr<const Image> image) { shadow_ = std::move(image); }

    // Places the top item's custom views and title view in the bar (left ones from the left
    // edge, right ones from the right, fixed spaces taking their width, the title view centred)
    // and takes out those of the item shown before.
    void layoutItems();
    void layoutSubviews() override { layoutItems(); }

    // The stack's items, bottom first; none for a bar outside a navigation controller.
    std::vector<NavigationItem*> items() const;
    NavigationItem* topItem() const;
    NavigationItem* backItem() const;

  private:
    friend class NavigationController;
    NavigationController* owner_ = nullptr;
    bool translucent_ = true;
    std::optional<Color> barTint_;
    BarStyle barStyle_ = BarStyle::Default;
    TextAttributes titleAttributes_;
    std::shared_ptr<const Image> background_;
    std::shared_ptr<const Image> compactBackground_;
    std::shared_ptr<const Image> shadow_;
    std::vector<std::shared_ptr<View>> itemViews_;
};

}  // namespace platform
