#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

// A paged picture guide over the screen. Its enter button sits on the last page, and a tap on
// the last picture does what the button does: close the guide, or, when the owner set
// `enter`, call that instead and leave the closing to the owner.
class WyxGuideView : public platform::View {
  public:
    static constexpr double kShowDuration = 0.3;
    static constexpr double kCloseDuration = 0.5;
    static constexpr platform::Size kEnterSize{110, 30};

    // initWithFrame:images: (the names in display order).
    WyxGuideView(const platform::Rect& frame, const std::vector<std::string>& images);

    void enterBtnClicked();
    // Over the view, or the application's key window for none.
    void showInView(const std::shared_ptr<platform::View>& view);

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    unsigned long num() const { return num_; }
    const std::shared_ptr<platform::Button>& enterBtn() const { return enterBtn_; }
    const std::function<void()>& enter() const { return enter_; }
    void setEnter(std::function<void()> enter) { enter_ = std::move(enter); }

  private:
    void addPicture(const std::string& name, std::size_t index, bool last);

    std::shared_ptr<platform::ScrollView> scrollView_;
    unsigned long num_ = 0;
    std::shared_ptr<platform::Button> enterBtn_;
    std::function<void()> enter_;
};
