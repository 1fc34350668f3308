#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <string>

namespace platform {

// The response cache the app registers for its web pages at start-up: while registered, every
// page a web view fetches with GET and a 200 answer is kept in memory by its address, and is
// shown again when that address cannot be fetched (no network, host unreachable, time-out) or
// when the request asks for cached data first. Registering is what turns it on; the platform
// keeps nothing until then.
class WebResponseCache {
  public:
    struct Response {
        std::string URL;
        std::string MIMEType;
        std::string data;
    };

    static WebResponseCache& shared();

    void registerProtocol() { registered_ = true; }
    void unregisterProtocol() { registered_ = false; }
    bool isRegistered() const { return registered_; }

    void store(const std::string& requestURL, Response response);
    std::optional<Response> cachedResponseForURL(const std::string& requestURL) const;
    void removeAllCachedResponses();
    // Drops the answers of the pages on one host (compared without letter case); returns how
    // many went.
    std::size_t removeCachedResponsesForHost(const std::string& host);
    std::size_t count() const { return entries_.size(); }

    // Bounds so a long session of browsing cannot grow memory without end: the least recently
    // stored pages go first.
    static constexpr std::size_t kMaxEntries = 64;
    static constexpr std::size_t kMaxBytes = 16u << 20;

  private:
    void evict();

    bool registered_ = false;
    std::list<std::string> order_;  // oldest first
    std::map<std::string, Response> entries_;
    std::size_t bytes_ = 0;
};

}  // namespace platform
