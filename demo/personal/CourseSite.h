#pragma once

#include "demo/core/Site.h"

namespace demo {

// The course site, plain HTTP: the user's course list "/knowledge/mobile/mycourses.xhtml" that
// the mine tab's "我的课单" opens. Its address is also the knowledge site's base address that the
// questionnaire-address request carries ("knowledgeSite.address").
class CourseSite final : public Site {
  public:
    std::string_view name() const override { return "courseSite"; }
    std::string_view host() const override { return "127.0.0.42"; }
    std::vector<std::string> moreSettingsKeys() const override { return {"knowledgeSite.address"}; }
    void route(httplib::Server& server) override;
};

}  // namespace demo
