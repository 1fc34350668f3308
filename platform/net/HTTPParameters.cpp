/*
 * Keeps named JSON values in a vector and turns them into flat text pairs or a form-encoded
 * string. Values come in through set, which the list constructor and both fromJSON overloads use
 * as well, so repeated names follow one rule. On the way out, fieldPairs walks each value with
 * flatten, and formEncoded escapes and joins those pairs.
 */
#include "platform/net/HTTPParameters.h"

#include <algorithm>

namespace platform::net {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string scalarText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_null()) return "";
    return value.dump();
}

// {"p":{"x":[1,true]}} gives the pair "p[x][]" with "1" twice. An empty object or array adds no
// pair, unlike null.
void flatten(const std::string& name, const nlohmann::json& value, Pairs& out) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            flatten(name + "[" + it.key() + "]", it.value(), out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) flatten(name + "[]", item, out);
    } else {
        out.emplace_back(name, scalarText(value));
    }
}

std::string escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type keeps bytes above 127 positive, so that c >> 4 stays within hex: 0xC3
    // becomes "%C3".
    for (unsigned char c : text) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

template <typename Json>
HTTPParameters fromObject(const Json& object) {
    HTTPParameters params;
    if (!object.is_object()) return params;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The copy into plain json sorts the keys of nested objects, so an ordered_json keeps its
        // order at the top level only.
        params.set(it.key(), nlohmann::json(it.value()));
    }
    return params;
}

}  // namespace

HTTPParameters::HTTPParameters(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

HTTPParameters HTTPParameters::fromJSON(const nlohmann::json& object) {
    return fromObject(object);
}

HTTPParameters HTTPParameters::fromJSON(const nlohmann::ordered_json& object) {
    return fromObject(object);
}

void HTTPParameters::set(std::string name, nlohmann::json value) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.first == name; });
    if (it != entries_.end()) {
        it->second = std::move(value);
    } else {
        entries_.emplace_back(std::move(name), std::move(value));
    }
}

// The pointer goes into entries_, and a later set that adds a name may move that storage.
const nlohmann::json* HTTPParameters::find(std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.first == name) return &e.second;
    }
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> HTTPParameters::fieldPairs() const {
    Pairs out;
    for (const auto& [name, value] : entries_) flatten(name, value, out);
    return out;
}

std::string HTTPParameters::formEncoded() const {
    std::string out;
    for (const auto& [name, value] : fieldPairs()) {
        // Even an empty name and value add "=", so out is empty only before the first pair.
        if (!out.empty()) out += '&';
        out += escape(name) + "=" + escape(value);
    }
    return out;
}

}  // namespace platform::net
