#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// A round unread-count badge. Its corner radius and the square its text sits in follow the
// height it was made with. It shows what its owner put in `number` once `display` runs, and
// hides while that reads as the integer 0.
class WyxBadgeView : public platform::View {
  public:
    static constexpr double kFontSize = 10;

    // initWithFrame:
    explicit WyxBadgeView(const platform::Rect& frame);

    double height() const { return height_; }
    const std::string& number() const { return number_; }
    void setNumber(std::string number) { number_ = std::move(number); }
    const platform::Font& textFont();
    void setTextFont(const platform::Font& font) { textFont_ = font; }
    const platform::Color& badgeColor();
    void setBadgeColor(const platform::Color& color);
    const std::shared_ptr<platform::Label>& textLabel();

    void display();
    void resetBadgeColor();

    // The side of the square inscribed in the round badge.
    double labelSide() const;

  private:
    double height_;
    std::string number_;
    std::optional<platform::Font> textFont_;
    std::optional<platform::Color> badgeColor_;
    std::shared_ptr<platform::Label> textLabel_;
};
