#pragma once

#include "demo/core/Site.h"

namespace demo {

// The organisation's portal, plain HTTP: its home page "/", where the sign-on page's
// "门户首页" link leads.
class PortalSite final : public Site {
  public:
    std::string_view name() const override { return "portal"; }
    std::string_view host() const override { return "127.0.0.12"; }
    void route(httplib::Server& server) override;
};

}  // namespace demo
