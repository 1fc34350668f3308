#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// An icon over a title that reports taps with its tag; made from the layout "WyxIconBtnView".
class WyxIconBtnView : public platform::View {
  public:
    using TapBlock = std::function<void(long tag)>;
    static constexpr const char* kLayoutName = "WyxIconBtnView";
    static constexpr const char* kPlaceholder = "rev_default_circle";
    static constexpr platform::Size kSize{80, 90};

    WyxIconBtnView();
    // The view of its layout.
    static std::shared_ptr<WyxIconBtnView> loadFromLayout();
    // The image loader's cache-key rule these icons set: the last 15 characters of the address
    // (all of a shorter one).
    static std::string cacheKeyForIconURL(const std::string& url);

    void awakeFromNib() override;
    // With an address, the icon loads from it over the placeholder, and the image loader's
    // cache-key function becomes the icons' rule first; without one, both stay as they are.
    void setTitle(const std::string& title, const std::optional<std::string>& imageURL, long tag,
                  TapBlock tapBlock);
    // The layout's tap action.
    void tapped();

    std::shared_ptr<platform::ImageView> iconImageView() const { return iconImageView_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    const TapBlock& tapBlock() const { return tapBlock_; }

  private:
    friend struct WyxIconBtnViewLayout;
    std::weak_ptr<platform::ImageView> iconImageView_;
    std::weak_ptr<platform::Label> titleLabel_;
    TapBlock tapBlock_;
};
