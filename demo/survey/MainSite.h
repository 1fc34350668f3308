#pragma once

#include "demo/core/Site.h"

namespace demo {

// The organisation's main site, plain HTTP on a host of its own, one of the app's cookie hosts:
// its home page "/" says whether the signed-in user's login cookie came with the request.
class MainSite final : public Site {
  public:
    static constexpr const char* kTitle = "澄川集团主站";

    std::string_view name() const override { return "mainSite"; }
    std::string_view host() const override { return "127.0.0.35"; }
    void route(httplib::Server& server) override;
    std::vector<AddressWithPath> addressesWithPath() const override {
        return {{"mainSite.homeAddress", "/"}};
    }
};

}  // namespace demo
