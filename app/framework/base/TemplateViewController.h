#pragma once

#include <memory>
#include <string>

#include "platform/ui/Rect.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Label;
class View;
}  // namespace platform

// The page nearly every page derives from: the page colour, the flat bar under a light status
// bar, the standard back button and what "back" means, portrait only, the empty and
// network-error views. Its view is built while it is made, so a page's viewDidLoad has run
// before its owner sets any data on it.
class TemplateViewController : public platform::ViewController {
  public:
    TemplateViewController();
    ~TemplateViewController() override;

    void didCreate() override;

    // Hooks a page fills in; empty here.
    virtual void loadDataAgain() {}
    virtual void pickedImageWithImagePath(const std::string& path) {}
    virtual void keyboardWillMoveFrom(double from, double to, double duration) {}

    // Standard operations a page may replace.
    virtual void didBackButtonClicked();
    virtual void setLeftBarButtonBack();

    void showEmptyViewWithFrame(platform::Rect frame, const std::string& status);
    void hideEmptyView();
    void showNetworkErrorWithFrame(platform::Rect frame);
    void hideNetworkErrorView();

    const std::shared_ptr<platform::View>& emptyView() const { return emptyView_; }
    const std::shared_ptr<platform::Label>& emptyLabel() const { return emptyLabel_; }
    const std::shared_ptr<platform::View>& networkErrorView() const { return networkErrorView_; }

  private:
    std::shared_ptr<platform::View> emptyView_;
    std::shared_ptr<platform::Label> emptyLabel_;
    std::shared_ptr<platform::View> networkErrorView_;
};
