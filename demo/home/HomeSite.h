#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// A user's avatar picture as the personal home site keeps it.
struct Avatar {
    std::string bytes;
    std::string contentType;
    int version = 0;
};

// The personal home site: avatar uploads ("/api/blog/api_update_avatar.php", a multipart form
// with "uid" and the picture "pic") and the avatars themselves under "/avatar/<uid>/...". A demo
// user who has uploaded nothing shows the demo picture data/files/photo.png. Uploads live in
// memory; a user id is checked to be a plain name before it keys anything.
class HomeSite final : public Site {
  public:
    explicit HomeSite(DemoContext& context) : context_(context) {}

    std::string_view name() const override { return "homeSite"; }
    std::string_view host() const override { return "127.0.0.8"; }
    void route(httplib::Server& server) override;

    std::optional<Avatar> avatar(const std::string& userId) const;

    static constexpr std::size_t maxAvatar = 4 * 1024 * 1024;

  private:
    void upload(const httplib::Request& req, httplib::Response& res);
    void serve(const httplib::Request& req, httplib::Response& res) const;
    bool isDemoUser(const std::string& userId) const;

    DemoContext& context_;
    mutable std::mutex mutex_;
    std::map<std::string, Avatar> avatars_;
};

}  // namespace demo
