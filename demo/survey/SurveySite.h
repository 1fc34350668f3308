#pragma once

#include "demo/core/Site.h"

namespace demo {

// The outside survey service, plain HTTP on a host of its own (no login cookie ever reaches
// it): its home page "/" and a survey "/s/<id>" with a link back to that home. Its home in both
// schemes goes to "survey.homeAddress" and "survey.secureHomeAddress".
class SurveySite final : public Site {
  public:
    static constexpr const char* kHomeTitle = "问卷调查服务首页";
    static constexpr const char* kHomeLink = "问卷服务首页";
    static constexpr const char* kSubmitLink = "提交问卷";

    std::string_view name() const override { return "survey"; }
    std::string_view host() const override { return "127.0.0.34"; }
    void route(httplib::Server& server) override;
    std::vector<AddressWithPath> addressesWithPath() const override {
        return {{"survey.homeAddress", "/"}};
    }
    std::vector<std::pair<std::string, std::string>> derivedSettings() const override;
};

}  // namespace demo
