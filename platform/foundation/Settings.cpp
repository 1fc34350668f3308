/*
 * Flattens JSON settings into one map of dotted keys to texts and answers typed lookups from it.
 * Both loaders build a complete new map and only then move it over values_, so a failed load
 * leaves the old values in force. The typed getters go through find() and read the text anew at
 * each call, giving the caller's fallback when the key is absent or its text does not fit. Nothing
 * here locks, so callers must not load or set while another thread reads.
 */
#include "platform/foundation/Settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

// {"gateway": {"port": 80, "tls": true}} gives gateway.port = "80" and gateway.tls = "true". An
// array is kept whole as its JSON text. A null adds no key, so in a file with an "include" it
// leaves the included value standing.
void flatten(const nlohmann::json& value, const std::string& prefix,
             std::map<std::string, std::string, std::less<>>& out) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            flatten(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), out);
        }
    } else if (value.is_string()) {
        // Taken raw, because dump() would add quotes and escapes.
        out[prefix] = value.get<std::string>();
    } else if (!value.is_null()) {
        out[prefix] = value.dump();
    }
}

using SettingsValues = std::map<std::string, std::string, std::less<>>;

// Files a settings file may stand on, one upon the other, before a loop is taken for one.
constexpr int kMostIncludes = 8;

// The file's values over those of the file its "include" names (relative to it); nothing on a
// read or parse error anywhere along.
std::optional<SettingsValues> settingsOfFile(const std::filesystem::path& path, int depth) {
    std::ifstream in(path, std::ios::binary);
    // The first file has depth 0, so a file that includes itself is given up at depth 9 and the
    // whole load fails.
    if (!in || depth > kMostIncludes) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions switched off by the last argument, bad JSON comes back as a discarded value.
    auto parsed = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    SettingsValues values;
    if (const auto base = parsed.find("include"); base != parsed.end()) {
        if (!base->is_string()) return std::nullopt;
        auto included = settingsOfFile(path.parent_path() / base->get<std::string>(), depth + 1);
        if (!included) return std::nullopt;
        // The included values go in first so that flatten() overwrites them key by key: a.x = 1,
        // a.y = 2 below and a.y = 3 here leave a.x = 1, a.y = 3. "include" is erased so that it
        // does not become a setting.
        values = std::move(*included);
        parsed.erase("include");
    }
    flatten(parsed, "", values);
    return values;
}

}  // namespace

Settings& Settings::shared() {
    static Settings* instance = [] {
        auto* s = new Settings();
        // The reset empties the object rather than deleting it, so references from shared() stay
        // valid.
        SharedInstances::registerReset("Settings", [s] { s->clear(); });
        return s;
    }();
    return *instance;
}

bool Settings::loadFile(const std::string& path) {
    auto values = settingsOfFile(path, 0);
    if (!values) return false;
    values_ = std::move(*values);
    return true;
}

// An "include" is not followed here; it is stored like any other key.
bool Settings::loadJsonText(std::string_view text) {
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    std::map<std::string, std::string, std::less<>> values;
    flatten(parsed, "", values);
    values_ = std::move(values);
    return true;
}

std::optional<std::string> Settings::find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Settings::string(std::string_view key, std::string_view fallback) const {
    auto v = find(key);
    return v ? *v : std::string(fallback);
}

long long Settings::integer(std::string_view key, long long fallback) const {
    auto v = find(key);
    if (!v) return fallback;
    try {
        std::size_t used = 0;
        long long n = std::stoll(*v, &used);
        // stoll stops at the first character it cannot use: "12ab" uses 2 of 4 characters and
        // gives the fallback. Empty or too large a number throws, with the same outcome.
        return used == v->size() ? n : fallback;
    } catch (...) {
        return fallback;
    }
}

bool Settings::boolean(std::string_view key, bool fallback) const {
    auto v = find(key);
    if (!v) return fallback;
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    return fallback;
}

void Settings::set(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace platform
