#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageCacheType.h"
#include "platform/ui/WebImageOptions.h"

namespace platform {

namespace net {
class HTTPClient;
class HTTPOperation;
}  // namespace net

// Why a picture did not load: the HTTP error's code for a transfer (a status, or a negative
// URL-loading code), or one of the codes below.
struct WebImageError {
    static constexpr long kBadURL = -1000;
    static constexpr long kNotAPicture = -2001;
    static constexpr long kFailedBefore = -2002;
    long code = 0;
    std::string localizedDescription;
};

// One load: cancelling it means no completion of it runs.
class WebImageOperation {
  public:
    void cancel();
    bool isCancelled() const { return cancelled_; }

  private:
    friend class WebImageManager;
    bool cancelled_ = false;
    std::function<void()> onCancel_;
};

// The image loader: a picture by address from the memory cache, else the disk cache, else the
// network through the HTTP client, stored in both caches under the key of the address. One
// replaceable cache-key function, read as each load starts; none means the whole address.
// Loads of one address at once share one transfer. Main thread only; completions run on the
// main run loop (a memory hit at once, as the platform does). A downloaded answer is decoded and
// written to the disk cache on the shared work queue before its waiters hear of it.
class WebImageManager {
  public:
    using Completion =
        std::function<void(std::shared_ptr<const Image> image, std::optional<WebImageError> error,
                           ImageCacheType cacheType, const std::string& url)>;
    using CacheKeyFilter = std::function<std::string(const std::string& url)>;

    static constexpr std::size_t kMaxConcurrentDownloads = 6;
    static constexpr double kDownloadTimeout = 15;

    // The shared loader; SharedInstances::resetAll() drops it with its transfers.
    static WebImageManager& sharedManager();
    WebImageManager();
    ~WebImageManager();

    const CacheKeyFilter& cacheKeyFilter() const { return cacheKeyFilter_; }
    void setCacheKeyFilter(CacheKeyFilter filter) { cacheKeyFilter_ = std::move(filter); }
    std::string cacheKeyForURL(const std::string& url) const;

    std::shared_ptr<WebImageOperation> downloadImageWithURL(const std::string& url,
                                                            WebImageOptions options,
                                                            Completion completion);

    void setMaxConcurrentDownloads(std::size_t count) { maxConcurrent_ = count ? count : 1; }
    // Test hooks: the key each of the latest loads used, in order (the record keeps the last
    // kRecordedLoadKeys, so a long use does not grow it without end); the addresses that failed.
    static constexpr std::size_t kRecordedLoadKeys = 1000;
    const std::vector<std::string>& loadKeys() const { return loadKeys_; }
    bool hasFailed(const std::string& url) const { return failedURLs_.count(url) > 0; }

  private:
    struct Waiter;
    struct Download;

    void lookUpDisk(const std::shared_ptr<Waiter>& waiter);
    void fetch(const std::shared_ptr<Waiter>& waiter);
    void startWaiting();
    void start(const std::shared_ptr<Download>& download);
    void finished(const std::shared_ptr<Download>& download, long status, const std::string& body,
                  std::optional<WebImageError> error);
    // The answer's end on the main thread: the caches and the waiters. The disk files already
    // written (by the work queue) are not written again.
    void settle(const std::shared_ptr<Download>& download, const std::string& body,
                std::shared_ptr<const Image> image, std::optional<WebImageError> error,
                const std::set<std::filesystem::path>& written);
    void detach(const std::shared_ptr<Waiter>& waiter);
    net::HTTPClient& client();

    CacheKeyFilter cacheKeyFilter_;
    std::unique_ptr<net::HTTPClient> client_;
    std::map<std::string, std::shared_ptr<Download>> downloads_;
    std::deque<std::shared_ptr<Download>> waiting_;
    std::size_t running_ = 0;
    std::size_t maxConcurrent_ = kMaxConcurrentDownloads;
    std::set<std::string> failedURLs_;
    std::vector<std::string> loadKeys_;
    std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

}  // namespace platform
