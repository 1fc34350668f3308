#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

// The owner of a share sheet.
class KibShareViewDelegate {
  public:
    virtual ~KibShareViewDelegate() = default;
    // The pressed button's position in the lists the sheet was made with.
    virtual void shareViewClickAtIndex(long long index) {}
};

// The share sheet: a dimmed full-screen layer on the key window with a white panel of icon
// buttons and a cancel button that slides up from the bottom. The owner makes a new sheet for
// every share; the key window holds it while it shows.
class KibShareView : public platform::View {
  public:
    static constexpr const char* kCancelTitle = "取消";
    static constexpr double kAnimationDuration = 0.25;

    // One button per title, with the image of the same position (none past the images' end).
    KibShareView(const std::vector<std::string>& titles, const std::vector<std::string>& icons,
                 platform::WeakRef<KibShareViewDelegate> delegate);

    void show();
    void hide();

    const std::shared_ptr<platform::View>& shareView() const { return shareView_; }
    const std::shared_ptr<platform::View>& dimView() const { return dimView_; }
    const std::vector<std::shared_ptr<platform::Button>>& buttons() const { return buttons_; }

  private:
    void addButton(std::size_t index, double width, const std::string& title,
                   const std::string& icon);
    void sharePressed(platform::Button& sender);
    void movePanel(double y, double alpha, bool removeAfter);

    platform::WeakRef<KibShareViewDelegate> delegate_;
    std::shared_ptr<platform::View> dimView_;
    std::shared_ptr<platform::View> shareView_;
    std::shared_ptr<platform::View> iconBlock_;
    std::vector<std::shared_ptr<platform::Button>> buttons_;
};
