#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

// The title over a block of the circle home ("推荐专题", "置顶话题", "论坛"), with a more button
// at its right that is shown only when asked. Made from the layout of its own name.
class WyxCircleSectionHeaderView : public platform::View {
  public:
    static constexpr const char* kLayoutName = "WyxCircleSectionHeaderView";
    static constexpr const char* kMoreTitle = "更多";
    static constexpr double kHeight = 40;

    WyxCircleSectionHeaderView();
    static std::shared_ptr<WyxCircleSectionHeaderView> viewFromXIB();

    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Button> moreBtn() const { return moreBtn_.lock(); }
    bool showMoreBtn() const { return showMoreBtn_; }
    void setShowMoreBtn(bool show);
    // What the more button does.
    void moreBtnClickedBlock(std::function<void()> block) { moreBtnBlock_ = std::move(block); }
    void moreBtnClicked();

  private:
    friend struct WyxCircleSectionHeaderViewLayout;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Button> moreBtn_;
    std::function<void()> moreBtnBlock_;
    bool showMoreBtn_ = true;
};
