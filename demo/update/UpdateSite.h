#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// The update service: "/Check/<appId>/<iphone|ipad>" answers the offer of update.json, and the
// installation manifest the offer points at.
class UpdateSite final : public Site {
  public:
    explicit UpdateSite(DemoContext& context) : context_(context) {}

    std::string_view name() const override { return "update"; }
    std::string_view host() const override { return "127.0.0.4"; }
    void route(httplib::Server& server) override;
    std::optional<ControlResult> command(const std::vector<std::string>& words) override;
    std::string commandHelp() const override;

    // Replace the offered version or the enforce flag of every offer; nothing goes back to the
    // demo data.
    void setOfferedVersion(std::optional<std::string> code);
    void setEnforced(std::optional<bool> enforced);
    // The answer for an app and device kind, or nothing when the data offers none.
    std::optional<nlohmann::json> offer(const std::string& appId, const std::string& kind) const;

  private:
    void check(const httplib::Request& req, httplib::Response& res);
    void manifest(const httplib::Request& req, httplib::Response& res);

    DemoContext& context_;
    mutable std::mutex mutex_;
    std::optional<std::string> version_;
    std::optional<bool> enforced_;
};

}  // namespace demo
