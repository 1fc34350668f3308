#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
}

// The bottom share drawer: over the key window, a dimmed background and a white panel of five
// items in rows of four (two messengers, each to a chat or the timeline, and the download of the
// page's attachment). A tap on an item tells `picked` its tag; a tap anywhere else closes it.
class WyxDrawerShareView : public platform::View {
  public:
    using Picked = std::function<void(long tag)>;
    enum Item : long { WeChatSession = 0, WeChatTimeline, CorvinSession, CorvinTimeline, Download };

    // Takes the key window's bounds whatever frame is given.
    explicit WyxDrawerShareView(const platform::Rect& frame = {});

    void setPicked(Picked picked) { picked_ = std::move(picked); }
    bool shouldShowDownload() const { return shouldShowDownload_; }
    void setShouldShowDownload(bool show);
    bool isDownloaded() const { return isDownloaded_; }
    void setIsDownloaded(bool downloaded);

    void show();
    void hide() { hideWithCompletion(nullptr); }
    void hideWithCompletion(std::function<void(bool finished)> completion);

    void buttonClicked(platform::Button& sender);
    bool receiveTap() override;

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& drawerContainerView() const {
        return drawerContainerView_;
    }
    std::shared_ptr<platform::Button> downloadBtn() const { return downloadBtn_.lock(); }

  private:
    void addItem(long index);
    double height() const { return bounds().size.height; }

    Picked picked_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::View> drawerContainerView_;
    platform::WeakRef<platform::Button> downloadBtn_;
    bool shouldShowDownload_ = false;
    bool isDownloaded_ = false;
};
