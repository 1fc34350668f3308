#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Button;
}

// The two-button title of the user's comments and collections ("话题" and "消息" unless given
// others), with a white underline that springs under the chosen one when it moves animated.
class WyxCommentsTitleView : public platform::View {
  public:
    using ButtonClicked = std::function<void(unsigned long index)>;

    static constexpr double kSpringDuration = 0.5;
    static constexpr double kSpringDamping = 0.6;
    static constexpr double kSpringVelocity = 0.6;

    WyxCommentsTitleView(const platform::Rect& frame, std::vector<std::string> titles = {});

    static std::vector<std::string> defaultTitles() { return {"话题", "消息"}; }

    void setSelectIndex(unsigned long index) { setSelectIndex(index, false); }
    void setSelectIndex(unsigned long index, bool animated);
    unsigned long selectIndex() const { return selectIndex_; }
    void setButtonClicked(ButtonClicked clicked) { buttonClicked_ = std::move(clicked); }
    void titleBtnClicked(platform::Button& button);

    const std::vector<std::string>& titles() const { return titles_; }
    const std::vector<std::shared_ptr<platform::Button>>& buttons() const { return buttons_; }
    const std::shared_ptr<platform::View>& line() const { return line_; }

  private:
    void customInit();

    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<platform::Button>> buttons_;
    std::shared_ptr<platform::View> line_;
    unsigned long selectIndex_ = 0;
    ButtonClicked buttonClicked_;
};
