#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "demo/core/Site.h"

namespace gateway::test {

// A loopback site that answers every GET or POST of a path with what the test put there, for
// answers the demo servers never give (a document of the wrong shape, names the demo cleans, a
// page on another scheme of a demo host). It keeps the paths asked for.
class CannedSite final : public demo::Site {
  public:
    struct Answer {
        std::string body;
        std::string contentType = "application/json";
        int status = 200;
        // Sent as "Location" when not empty (a redirect).
        std::string location = {};
    };

    CannedSite(std::string name, std::string host, bool secure = false)
        : name_(std::move(name)), host_(std::move(host)), secure_(secure) {}

    std::string_view name() const override { return name_; }
    std::string_view host() const override { return host_; }
    bool secure() const override { return secure_; }
    void route(httplib::Server& server) override {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            seen_.push_back(req.path);
            auto it = answers_.find(req.path);
            if (it == answers_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            if (!it->second.location.empty()) res.set_header("Location", it->second.location);
            res.set_content(it->second.body, it->second.contentType);
        };
        server.Get(".*", handler);
        server.Post(".*", handler);
    }

    void answer(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    std::vector<std::string> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

  private:
    std::string name_;
    std::string host_;
    bool secure_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> seen_;
};

}  // namespace gateway::test
