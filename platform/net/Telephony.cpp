/*
 * Keeps the SIM's provider and the radio technology under one mutex and tells others when either
 * changes. A setter compares and stores under the lock, then releases it before telling anyone:
 * provider changes go to the registered handlers, radio changes to the notification centre.
 * Setting the value already held tells nobody.
 */
#include "platform/net/Telephony.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"

namespace platform::net {

Telephony& Telephony::shared() {
    // Never destroyed: shared instances made before it (static ones included) remove their
    // handlers from their destructors, which may run after this one's at exit.
    static Telephony& telephony = *new Telephony;
    // The static makes the registration happen once. The reset leaves nextId_ alone, so an id
    // handed out before it cannot remove a handler added after it.
    static const bool registered = [] {
        SharedInstances::registerReset("platform.Telephony", [] {
            std::lock_guard lock(telephony.mutex_);
            telephony.carrier_.reset();
            telephony.radio_.reset();
            telephony.handlers_.clear();
        });
        return true;
    }();
    (void)registered;
    return telephony;
}

std::optional<Carrier> Telephony::subscriberCellularProvider() const {
    std::lock_guard lock(mutex_);
    return carrier_;
}

std::optional<std::string> Telephony::currentRadioAccessTechnology() const {
    std::lock_guard lock(mutex_);
    return radio_;
}

void Telephony::setSubscriberCellularProvider(std::optional<Carrier> carrier) {
    std::vector<std::pair<HandlerId, CarrierHandler>> handlers;
    {
        std::lock_guard lock(mutex_);
        if (carrier_ == carrier) return;
        carrier_ = carrier;
        // Handlers are called from a copy outside the lock, because mutex_ is not recursive and a
        // handler may call back into this object. One added during the calls first hears the next
        // change.
        handlers = handlers_;
    }
    for (const auto& [id, handler] : handlers) handler(carrier);
}

void Telephony::setCurrentRadioAccessTechnology(std::optional<std::string> technology) {
    {
        std::lock_guard lock(mutex_);
        if (radio_ == technology) return;
        radio_ = technology;
    }
    NotificationCenter::defaultCenter().post(
        CTRadioAccessTechnologyDidChangeNotification, nullptr,
        {{kRadioAccessTechnologyUserInfoKey, technology.value_or("")}});
}

Telephony::HandlerId Telephony::addCarrierUpdateHandler(CarrierHandler handler) {
    std::lock_guard lock(mutex_);
    const HandlerId id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void Telephony::removeCarrierUpdateHandler(HandlerId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace platform::net
