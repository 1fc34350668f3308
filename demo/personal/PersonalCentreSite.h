#pragma once

#include "demo/core/Site.h"

namespace demo {

struct DemoContext;

// The personal-centre site, plain HTTP: the user's personal page "/id/", the registration page
// "/id/extensions/" a first-time user completes, whose last link "完成注册" brings up the app's
// main shell, and the avatar
// "/id/openaccount/sendphoto?uid=…" of a demo user (404 for anyone else).
class PersonalCentreSite final : public Site {
  public:
    explicit PersonalCentreSite(DemoContext& context) : context_(context) {}
    std::string_view name() const override { return "personalCentre"; }
    std::string_view host() const override { return "127.0.0.13"; }
    void route(httplib::Server& server) override;

  private:
    DemoContext& context_;
};

}  // namespace demo
