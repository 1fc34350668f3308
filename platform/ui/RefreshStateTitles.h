#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/RefreshComponent.h"

namespace platform {

// The state line of a refresh header or footer: a title per state shown in its label.
class RefreshStateTitles {
  public:
    explicit RefreshStateTitles(std::map<RefreshState, std::string> titles);

    const std::shared_ptr<Label>& label() const { return label_; }
    void setTitle(std::string title, RefreshState state);
    std::string titleForState(RefreshState state) const;
    // Shows the state's title.
    void show(RefreshState state);

  private:
    std::map<RefreshState, std::string> titles_;
    std::shared_ptr<Label> label_;
    RefreshState shown_ = RefreshState::Idle;
};

}  // namespace platform
