#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/TableViewCell.h"

class WyxCircleTopModel;

namespace platform {
class Label;
}  // namespace platform

// A pinned topic's row: its title (its text when it has none), its date as "MM-dd" (none for a
// time below 1) and a half-point line under it. Made from the layout of its own name.
class WyxCircleTopCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxCircleTopCell";
    static constexpr const char* kDateFormat = "MM-dd";
    static constexpr double kLineHeight = 0.5;

    WyxCircleTopCell();

    void awakeFromNib() override;
    const std::shared_ptr<WyxCircleTopModel>& model() const { return model_; }
    void setModel(std::shared_ptr<WyxCircleTopModel> model);
    void shouldHideBottomLineView(bool hide);

    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Label> timeLabel() const { return timeLabel_.lock(); }
    std::shared_ptr<platform::View> line() const { return line_.lock(); }

  private:
    friend struct WyxCircleTopCellLayout;
    platform::DateFormatter& dateFormatter();

    std::shared_ptr<WyxCircleTopModel> model_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Label> timeLabel_;
    std::weak_ptr<platform::View> line_;
    std::optional<platform::DateFormatter> dateFormatter_;
};
