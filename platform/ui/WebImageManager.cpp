/*
 * Loads pictures by address from the memory cache, then the disk cache, then the network. A load
 * that passes the early failure checks becomes a waiter; waiters for one address gather on a
 * single download, which queues until a transfer slot is free. A successful transfer gives its
 * slot back, is decoded on the work queue and ends in settle, which updates the caches and answers
 * the waiters. Posted work, transfer handlers and cancel hooks hold a weak copy of the manager's
 * life token and check it before touching the manager, since a reset of the shared instances
 * destroys it.
 */
#include "platform/ui/WebImageManager.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/ImageCache.h"

namespace platform {

struct WebImageManager::Waiter {
    std::string url;
    std::string key;
    WebImageOptions options = 0;
    Completion completion;
    std::shared_ptr<WebImageOperation> operation;
    // A refresh shows the cached picture first; the same bytes again change nothing.
    bool showedCached = false;
    // An empty optional never equals the fetched body, so the new picture is then delivered.
    std::optional<std::string> cachedBytes;
    // Weak because the download owns its waiters; a strong pointer back would keep both alive for
    // good.
    std::weak_ptr<Download> download;

    // Cancellation is checked at each call, so when one waiter's completion cancels another waiter
    // of the same answer, the second stays silent although settle still reaches it.
    void complete(std::shared_ptr<const Image> image, std::optional<WebImageError> error,
                  ImageCacheType type) const {
        if (!operation->isCancelled() && completion) completion(std::move(image), error, type, url);
    }
};

struct WebImageManager::Download {
    std::string url;
    bool lowPriority = false;
    std::vector<std::shared_ptr<Waiter>> waiters;
    // Set only while the transfer holds a slot; detach reads it to decide whether running_ must go
    // down.
    std::shared_ptr<net::HTTPOperation> http;
};

namespace {

// Failures that say nothing about the address itself, so it is tried again next time.
bool isPassing(long code) {
    switch (code) {
        case -999:   // cancelled
        case -1001:  // timed out
        case -1003:  // host not found
        case -1004:  // cannot connect
        case -1005:  // connection lost
        case -1009:  // offline
            return true;
        // A 404 lands here, so settle records the address and later loads fail at once unless they
        // ask for a retry; -1009 leaves the address free.
        default:
            return false;
    }
}

}  // namespace

void WebImageOperation::cancel() {
    if (cancelled_) return;
    // The flag goes up before the hook runs, so the load is already silent while detach gives up
    // its transfer.
    cancelled_ = true;
    if (auto hook = std::move(onCancel_)) hook();
}

WebImageManager& WebImageManager::sharedManager() {
    // The holder itself is never freed, so the registered reset can always reach it. A reset only
    // empties it, and the next call builds a new manager with no failed addresses.
    static auto* shared = [] {
        auto* made = new std::unique_ptr<WebImageManager>();
        SharedInstances::registerReset("WebImageManager.shared", [made] { made->reset(); });
        return made;
    }();
    if (!*shared) *shared = std::make_unique<WebImageManager>();
    return **shared;
}

WebImageManager::WebImageManager() = default;
// Defined here because the client and download types are incomplete in the header. alive_ is
// declared last and so destroyed first: callbacks set off while the other members go already find
// it expired.
WebImageManager::~WebImageManager() = default;

std::string WebImageManager::cacheKeyForURL(const std::string& url) const {
    return cacheKeyFilter_ ? cacheKeyFilter_(url) : url;
}

net::HTTPClient& WebImageManager::client() {
    if (!client_) client_ = std::make_unique<net::HTTPClient>();
    return *client_;
}

std::shared_ptr<WebImageOperation> WebImageManager::downloadImageWithURL(const std::string& url,
                                                                         WebImageOptions options,
                                                                         Completion completion) {
    auto operation = std::make_shared<WebImageOperation>();
    // Reports at once, before the caller holds the operation. It captures the completion by
    // reference, so it must not be used after the completion has moved into the waiter.
    const auto fail = [&](long code, std::string text) {
        if (completion)
            completion(nullptr, WebImageError{code, std::move(text)}, ImageCacheType::None, url);
        return operation;
    };
    if (url.empty()) return fail(WebImageError::kBadURL, "No picture address");
    if (failedURLs_.count(url) && !(options & web_image::RetryFailed))
        return fail(WebImageError::kFailedBefore, "The picture address failed before");

    auto waiter = std::make_shared<Waiter>();
    waiter->url = url;
    waiter->key = cacheKeyForURL(url);
    waiter->options = options;
    waiter->completion = std::move(completion);
    waiter->operation = operation;
    // With 1000 keys recorded the oldest is dropped first, so the push brings the count back to
    // 1000.
    if (loadKeys_.size() == kRecordedLoadKeys) loadKeys_.erase(loadKeys_.begin());
    loadKeys_.push_back(waiter->key);

    if (auto image = ImageCache::sharedImageCache().imageFromMemoryCacheForKey(waiter->key)) {
        waiter->complete(image, std::nullopt, ImageCacheType::Memory);
        if (!(options & web_image::RefreshCached)) return operation;
        waiter->showedCached = true;
        waiter->cachedBytes = ImageCache::sharedImageCache().diskDataForKey(waiter->key);
        fetch(waiter);
        return operation;
    }
    std::weak_ptr<const char> alive = alive_;
    // Posting the disk lookup hands the operation back first, which gives the caller a chance to
    // cancel before any file is read.
    RunLoop::main().post([this, alive, waiter] {
        if (!alive.expired()) lookUpDisk(waiter);
    });
    return operation;
}

void WebImageManager::lookUpDisk(const std::shared_ptr<Waiter>& waiter) {
    if (waiter->operation->isCancelled()) return;
    auto& cache = ImageCache::sharedImageCache();
    if (auto image = cache.imageFromDiskCacheForKey(waiter->key)) {
        waiter->complete(image, std::nullopt, ImageCacheType::Disk);
        if (!(waiter->options & web_image::RefreshCached)) return;
        waiter->showedCached = true;
        waiter->cachedBytes = cache.diskDataForKey(waiter->key);
    }
    fetch(waiter);
}

void WebImageManager::fetch(const std::shared_ptr<Waiter>& waiter) {
    auto& download = downloads_[waiter->url];
    if (!download) {
        download = std::make_shared<Download>();
        download->url = waiter->url;
        // The first waiter sets the priority; a normal load that joins later does not move the
        // download forward.
        download->lowPriority = waiter->options & web_image::LowPriority;
        // Normal downloads go before the first low one: with N1, L1 waiting, N2 gives N1, N2, L1,
        // and a further L2 goes to the end. Order within one priority stays first come, first
        // served.
        const auto firstLow = std::find_if(waiting_.begin(), waiting_.end(),
                                           [](const auto& d) { return d->lowPriority; });
        waiting_.insert(download->lowPriority ? waiting_.end() : firstLow, download);
    }
    download->waiters.push_back(waiter);
    waiter->download = download;
    std::weak_ptr<const char> alive = alive_;
    // The waiter owns the operation and the operation owns this hook, so a strong capture would
    // form a cycle.
    std::weak_ptr<Waiter> weakWaiter = waiter;
    waiter->operation->onCancel_ = [this, alive, weakWaiter] {
        auto w = weakWaiter.lock();
        if (!alive.expired() && w) detach(w);
    };
    startWaiting();
}

// A download is waiting, transferring or being decoded. In the last state it has neither a queue
// place nor a transfer, so losing its last waiter only unlists it, and a later load of the address
// starts afresh.
void WebImageManager::detach(const std::shared_ptr<Waiter>& waiter) {
    auto download = waiter->download.lock();
    if (!download) return;
    std::erase(download->waiters, waiter);
    if (!download->waiters.empty()) return;
    // Nobody waits for this transfer any more.
    if (download->http) {
        download->http->cancel();
        download->http = nullptr;
        --running_;
    }
    std::erase(waiting_, download);
    if (auto it = downloads_.find(download->url); it != downloads_.end() && it->second == download)
        downloads_.erase(it);
    startWaiting();
}

void WebImageManager::startWaiting() {
    // start raises running_, which ends the loop. A changed limit takes effect the next time this
    // runs; transfers above a lowered limit carry on.
    while (running_ < maxConcurrent_ && !waiting_.empty()) {
        auto next = waiting_.front();
        waiting_.pop_front();
        start(next);
    }
}

void WebImageManager::start(const std::shared_ptr<Download>& download) {
    ++running_;
    auto http = client().operation(download->url);
    http->setTimeout(kDownloadTimeout);
    std::weak_ptr<const char> alive = alive_;
    // The download owns the HTTP operation, which holds the handlers, so they may refer back to it
    // only weakly.
    std::weak_ptr<Download> weak = download;
    http->addCompletionHandler([this, alive, weak](const net::HTTPOperation::Ptr& op) {
        auto d = weak.lock();
        if (!alive.expired() && d) finished(d, op->statusCode(), op->responseData(), std::nullopt);
    });
    http->addErrorHandler(
        [this, alive, weak](const net::HTTPOperation::Ptr& op, const net::HTTPError& error) {
            auto d = weak.lock();
            if (!alive.expired() && d)
                finished(d, op->statusCode(), {},
                         WebImageError{error.code, error.localizedDescription});
        });
    download->http = http;
    client().enqueue(http);
}

void WebImageManager::finished(const std::shared_ptr<Download>& download, long,
                               const std::string& body, std::optional<WebImageError> error) {
    // The slot is given back before decoding, so the next transfer need not wait for it. Clearing
    // http keeps a cancel during decoding from counting the slot down twice.
    --running_;
    download->http = nullptr;
    if (error) {
        settle(download, body, nullptr, error, {});
        startWaiting();
        return;
    }
    // The decoding and the disk cache's files are no work for the main thread: they run on the
    // shared work queue, and the waiters hear once both are done. Meanwhile the download stays
    // listed, so a load of the same address that comes in between waits for the same answer.
    std::set<std::filesystem::path> files;
    // Paths are gathered here because the waiter list belongs to the main thread and may change
    // while the worker runs. Waiters with the same key collapse into one file.
    for (const auto& w : download->waiters) {
        if (!(w->options & web_image::CacheMemoryOnly))
            files.insert(ImageCache::defaultCachePathForKey(w->key));
    }
    std::weak_ptr<const char> alive = alive_;
    WorkQueue::global().asyncThenMain(
        [body, files] {
            auto image = Image::imageWithData(body);
            if (image) {
                for (const auto& file : files) ImageCache::writeDiskData(file, body);
            }
            return image;
        },
        [this, alive, download, body, files](std::shared_ptr<const Image> image) {
            if (alive.expired()) return;
            // This code does not count as passing, so an answer that cannot be decoded marks the
            // address as failed.
            auto error = image ? std::nullopt
                               : std::optional<WebImageError>(WebImageError{
                                     WebImageError::kNotAPicture, "The answer is not a picture"});
            settle(download, body, std::move(image), error, files);
        });
    startWaiting();
}

void WebImageManager::settle(const std::shared_ptr<Download>& download, const std::string& body,
                             std::shared_ptr<const Image> image, std::optional<WebImageError> error,
                             const std::set<std::filesystem::path>& written) {
    // Unlisted before completions run, so a load started from one gets a new transfer instead of
    // joining an answered download. The identity check spares a newer download of the same
    // address.
    if (auto it = downloads_.find(download->url); it != downloads_.end() && it->second == download)
        downloads_.erase(it);
    if (error && !isPassing(error->code)) failedURLs_.insert(download->url);
    if (!error) failedURLs_.erase(download->url);

    auto& cache = ImageCache::sharedImageCache();
    // A copy, because a completion may cancel a load, and detach then erases from the download's
    // own list.
    const auto waiters = download->waiters;
    for (const auto& w : waiters) {
        if (error) {
            w->complete(nullptr, error, ImageCacheType::None);
            continue;
        }
        // For a refresh whose bytes match those on disk, the picture is stored again but the
        // completion does not run a second time.
        const bool unchanged = w->showedCached && w->cachedBytes == body;
        // A waiter that came while the answer was decoded has its file written here.
        const bool toDisk = !(w->options & web_image::CacheMemoryOnly) &&
                            !written.count(ImageCache::defaultCachePathForKey(w->key));
        cache.storeImage(image, w->key, toDisk, body);
        if (!unchanged) w->complete(image, std::nullopt, ImageCacheType::None);
    }
}

}  // namespace platform
