#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class WyxClassification;

namespace platform {
class Button;
class Label;
}  // namespace platform

// A second-level forum as a section header of the right pane, from the layout named after the
// class: its title ("进入%@" for the entry that stands for the first-level forum, which has no
// arrow) and an arrow turned a quarter anticlockwise while collapsed. A tap on the header
// chooses the forum; the arrow asks its block, and turns only when the block says it toggled.
class WyxClassificationRightSectionView : public platform::View {
  public:
    static constexpr const char* kClassName = "WyxClassificationRightSectionView";
    static constexpr const char* kEnterFormat = "进入%@";
    static constexpr const char* kArrowImage = "rev_classification_down";
    static constexpr double kHeight = 45;
    static constexpr int kCollapsed = 0;
    static constexpr int kExpanded = 1;

    WyxClassificationRightSectionView();
    static std::shared_ptr<WyxClassificationRightSectionView> viewFromXIB();
    // "进入%@" with the title.
    static std::string enterTitle(const std::string& title);

    long section() const { return section_; }
    void setSection(long section) { section_ = section; }
    const std::shared_ptr<WyxClassification>& classification() const { return classification_; }
    void setClassification(std::shared_ptr<WyxClassification> classification);
    void setTapBlock(std::function<void(long)> block) { tapBlock_ = std::move(block); }
    void setArrowBtnBlock(std::function<bool(long)> block) { arrowBtnBlock_ = std::move(block); }
    int currentDir() const { return currentDir_; }

    void tapGesture();
    void arrowBtnClicked();

    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Button> arrowBtn() const { return arrowBtn_.lock(); }

  private:
    friend struct WyxClassificationRightSectionViewLayout;
    void turnArrow(int direction);

    long section_ = 0;
    std::shared_ptr<WyxClassification> classification_;
    std::function<void(long)> tapBlock_;
    std::function<bool(long)> arrowBtnBlock_;
    int currentDir_ = kCollapsed;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Button> arrowBtn_;
};
