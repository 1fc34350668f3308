#pragma once

#include "demo/core/DemoConfig.h"
#include "demo/core/DemoData.h"
#include "demo/core/RunChanges.h"
#include "demo/core/SessionRegistry.h"

namespace demo {

// What every site shares: the configuration, the demo data, the issued session keys (the
// gateway issues them; sign-on pages hand them out as cookies), the one-use sign-on tickets (the
// sign-on site issues them, the gateway redeems them) and the account service's access tokens
// (the account service issues them, the mobile-network sign-on accepts them).
struct DemoContext {
    explicit DemoContext(DemoConfig c)
        : config(std::move(c)),
          data(config.dataDir),
          sessions([this] { return config.currentTime(); }, config.sessionLifetime),
          tickets([this] { return config.currentTime(); }, config.ticketLifetime),
          accessTokens([this] { return config.currentTime(); }, config.accessTokenLifetime) {}
    DemoContext(const DemoContext&) = delete;
    DemoContext& operator=(const DemoContext&) = delete;

    double now() const { return config.currentTime(); }

    DemoConfig config;
    DemoData data;
    SessionRegistry sessions;
    SessionRegistry tickets;
    SessionRegistry accessTokens;
    // Passwords, sent SMS codes and avatars changed for the run.
    RunChanges changes;
};

}  // namespace demo
