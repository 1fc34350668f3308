#pragma once

#include "demo/core/DemoConfig.h"
#include "demo/core/DemoData.h"
#include "demo/core/SessionRegistry.h"

namespace demo {

// What every site shares: the configuration, the demo data and the issued session keys (the
// gateway issues them; sign-on pages hand them out as cookies).
struct DemoContext {
    explicit DemoContext(DemoConfig c)
        : config(std::move(c)),
          data(config.dataDir),
          sessions([this] { return config.currentTime(); }, config.sessionLifetime) {}
    DemoContext(const DemoContext&) = delete;
    DemoContext& operator=(const DemoContext&) = delete;

    double now() const { return config.currentTime(); }

    DemoConfig config;
    DemoData data;
    SessionRegistry sessions;
};

}  // namespace demo
