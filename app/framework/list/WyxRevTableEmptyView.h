#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
class LayoutConstraint;
}  // namespace platform

// The placeholder over an empty list: a picture centred in the view, moved up or down by an
// offset, over a line of text. Made from the layout of its own name.
class WyxRevTableEmptyView : public platform::View {
  public:
    static constexpr const char* kLayoutName = "WyxRevTableEmptyView";
    static constexpr const char* kImage = "rev_table_empty_icon";

    // The view of its layout, or nothing when the layout is missing.
    static std::shared_ptr<WyxRevTableEmptyView> viewFromXIB();

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    double centerYOffset() const { return centerYOffset_; }
    void setCenterYOffset(double offset);

    // The layout's outlets; the view's own constraint list and subviews own them.
    std::shared_ptr<platform::LayoutConstraint> imgCenterYCos() const {
        return imgCenterYCos_.lock();
    }
    void setImgCenterYCos(std::weak_ptr<platform::LayoutConstraint> constraint) {
        imgCenterYCos_ = std::move(constraint);
    }
    std::shared_ptr<platform::Label> label() const { return label_.lock(); }
    void setLabel(std::weak_ptr<platform::Label> label) { label_ = std::move(label); }

  private:
    std::string title_;
    double centerYOffset_ = 0;
    std::weak_ptr<platform::LayoutConstraint> imgCenterYCos_;
    std::weak_ptr<platform::Label> label_;
};
