#include "app/message/pages/WyxCircleSubscribePages.h"

#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/WyxCircleSubscribeAccount.h"
#include "platform/foundation/Json.h"

template <class Base>
void WyxCircleSubscribePage<Base>::viewDidLoad() {
    Base::viewDidLoad();
    platform::WeakRef<WyxCircleSubscribePage> weak(this);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, WyxCircleSubscribeAccount::kNotification, nullptr,
        [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->updateSubId(notification);
        });
}

template <class Base>
void WyxCircleSubscribePage<Base>::updateSubId(const platform::Notification& notification) {
    auto account = WyxCircleSubscribeAccount::newAccount(notification, subscribeId_);
    if (!account) return;
    subscribeId_ = platform::Json::text(account->subscribeId()).value_or("");
    // Two accounts' articles never mix on one page.
    this->clearRows();
    this->setSubscription(account);
}

template class WyxCircleSubscribePage<WyxSubscribeHistoryViewController>;
template class WyxCircleSubscribePage<WyxSubscribeContentViewController>;
