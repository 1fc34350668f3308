#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Label;
}

// The download offer for a page's attachment: over the key window, a dimmed background and a
// centred card with the file's name and a "下载" button that runs `download`. A tap outside the
// card closes it.
class WyxSubscribeDownloadView : public platform::View {
  public:
    static constexpr double kWidth = 250;
    static constexpr double kHeight = 170;

    // Takes the key window's bounds whatever frame is given.
    explicit WyxSubscribeDownloadView(const platform::Rect& frame = {});

    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string fileName);
    void setDownload(std::function<void()> download) { download_ = std::move(download); }

    void show();
    void hide() { hideWithCompletion(nullptr); }
    void hideWithCompletion(std::function<void(bool finished)> completion);

    void downloadBtnClicked();
    bool receiveTap() override;

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    std::shared_ptr<platform::Label> label() const { return label_.lock(); }

  private:
    void configureView();

    std::string fileName_;
    std::function<void()> download_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::View> containerView_;
    platform::WeakRef<platform::Label> label_;
};
