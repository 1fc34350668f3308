#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/framework/list/TemplateCell.h"

namespace platform {
class Label;
class View;
}  // namespace platform

// The state of the trainee's drop-off request: waiting, or confirmed with the contact person
// and the assembly time and place of the organiser's receipt.
class KibSendStatusCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "statusCellId";

    explicit KibSendStatusCell(std::string reuseIdentifier = kIdentifier);

    // Statuses other than "2", "3" and "4" change nothing.
    void setStatus(const nlohmann::json& status, const nlohmann::json& acceptDate,
                   const nlohmann::json& contactName, const nlohmann::json& contactPhone,
                   const nlohmann::json& departureTime, const nlohmann::json& departureAddr);

    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& userLabel() const { return userLabel_; }
    const std::shared_ptr<platform::View>& departureView() const { return departureView_; }
    const std::shared_ptr<platform::Label>& departureTimeLabel() const {
        return departureTimeLabel_;
    }
    const std::shared_ptr<platform::Label>& departureAddrLabel() const {
        return departureAddrLabel_;
    }

  private:
    void buildDepartureView(double width);

    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> userLabel_;
    std::shared_ptr<platform::View> departureView_;
    std::shared_ptr<platform::Label> departureTimeLabel_;
    std::shared_ptr<platform::Label> departureAddrLabel_;
};
