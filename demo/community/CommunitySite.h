#pragma once

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace demo {

// The community site; for now the lookup of a handed-over user by passport
// ("/kib/operation/user/passportgrab/<passport>/"), answered from data/passports.json. An unknown
// passport gets an empty JSON array, as the real site answers.
class CommunitySite final : public Site {
  public:
    explicit CommunitySite(DemoContext& context) : context_(context) {}

    std::string_view name() const override { return "community"; }
    std::string_view host() const override { return "127.0.0.7"; }
    void route(httplib::Server& server) override;

  private:
    DemoContext& context_;
};

}  // namespace demo
