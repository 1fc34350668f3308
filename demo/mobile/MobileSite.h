#pragma once

#include <atomic>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace demo {

// The mobile web site: its maintenance document "/maintain_notice.json", which says per
// application id whether the service is under maintenance, the course review page, and the
// exam entry a phone without the exam app opens in its browser.
class MobileSite final : public Site {
  public:
    explicit MobileSite(DemoContext& context) : context_(context) {}

    std::string_view name() const override { return "mobileSite"; }
    std::string_view host() const override { return "127.0.0.5"; }
    void route(httplib::Server& server) override;
    std::optional<ControlResult> command(const std::vector<std::string>& words) override;
    std::string commandHelp() const override;
    std::vector<AddressWithPath> addressesWithPath() const override {
        return {{"courseReview.address", kCourseReviewPath},
                {"mobileSite.examAddress", kExamEntryPath}};
    }

    // The course review placeholder page.
    static constexpr const char* kCourseReviewPath = "/course/review.html";
    // The online exam's entry page.
    static constexpr const char* kExamEntryPath = "/exam/entry";

    void setMaintenance(bool on) { maintenance_.store(on); }
    bool maintenance() const { return maintenance_.load(); }

  private:
    DemoContext& context_;
    std::atomic<bool> maintenance_{false};
};

}  // namespace demo
