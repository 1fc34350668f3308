#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"

class KibUser;

namespace platform {
class Switch;
}  // namespace platform

// The member detail's validity row: a switch, on while the member is valid.
class WyxAlumniDetailCheckCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxAlumniDetailCheckCell";
    using SwitchBlock = std::function<void(platform::Switch& button)>;

    WyxAlumniDetailCheckCell();

    // On when the member's check status reads as false ("0" or missing).
    void setUser(const std::shared_ptr<KibUser>& user);
    void switched(SwitchBlock block) { switchBlock_ = std::move(block); }
    void switchBtnClicked(platform::Switch& button);
    // The title ends before the switch.
    void layoutSubviews() override;

    const std::shared_ptr<KibUser>& user() const { return user_; }
    const std::shared_ptr<platform::Switch>& switchBtn() const { return switchBtn_; }

  private:
    friend struct WyxAlumniDetailCheckCellLayout;
    std::shared_ptr<platform::Switch> switchBtn_;
    std::shared_ptr<KibUser> user_;
    SwitchBlock switchBlock_;
};
