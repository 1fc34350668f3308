/*
 * A plain store for what one tab displays, with defaults for a blank, enabled item. Each setter
 * replaces one value and tells nobody, so whoever displays the item has to read it again to see a
 * change. Images are shared and read-only through the item.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Object.h"

namespace platform {

// A tab's item: title, image and selected image, badge text, insets and title attributes.
class TabBarItem : public Object {
  public:
    TabBarItem() = default;
    // The selected image may be left out; it is then null, and the getter returns that null
    // without falling back to the normal image.
    TabBarItem(std::string title, std::shared_ptr<const Image> image,
               std::shared_ptr<const Image> selectedImage = nullptr)
        : title_(std::move(title)), image_(std::move(image)), selected_(std::move(selectedImage)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }
    const std::shared_ptr<const Image>& selectedImage() const { return selected_; }
    void setSelectedImage(std::shared_ptr<const Image> image) { selected_ = std::move(image); }
    // None: no badge.
    const std::optional<std::string>& badgeValue() const { return badge_; }
    // An empty string is still a badge value; only an empty optional means none.
    void setBadgeValue(std::optional<std::string> badge) { badge_ = std::move(badge); }
    EdgeInsets imageInsets() const { return imageInsets_; }
    void setImageInsets(EdgeInsets insets) { imageInsets_ = insets; }
    Point titlePositionAdjustment() const { return titleAdjustment_; }
    void setTitlePositionAdjustment(Point offset) { titleAdjustment_ = offset; }
    // Returns one of two separate sets. Neither falls back to the other, so attributes set for the
    // normal state do not show up in the selected one.
    const TextAttributes& titleTextAttributes(bool selected) const {
        return selected ? selectedAttributes_ : normalAttributes_;
    }
    // Replaces the chosen set whole; attributes missing from the new one are not kept.
    void setTitleTextAttributes(TextAttributes attributes, bool selected) {
        (selected ? selectedAttributes_ : normalAttributes_) = std::move(attributes);
    }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

  private:
    std::string title_;
    std::shared_ptr<const Image> image_;
    std::shared_ptr<const Image> selected_;
    std::optional<std::string> badge_;
    EdgeInsets imageInsets_;
    Point titleAdjustment_;
    TextAttributes normalAttributes_;
    TextAttributes selectedAttributes_;
    long tag_ = 0;
    // Only stored here; the item itself blocks nothing when disabled.
    bool enabled_ = true;
};

}  // namespace platform
