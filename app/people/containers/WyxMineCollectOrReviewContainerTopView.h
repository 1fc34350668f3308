#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Button;
}

// A second two-button switch, from the layout named after the class: a grey divider between
// the halves and a bottom line that springs under the chosen half. A tap on the chosen side does
// nothing.
class WyxMineCollectOrReviewContainerTopView : public platform::View {
  public:
    using ButtonClicked = std::function<void(unsigned long index)>;

    static constexpr const char* kClassName = "WyxMineCollectOrReviewContainerTopView";
    static constexpr double kFirstUpdateDelay = 0.1;

    // The layout's view; never null.
    static std::shared_ptr<WyxMineCollectOrReviewContainerTopView> fromLayout();

    void awakeFromNib() override;
    void layoutSubviews() override;
    void setButtonNames(std::vector<std::string> names);
    const std::vector<std::string>& buttonNames() const { return buttonNames_; }
    void updateView(unsigned long index) { updateView(index, false); }
    void updateView(unsigned long index, bool animated);
    void leftButtonClicked();
    void rightButtonClicked();
    unsigned long selectIndex() const { return selectIndex_; }
    void setButtonClicked(ButtonClicked clicked) { buttonClicked_ = std::move(clicked); }

    const std::shared_ptr<platform::Button>& leftButton() const { return leftButton_; }
    const std::shared_ptr<platform::Button>& rightButton() const { return rightButton_; }
    const std::shared_ptr<platform::View>& bottomLine() const { return bottomLine_; }
    // Where the bottom line stands from the left.
    double bottomLineLeft() const { return bottomLineLeft_; }

  private:
    friend struct WyxMineCollectOrReviewContainerTopViewLayout;
    void placeBottomLine();

    std::shared_ptr<platform::Button> leftButton_;
    std::shared_ptr<platform::Button> rightButton_;
    std::shared_ptr<platform::View> bottomLine_;
    double bottomLineLeft_ = 0;
    std::vector<std::string> buttonNames_;
    unsigned long selectIndex_ = 0;
    ButtonClicked buttonClicked_;
};
