#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

// A key and its value on the information page; the dictionary holds the one pair.
class WyxSubscribeInfoCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxSubscribeInfoCell";

    WyxSubscribeInfoCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setDict(nlohmann::json dict);
    void layoutSubviews() override;

    const std::shared_ptr<platform::Label>& keyLabel() const { return keyLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
    const nlohmann::json& dict() const { return dict_; }

  private:
    std::shared_ptr<platform::Label> keyLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
    nlohmann::json dict_;
};
