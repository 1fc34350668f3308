#pragma once

#include <string>

#include "app/message/pages/WyxSubscribeContentViewController.h"
#include "app/message/pages/WyxSubscribeHistoryViewController.h"

// A circle's subscription account, following "CircleSubscribeIdUpdate": on a new account the
// page forgets the earlier one's rows and paging, then shows the new one. Its back button
// dismisses it, as the circle screen presents it.
template <class Base>
class WyxCircleSubscribePage : public Base {
  public:
    void viewDidLoad() override;
    void didBackButtonClicked() override { this->dismissViewControllerAnimated(true, nullptr); }
    void updateSubId(const platform::Notification& notification);

    const std::string& subscribeId() const { return subscribeId_; }
    void setSubscribeId(std::string id) { subscribeId_ = std::move(id); }

  private:
    std::string subscribeId_;
};

// The circle's featured tab: the account's article history.
class WyxCircleSubscribeHistoryController
    : public WyxCircleSubscribePage<WyxSubscribeHistoryViewController> {
  public:
    static constexpr const char* kClassName = "WyxCircleSubscribeHistoryController";
};

// The account's content page with its menu, for a circle.
class WyxCircleSubscribeContentViewController
    : public WyxCircleSubscribePage<WyxSubscribeContentViewController> {
  public:
    static constexpr const char* kClassName = "WyxCircleSubscribeContentViewController";

    const std::string& subscribeName() const { return subscribeName_; }
    void setSubscribeName(std::string name) { subscribeName_ = std::move(name); }

  private:
    std::string subscribeName_;
};
