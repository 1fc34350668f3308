#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"

class WyxSubscription;

// The circle's subscription account as "CircleSubscribeIdUpdate" announces it: the
// notification's object is the address of the JSON object {"subId", "subName"}.
class WyxCircleSubscribeAccount {
  public:
    static constexpr const char* kNotification = "CircleSubscribeIdUpdate";

    // The account to switch to, or null when "subId" is empty, equal to `shownId` or absent.
    static std::shared_ptr<WyxSubscription> newAccount(const platform::Notification& notification,
                                                       const std::string& shownId);
};
