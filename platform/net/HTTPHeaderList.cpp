/*
 * Keeps header fields in a plain vector and searches it from the front, so order and repeated
 * fields survive. Every lookup and removal compares names through sameName(), which makes
 * "content-type" and "Content-Type" the same field. A name that is absent is not an error: lookups
 * come back empty and removal changes nothing.
 */
#include "platform/net/HTTPHeaderList.h"

#include <algorithm>
#include <cctype>

namespace platform::net {

bool HTTPHeaderList::sameName(std::string_view a, std::string_view b) {
    // The sizes must match first, because std::equal reads as many characters from b as a has. The
    // casts keep bytes above 0x7F from reaching tolower as negative values, which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void HTTPHeaderList::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

void HTTPHeaderList::set(std::string name, std::string value) {
    auto first = std::find_if(fields_.begin(), fields_.end(),
                              [&](const Field& f) { return sameName(f.first, name); });
    if (first == fields_.end()) {
        add(std::move(name), std::move(value));
        return;
    }
    // The name is copied, not moved, because the removal below still compares against it. With
    // A=1, B=2, a=3, setting "a" to 9 leaves a=9, B=2: the new spelling replaces the old one.
    first->first = name;
    first->second = std::move(value);
    fields_.erase(std::remove_if(std::next(first), fields_.end(),
                                 [&](const Field& f) { return sameName(f.first, name); }),
                  fields_.end());
}

void HTTPHeaderList::remove(std::string_view name) {
    std::erase_if(fields_, [&](const Field& f) { return sameName(f.first, name); });
}

std::optional<std::string> HTTPHeaderList::find(std::string_view name) const {
    for (const auto& f : fields_) {
        if (sameName(f.first, name)) return f.second;
    }
    return std::nullopt;
}

std::vector<std::string> HTTPHeaderList::findAll(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& f : fields_) {
        if (sameName(f.first, name)) out.push_back(f.second);
    }
    return out;
}

std::size_t HTTPHeaderList::byteSize() const {
    std::size_t n = 0;
    // Each field counts four bytes beyond its name and value, so "Host" with "a.b" adds 4 + 3 + 4
    // = 11.
    for (const auto& f : fields_) n += f.first.size() + f.second.size() + 4;
    return n;
}

}  // namespace platform::net
