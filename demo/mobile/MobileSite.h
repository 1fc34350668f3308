#pragma once

#include <atomic>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace demo {

// The mobile web site: its maintenance document "/maintain_notice.json", which says per
// application id whether the service is under maintenance, and the course review page.
class MobileSite final : public Site {
  public:
    explicit MobileSite(DemoContext& context) : context_(context) {}

    std::string_view name() const override { return "mobileSite"; }
    std::string_view host() const override { return "127.0.0.5"; }
    void route(httplib::Server& server) override;
    std::optional<ControlResult> command(const std::vector<std::string>& words) override;
    std::string commandHelp() const override;
    std::vector<AddressWithPath> addressesWithPath() const override {
        return {{"courseReview.address", kCourseReviewPath}};
    }

    // The course review placeholder page.
    static constexpr const char* kCourseReviewPath = "/course/review.html";

    void setMaintenance(bool on) { maintenance_.store(on); }
    bool maintenance() const { return maintenance_.load(); }

  private:
    DemoContext& context_;
    std::atomic<bool> maintenance_{false};
};

}  // namespace demo
