#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

// The course introduction row: grey text with a line spacing of 10, "无" when there is none.
class WyxRevIntroduceCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxRevIntroduceCell";
    static constexpr const char* kNone = "无";
    static constexpr double kLineSpacing = 10;

    explicit WyxRevIntroduceCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    const std::string& content() const { return content_; }
    // A text ending in a carriage return and line feed loses those two, once.
    void setContent(const std::optional<std::string>& content);
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }

  private:
    std::string content_;
    std::shared_ptr<platform::Label> contentLabel_;
};
