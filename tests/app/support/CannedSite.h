#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "demo/core/Site.h"

namespace gateway::test {

// A loopback site that answers every GET or POST of a path with what the test put there, for
// answers the demo servers never give (a document of the wrong shape, names the demo cleans).
class CannedSite final : public demo::Site {
  public:
    struct Answer {
        std::string body;
        std::string contentType = "application/json";
        int status = 200;
    };

    CannedSite(std::string name, std::string host)
        : name_(std::move(name)), host_(std::move(host)) {}

    std::string_view name() const override { return name_; }
    std::string_view host() const override { return host_; }
    void route(httplib::Server& server) override {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            auto it = answers_.find(req.path);
            if (it == answers_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, it->second.contentType);
        };
        server.Get(".*", handler);
        server.Post(".*", handler);
    }

    void answer(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }

  private:
    std::string name_;
    std::string host_;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
};

}  // namespace gateway::test
