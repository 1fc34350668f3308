/*
 * Keeps secrets in a map in memory and mirrors them in one JSON file, with names and secrets as
 * hex. The constructor loads the file, and lookups are then served from the map alone. The setters
 * and removers share change(), which edits a copy of the map, swaps it in under mutex_ and submits
 * a write to writes_. That write runs save(), which passes the items on to write(). The shared
 * instance sits behind a mutex of its own and is flushed at process exit.
 */
#include "platform/foundation/Keychain.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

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
    // Unsigned, because a plain char of 0x80 or above may be negative and would index outside
    // digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Lowercase only, as toHex writes it: 'f' gives 15, while 'F' gives -1.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes toHex. An odd length or a single bad digit refuses the whole text; empty text gives an
// empty string.
std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexDigit(hex[i]);
        int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The high digit comes first: "4f" gives 4 << 4 | 15, the byte 0x4f.
        out += static_cast<char>(hi << 4 | lo);
    }
    return out;
}

std::optional<std::string> hexMember(const json& entry, std::string_view key) {
    const json* m = Json::member(entry, key);
    if (!m || !m->is_string()) return std::nullopt;
    return fromHex(m->get_ref<const std::string&>());
}

// No wanted name matches every value, whereas an empty one matches only an empty value.
bool matches(const std::string& value, std::optional<std::string_view> wanted) {
    return !wanted || value == *wanted;
}

struct StandardKeychain {
    std::mutex mutex;
    std::unique_ptr<Keychain> instance;
};

StandardKeychain& standardKeychain() {
    // Never deleted, so the exit handler and the reset callback can still use it while static
    // objects are being destroyed.
    static auto* state = [] {
        auto* s = new StandardKeychain();
        SharedInstances::registerReset("Keychain", [s] {
            // Declared before the lock, so it is destroyed after the lock is released: the old
            // keychain finishes its writes without holding up callers on this mutex.
            std::unique_ptr<Keychain> dropped;
            std::lock_guard lock(s->mutex);
            dropped.swap(s->instance);
        });
        // What a run changed reaches the file before the process ends.
        std::atexit([] { Keychain::flushStandard(); });
        return s;
    }();
    return *state;
}

}  // namespace

Keychain& Keychain::standard() {
    auto& state = standardKeychain();
    std::lock_guard lock(state.mutex);
    // Made on first use, so after a reset the next call takes the sandbox that is current then.
    if (!state.instance) state.instance = std::make_unique<Keychain>(Sandbox::current());
    return *state.instance;
}

bool Keychain::flushStandard() {
    auto& state = standardKeychain();
    // Held through the flush, so a reset on another thread cannot destroy the instance midway.
    std::lock_guard lock(state.mutex);
    return !state.instance || state.instance->flush();
}

Keychain::Keychain(std::shared_ptr<Sandbox> sandbox)
    : sandbox_(std::move(sandbox)), writes_([this] { return save(); }) {
    std::lock_guard lock(mutex_);
    loadLocked();
}

// The caller holds mutex_. A missing file, malformed text or another version leaves the items
// empty.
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
        // An entry with a missing or undecodable part is skipped and the rest still load; of two
        // entries with the same names, the later one wins.
        if (service && account && secret) {
            items_.insert_or_assign({std::move(*service), std::move(*account)}, std::move(*secret));
        }
    }
}

// The folder is private from its creation, like the file.
bool Keychain::makeFolder() const {
    if (!FileManager::createDirectory(sandbox_->library())) return false;
    // mkdir makes one level only, so the library folder must come first. An existing folder counts
    // as success and keeps its mode.
    return ::mkdir(sandbox_->keychains().c_str(), 0700) == 0 || errno == EEXIST;
}

bool Keychain::save() {
    return CoalescedSave::saveCopy(mutex_, dirty_, items_,
                                   [this](const Items& items) { return write(items); });
}

// Works only on the items it is given, never on items_, so it needs no lock for them.
bool Keychain::write(const Items& items) const {
    json entries = json::array();
    for (const auto& [name, secret] : items) {
        entries.push_back({{"service", toHex(name.first)},
                           {"account", toHex(name.second)},
                           {"secret", toHex(secret)}});
    }
    json document = {{"version", kFormatVersion}, {"items", std::move(entries)}};
    return makeFolder() &&
           FileManager::replaceFileAtomically(sandbox_->keychainFile(), Json::dump(document), 0600);
}

// The edit runs on a copy, so a folder that cannot be made leaves items_ untouched. An edit that
// touches nothing returns 0 without a write; that is still a value, so removeItem is true for an
// absent item.
std::optional<std::size_t> Keychain::change(const Edit& edit) {
    Items before;
    std::size_t touched = 0;
    {
        std::lock_guard lock(mutex_);
        Items next = items_;
        touched = edit(next);
        if (touched == 0) return 0;
        if (!makeFolder()) return std::nullopt;
        before = std::exchange(items_, std::move(next));
        dirty_ = true;
    }
    // mutex_ is free here because a write may run inside submit(), and save() works with the same
    // mutex.
    if (writes_.submit()) return touched;
    std::lock_guard lock(mutex_);
    items_ = std::move(before);
    return std::nullopt;
}

bool Keychain::setItem(std::string_view service, std::string_view account,
                       std::string_view secret) {
    return change([&](Items& items) {
               items.insert_or_assign({std::string(service), std::string(account)},
                                      std::string(secret));
               // Counts as touched even when the secret is the same, so a write is still
               // submitted.
               return std::size_t(1);
           })
        .has_value();
}

std::optional<std::string> Keychain::item(std::string_view service,
                                          std::string_view account) const {
    std::lock_guard lock(mutex_);
    auto it = items_.find({std::string(service), std::string(account)});
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

bool Keychain::removeItem(std::string_view service, std::string_view account) {
    return change([&](Items& items) {
               return items.erase({std::string(service), std::string(account)});
           })
        .has_value();
}

std::optional<std::size_t> Keychain::removeMatching(std::optional<std::string_view> service,
                                                    std::optional<std::string_view> account) {
    // With items (a, x), (a, y) and (b, x), service a and no account removes the first two and
    // returns 2. With neither given, the keychain is emptied.
    return change([&](Items& items) {
        return std::erase_if(items, [&](const auto& entry) {
            return matches(entry.first.first, service) && matches(entry.first.second, account);
        });
    });
}

bool Keychain::flush() {
    return writes_.flush();
}

std::vector<std::pair<std::string, std::string>> Keychain::itemNames() const {
    std::lock_guard lock(mutex_);
    std::vector<Name> names;
    for (const auto& entry : items_) names.push_back(entry.first);
    return names;
}

}  // namespace platform
