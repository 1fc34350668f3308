#pragma once

#include <memory>
#include <vector>

#include "app/message/pages/WyxMessageCentrePage.h"

class OrvRequestError;
class WyxSubscription;

// The message centre's second form: the user's subscriptions from the server, each with its
// count of unread stored articles, under the fixed row. A failed list is asked for again up
// to three times; the fourth failure shows its message. Rows cannot be deleted.
class WyxRevMessagesHomeViewController : public WyxMessageCentrePage {
  public:
    static constexpr int kRetries = 3;

    void continueGetMsgList() override;
    void requestSubcriptions();
    void getUnreadNums();
    void updateUnreadSubscriptionToReaded(const WyxSubscription& subscription);

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

    const std::vector<std::shared_ptr<WyxSubscription>>& subscriptions() const {
        return subscriptions_;
    }
    // Shared by every instance, as the retries of one page go on in the next.
    static int retryCount() { return retryCount_; }

  protected:
    long secondSectionRows() const override { return static_cast<long>(subscriptions_.size()); }

  private:
    void subscriptionsFailed(const OrvRequestError& error);

    std::vector<std::shared_ptr<WyxSubscription>> subscriptions_;
    static inline int retryCount_ = 0;
};
