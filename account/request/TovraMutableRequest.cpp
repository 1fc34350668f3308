/*
 * Keeps a request's headers as an ordered list with lookup by name regardless of letter case, and
 * looks up parameters by exact key.
 */
#include "account/request/TovraMutableRequest.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameField(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, so a char above 127 must go through
               // unsigned char first.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void TovraMutableRequest::setValue(const std::string& value, const std::string& field) {
    for (auto& [name, existing] : headers) {
        if (sameField(name, field)) {
            // The header keeps its position and its original spelling.
            existing = value;
            return;
        }
    }
    headers.emplace_back(field, value);
}

std::optional<std::string> TovraMutableRequest::valueForHeader(const std::string& field) const {
    for (const auto& [name, value] : headers) {
        if (sameField(name, field)) return value;
    }
    return std::nullopt;
}

std::optional<std::string> tovraParam(const TovraParams& params, const std::string& key) {
    for (const auto& [name, value] : params) {
        // With duplicate keys the first one wins.
        if (name == key) return value;
    }
    return std::nullopt;
}
