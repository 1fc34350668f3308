#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
}

// The 44-point header of a section of the course page table: its title over a hairline.
class WyxRevCourseContentHeaderView : public platform::View {
  public:
    static constexpr double kHeight = 44;

    explicit WyxRevCourseContentHeaderView(const platform::Rect& frame = {});

    void setTitle(const std::string& title);
    const std::shared_ptr<platform::Label>& label() const { return label_; }

  private:
    std::shared_ptr<platform::Label> label_;
};
