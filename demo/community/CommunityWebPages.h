#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "demo/core/DemoContext.h"

namespace httplib {
class Server;
}

namespace demo {

class Site;

// What the community site's web pages saw of one request.
struct WebPageRequest {
    std::string path;
    std::string query;
    // The "Cookie" header as sent, empty without one.
    std::string cookie;
};

// The community site's web pages for the app-wide web page, under "/kib/app/": a page that
// publishes all nine "orvapp_" globals, a page with a downloadable attachment, a page with an
// advertising redirect and an app link, a page that publishes nothing, a course page, and the
// attachments themselves (the demo's data/files); also the app's home web page and the help page
// (HomeWebPage.h). Every request is kept for tests.
class CommunityWebPages {
  public:
    CommunityWebPages(DemoContext& context, const Site& site) : context_(context), site_(site) {}

    void route(httplib::Server& server);

    std::vector<WebPageRequest> requests() const;
    void clearRequests();

  private:
    void record(const std::string& path, const std::string& query, const std::string& cookie);
    std::string page(const std::string& name) const;

    DemoContext& context_;
    const Site& site_;
    mutable std::mutex mutex_;
    std::vector<WebPageRequest> requests_;
};

}  // namespace demo
