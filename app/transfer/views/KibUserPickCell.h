#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/framework/list/TemplateCell.h"

class KibUserPick;
class KibUserSend;

namespace platform {
class Label;
}

// A trainee's row in the organiser's lists: the name and the time of travel, which stays empty
// when the record has none.
class KibUserPickCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "userPickCell";

    explicit KibUserPickCell(std::string reuseIdentifier = kIdentifier);

    void setUserPick(const std::shared_ptr<KibUserPick>& record);
    void setUserSend(const std::shared_ptr<KibUserSend>& record);

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }

  private:
    void show(const nlohmann::json& name, const nlohmann::json& milliseconds);

    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
};
