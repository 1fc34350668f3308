#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An absolute URL split into its parts, for address and cookie checks. As strict as the
// platform's URL-from-text: blanks, controls, non-ASCII bytes, " < > \ ^ ` { | }, a second "#",
// brackets outside an IPv6 host and a "%" without two hex digits make the text no URL (escape it
// first). The parts keep their escapes; only the scheme and the host are lower-cased.
class URL {
  public:
    static std::optional<URL> parse(std::string_view text);

    const std::string& absoluteString() const { return text_; }
    const std::string& scheme() const { return scheme_; }
    // True for "scheme://…" (even with an empty host, as in "file:///tmp/a").
    bool hasAuthority() const { return hasAuthority_; }
    const std::optional<std::string>& user() const { return user_; }
    // Lower-cased; an IPv6 host keeps its brackets ("[::1]").
    const std::string& host() const { return host_; }
    const std::optional<uint16_t>& port() const { return port_; }
    // The given port, else 80 for http and 443 for https.
    std::optional<uint16_t> effectivePort() const;
    const std::string& path() const { return path_; }
    // Without the "?"; present but empty for "…?".
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

  private:
    bool parseAuthority(std::string_view authority);

    std::string text_;
    std::string scheme_;
    bool hasAuthority_ = false;
    std::optional<std::string> user_;
    std::string host_;
    std::optional<uint16_t> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace platform
