#pragma once

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform

// Stacks lines of text and buttons down a page's view, the margin in from each side, each label
// as tall as its wrapped text.
class KibTextColumn {
  public:
    explicit KibTextColumn(platform::View& view, double top = 80);

    std::shared_ptr<platform::Label> addLabel(const std::string& text);
    std::shared_ptr<platform::Button> addButton(const std::string& title);
    double bottom() const { return y_; }

  private:
    double width() const;

    platform::View& view_;
    double y_;
};
