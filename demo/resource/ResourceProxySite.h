#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"
#include "demo/gateway/CallGate.h"
#include "demo/resource/FileStore.h"
#include "demo/resource/UploadAnswer.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

// One image address as the proxy received it.
struct ImageRequest {
    std::string domain;
    std::string userId;
    std::string token;
    std::map<std::string, std::string> query;
    int httpStatus = 0;
};

// The resource and image proxy under "/home": multipart uploads, downloads of stored and demo
// files, and images by resource id.
class ResourceProxySite final : public Site {
  public:
    explicit ResourceProxySite(DemoContext& context)
        : context_(context), store_(context.config.storeDir, context.data) {}

    std::string_view name() const override { return "resourceProxy"; }
    std::string_view host() const override { return "127.0.0.3"; }
    void route(httplib::Server& server) override;
    // The open images' base address, "/player/img/open/" on this site.
    std::vector<AddressWithPath> addressesWithPath() const override {
        return {{"resourceProxy.openImageAddress", "/player/img/open/"}};
    }

    FileStore& store() { return store_; }
    // The address a stored or demo file is downloaded from.
    std::string downloadUrl(const std::string& id) const;
    std::vector<ImageRequest> imageRequests() const;
    // How later upload answers are written (a quoted literal unless told otherwise).
    void setUploadAnswerForm(UploadAnswerForm form) { answerForm_.store(form); }

    // Test hooks. The next upload of a file of that name is refused with HTTP 500 (once per
    // call). Uploads wait in the gate by their file name (hold(name, [])), and each also under
    // "name#n" as the n-th upload of that name, until a test lets them go, so that a test
    // answers several uploads, even two of one file, in the order it chooses.
    void failNextUploadOf(const std::string& fileName);
    CallGate& uploadGate() { return uploadGate_; }

    static constexpr std::size_t maxUpload = 64 * 1024 * 1024;
    static constexpr std::size_t keptImageRequests = 1000;
    // The picture an open image of an unknown id shows.

  private:
    void upload(const httplib::Request& req, httplib::Response& res);
    std::size_t countUpload(const std::string& fileName);
    void download(const httplib::Request& req, httplib::Response& res);
    void image(const httplib::Request& req, httplib::Response& res);
    static constexpr const char* kOpenImageStandIn = "photo.png";
    // The open picture of a resource at a resolution (covers, document pages, icons), whatever
    // the resolution asked.
    void openImage(const httplib::Request& req, httplib::Response& res) const;
    bool serveFile(const std::string& id, httplib::Response& res) const;
    // The token names this address's user and resource and has not expired.
    bool tokenAdmits(const ImageRequest& seen) const;

    DemoContext& context_;
    FileStore store_;
    mutable std::mutex mutex_;
    std::deque<ImageRequest> images_;
    std::atomic<UploadAnswerForm> answerForm_{UploadAnswerForm::quotedLiteral};
    std::multiset<std::string> failing_;
    std::map<std::string, std::size_t> uploadsByName_;
    CallGate uploadGate_;
};

// The content type a file name's suffix stands for.
std::string contentTypeOf(const std::string& name);

}  // namespace demo
