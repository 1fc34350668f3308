#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The account module's own parameters: text keys and values in the order they were put in (the
// order the wire carries them). The key "pic" holds a JPEG picture's bytes.
using TovraParams = std::vector<std::pair<std::string, std::string>>;

// A request the module built and has not sent yet: any thread may build one, the transport
// hands it to the HTTP client on the main loop.
struct TovraMutableRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;
    double timeoutSeconds = 6;

    // Replaces a header of the same name (letter case ignored).
    void setValue(const std::string& value, const std::string& field);
    std::optional<std::string> valueForHeader(const std::string& field) const;
};

// The value under a key; nothing when absent.
std::optional<std::string> tovraParam(const TovraParams& params, const std::string& key);
