#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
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
// advertising redirect and an app link, a page that publishes nothing, a course page, an online
// course's lesson (a link on and a link into an app), and the attachments themselves (the demo's
// data/files); also the app's home web page and the help page (HomeWebPage.h) and the training
// tab's pages (TrainingWebPages.h). Every request is kept for tests.
class CommunityWebPages {
  public:
    // The address of another site by its name, for links to it.
    using AddressOf = std::function<std::string(std::string_view)>;

    CommunityWebPages(DemoContext& context, const Site& site, AddressOf addressOf = {})
        : context_(context), site_(site), addressOf_(std::move(addressOf)) {}

    void route(httplib::Server& server);

    std::vector<WebPageRequest> requests() const;
    void clearRequests();

  private:
    void record(const std::string& path, const std::string& query, const std::string& cookie);
    std::string page(const std::string& name) const;
    // The training tab's pages (TrainingWebPages.h).
    void routeTraining(httplib::Server& server);

    DemoContext& context_;
    const Site& site_;
    AddressOf addressOf_;
    mutable std::mutex mutex_;
    std::vector<WebPageRequest> requests_;
};

}  // namespace demo
