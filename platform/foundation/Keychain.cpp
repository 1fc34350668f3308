#include "platform/foundation/Keychain.h"

#include <sys/stat.h>

#include <cerrno>

#include <nlohmann/json.hpp>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

using json = nlohmann::json;
constexpr int kFormatVersion = 1;

// Names and secrets are kept as hex, so any bytes survive the JSON file unchanged.
std::string toHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexDigit(hex[i]);
        int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi << 4 | lo);
    }
    return out;
}

std::optional<std::string> hexMember(const json& entry, std::string_view key) {
    const json* m = Json::member(entry, key);
    if (!m || !m->is_string()) return std::nullopt;
    return fromHex(m->get_ref<const std::string&>());
}

bool matches(const std::string& value, std::optional<std::string_view> wanted) {
    return !wanted || value == *wanted;
}

struct StandardKeychain {
    std::mutex mutex;
    std::unique_ptr<Keychain> instance;
};

StandardKeychain& standardKeychain() {
    static auto* state = [] {
        auto* s = new StandardKeychain();
        SharedInstances::registerReset("Keychain", [s] {
            std::unique_ptr<Keychain> dropped;
            std::lock_guard lock(s->mutex);
            dropped.swap(s->instance);
        });
        return s;
    }();
    return *state;
}

}  // namespace

Keychain& Keychain::standard() {
    auto& state = standardKeychain();
    std::lock_guard lock(state.mutex);
    if (!state.instance) state.instance = std::make_unique<Keychain>(Sandbox::current());
    return *state.instance;
}

Keychain::Keychain(std::shared_ptr<Sandbox> sandbox) : sandbox_(std::move(sandbox)) {
    std::lock_guard lock(mutex_);
    loadLocked();
}

void Keychain::loadLocked() {
    items_.clear();
    auto bytes = FileManager::readFile(sandbox_->keychainFile());
    if (!bytes) return;
    auto document = Json::parse(*bytes);
    if (!document || Json::integer(*document, "version") != kFormatVersion) return;
    const json* items = Json::member(*document, "items");
    if (!items || !items->is_array()) return;
    for (const auto& entry : *items) {
        auto service = hexMember(entry, "service");
        auto account = hexMember(entry, "account");
        auto secret = hexMember(entry, "secret");
        if (service && account && secret) {
            items_.insert_or_assign({std::move(*service), std::move(*account)}, std::move(*secret));
        }
    }
}

bool Keychain::saveLocked(const Items& items) {
    json entries = json::array();
    for (const auto& [name, secret] : items) {
        entries.push_back({{"service", toHex(name.first)},
                           {"account", toHex(name.second)},
                           {"secret", toHex(secret)}});
    }
    json document = {{"version", kFormatVersion}, {"items", std::move(entries)}};
    // The folder is private from its creation, like the file.
    if (!FileManager::createDirectory(sandbox_->library())) return false;
    if (::mkdir(sandbox_->keychains().c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (!FileManager::replaceFileAtomically(sandbox_->keychainFile(), Json::dump(document), 0600)) {
        return false;
    }
    items_ = items;
    return true;
}

bool Keychain::setItem(std::string_view service, std::string_view account,
                       std::string_view secret) {
    std::lock_guard lock(mutex_);
    Items next = items_;
    next.insert_or_assign({std::string(service), std::string(account)}, std::string(secret));
    return saveLocked(next);
}

std::optional<std::string> Keychain::item(std::string_view service,
                                          std::string_view account) const {
    std::lock_guard lock(mutex_);
    auto it = items_.find({std::string(service), std::string(account)});
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

bool Keychain::removeItem(std::string_view service, std::string_view account) {
    std::lock_guard lock(mutex_);
    Items next = items_;
    if (next.erase({std::string(service), std::string(account)}) == 0) return true;
    return saveLocked(next);
}

std::optional<std::size_t> Keychain::removeMatching(std::optional<std::string_view> service,
                                                    std::optional<std::string_view> account) {
    std::lock_guard lock(mutex_);
    Items next = items_;
    std::size_t removed = std::erase_if(next, [&](const auto& entry) {
        return matches(entry.first.first, service) && matches(entry.first.second, account);
    });
    if (removed == 0) return 0;
    if (!saveLocked(next)) return std::nullopt;
    return removed;
}

std::vector<std::pair<std::string, std::string>> Keychain::itemNames() const {
    std::lock_guard lock(mutex_);
    std::vector<Name> names;
    for (const auto& entry : items_) names.push_back(entry.first);
    return names;
}

}  // namespace platform
