/*
 * Keeps web responses in memory by request URL, within limits on entry count and total body bytes.
 * A map holds the responses, a list holds the same URLs with the oldest store first, and a byte
 * count tracks their sizes, so a change to one must update all three. Lookups leave the order
 * alone, so eviction goes by time of storing, not of use.
 */
#include "platform/web/WebResponseCache.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/SharedInstances.h"
#include "platform/net/URLParts.h"

namespace platform {

WebResponseCache& WebResponseCache::shared() {
    static WebResponseCache cache;
    static const bool registered = [] {
        // Assigns over the one object in place, so references already handed out stay valid.
        SharedInstances::registerReset("platform.WebResponseCache", [] { cache = {}; });
        return true;
    }();
    (void)registered;
    return cache;
}

void WebResponseCache::store(const std::string& requestURL, Response response) {
    if (!registered_ || response.data.size() > kMaxBytes) return;
    if (auto it = entries_.find(requestURL); it != entries_.end()) {
        bytes_ -= it->second.data.size();
        entries_.erase(it);
        order_.remove(requestURL);
    }
    // The size must be read before the move below, which can empty the data.
    bytes_ += response.data.size();
    entries_.emplace(requestURL, std::move(response));
    order_.push_back(requestURL);
    evict();
}

std::optional<WebResponseCache::Response> WebResponseCache::cachedResponseForURL(
    const std::string& requestURL) const {
    if (!registered_) return std::nullopt;
    auto it = entries_.find(requestURL);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void WebResponseCache::removeAllCachedResponses() {
    entries_.clear();
    order_.clear();
    bytes_ = 0;
}

std::size_t WebResponseCache::removeCachedResponsesForHost(const std::string& host) {
    std::string wanted = host;
    std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t removed = 0;
    for (auto it = order_.begin(); it != order_.end();) {
        const auto url = net::URLParts::parse(*it);
        // A URL that does not parse stays cached, whatever the host.
        if (!url || url->host != wanted) {
            ++it;
            continue;
        }
        auto entry = entries_.find(*it);
        bytes_ -= entry->second.data.size();
        entries_.erase(entry);
        it = order_.erase(it);
        ++removed;
    }
    return removed;
}

void WebResponseCache::evict() {
    // Drops the oldest until both limits hold: were the byte limit 100, sizes 40, 30 and 50 (120)
    // would lose the 40 and stop at 80.
    while (!order_.empty() && (entries_.size() > kMaxEntries || bytes_ > kMaxBytes)) {
        auto it = entries_.find(order_.front());
        bytes_ -= it->second.data.size();
        entries_.erase(it);
        order_.pop_front();
    }
}

}  // namespace platform
