#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

// The owner of an author's avatar.
class KibHeadIconDelegate {
  public:
    virtual ~KibHeadIconDelegate() = default;
    // A finger came down on the avatar (not when it lifts).
    virtual void headIconClicked() {}
};

// The circular avatar of a topic's or review's author, by address, over "default_photo_man"
// until the picture arrives (and after a failed load).
class KibHeadIcon : public platform::View {
  public:
    static constexpr const char* kPlaceholderImage = "default_photo_man";

    explicit KibHeadIcon(const platform::Rect& frame);
    KibHeadIcon(const platform::Rect& frame, const std::string& iconUrl);

    void setDelegate(platform::WeakRef<KibHeadIconDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // Avatar addresses are their own cache keys: the image loader's key function is cleared
    // right before the load.
    void setIconUrl(const std::string& iconUrl);
    const std::shared_ptr<platform::ImageView>& iconImgView() const { return iconImgView_; }

    void setFrame(const platform::Rect& frame) override;
    void touchesBegan(const platform::Touches& touches) override;
    // The icon keeps the touches it handles: the row under it is not selected as well (a topic
    // row would open the topic beside the card).
    bool receiveTap() override { return true; }

  private:
    platform::WeakRef<KibHeadIconDelegate> delegate_;
    std::shared_ptr<platform::ImageView> iconImgView_;
};
