#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/framework/list/TemplateCell.h"

namespace platform {
class Label;
}

// The state of the trainee's pick-up request: waiting, or arranged with the accept time and
// the contact person.
class KibPickStatusCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "statusCellId";
    static constexpr const char* kWaiting = "已收到您的接送站信息，等待受理。";
    static constexpr const char* kArranged = "已收到您的接送站信息，车辆调度中...";

    explicit KibPickStatusCell(std::string reuseIdentifier = kIdentifier);

    // Statuses other than "2", "3" and "4" change nothing.
    void setStatus(const nlohmann::json& status, const nlohmann::json& acceptDate,
                   const nlohmann::json& contactName, const nlohmann::json& contactPhone);

    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& userLabel() const { return userLabel_; }

    // "接送站联系人：name  phone", each empty when missing.
    static std::string contactText(const nlohmann::json& name, const nlohmann::json& phone);
    static bool isWaiting(const nlohmann::json& status) { return status == "3" || status == "4"; }

  private:
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> userLabel_;
};
