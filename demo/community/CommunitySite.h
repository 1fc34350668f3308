#pragma once

#include "demo/community/CommunityWebPages.h"
#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace demo {

// The community site; for now the lookup of a handed-over user by passport
// ("/kib/operation/user/passportgrab/<passport>/"), answered from data/passports.json. An unknown
// passport gets an empty JSON array, as the real site answers. It serves HTTPS: its pages that
// greet the signed-in user read the gateway's session key, which never travels over plain http.
class CommunitySite final : public Site {
  public:
    explicit CommunitySite(DemoContext& context, CommunityWebPages::AddressOf addressOf = {})
        : context_(context),
          addressOf_(addressOf),
          webPages_(context, *this, std::move(addressOf)) {}

    std::string_view name() const override { return "community"; }
    std::string_view host() const override { return "127.0.0.7"; }
    bool secure() const override { return true; }
    void route(httplib::Server& server) override;
    // The circle server, whose topic share and featured pages the site serves.
    std::vector<std::string> moreSettingsKeys() const override { return {"circle.address"}; }

    // The web pages under "/kib/app/" and what they saw.
    CommunityWebPages& webPages() { return webPages_; }

  private:
    DemoContext& context_;
    CommunityWebPages::AddressOf addressOf_;
    CommunityWebPages webPages_;
};

}  // namespace demo
