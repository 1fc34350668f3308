/*
 * Keeps typed values in a map guarded by mutex_ and mirrors them to a JSON file. The constructor
 * loads the file; setters change the map and set dirty_, and synchronize() submits a write to
 * writes_, which calls back save() and through it write(). Getters copy a value out under the lock
 * and convert the copy afterwards. save() takes mutex_ itself, so writes_ must not be made to run
 * or finish a write while that lock is held.
 */
#include "platform/foundation/UserDefaults.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

using json = nlohmann::json;
// A file with another version number loads as an empty store, so raising this discards what was
// saved unless loadLocked() learns to read the old form.
constexpr int kUserDefaultsFormatVersion = 1;

// Each value is stored as a one-member object whose key names its kind, so that a date, a real
// number with no fraction and a flag all come back as what they were.
json encode(const PropertyValue& value) {
    using Kind = PropertyValue::Kind;
    switch (value.kind()) {
        case Kind::Text:
            return {{"s", *value.text()}};
        case Kind::Integer:
            return {{"i", value.integerReading()}};
        case Kind::Number:
            return {{"r", value.doubleReading()}};
        case Kind::Boolean:
            return {{"b", value.boolReading()}};
        case Kind::Date:
            return {{"d", *value.date()}};
        case Kind::List: {
            // Items are encoded recursively, so each carries its own kind: a list of 1 and true
            // becomes {"a": [{"i": 1}, {"b": true}]}.
            json items = json::array();
            for (const auto& item : *value.list()) items.push_back(encode(item));
            return {{"a", std::move(items)}};
        }
        case Kind::Dictionary: {
            json members = json::object();
            for (const auto& [key, item] : *value.dictionary()) members[key] = encode(item);
            return {{"o", std::move(members)}};
        }
    }
    return nullptr;
}

// Declared ahead because decode() and the two container readers call each other.
std::optional<PropertyValue> decode(const json& stored);

std::optional<PropertyValue> decodeList(const json& items) {
    if (!items.is_array()) return std::nullopt;
    PropertyValue::List list;
    for (const auto& item : items) {
        auto v = decode(item);
        // One unreadable item fails the whole list, and with it any container around it, rather
        // than shifting the items behind it.
        if (!v) return std::nullopt;
        list.push_back(std::move(*v));
    }
    return PropertyValue(std::move(list));
}

std::optional<PropertyValue> decodeDictionary(const json& members) {
    if (!members.is_object()) return std::nullopt;
    PropertyValue::Dictionary dictionary;
    for (auto it = members.begin(); it != members.end(); ++it) {
        auto v = decode(it.value());
        if (!v) return std::nullopt;
        dictionary.emplace(it.key(), std::move(*v));
    }
    return PropertyValue(std::move(dictionary));
}

// Nothing for anything this version did not write.
std::optional<PropertyValue> decode(const json& stored) {
    // Exactly one member is required, as encode() writes it; with more, the kind would be
    // ambiguous.
    if (!stored.is_object() || stored.size() != 1) return std::nullopt;
    const std::string& tag = stored.begin().key();
    const json& v = stored.begin().value();
    if (tag == "s" && v.is_string()) return PropertyValue(v.get<std::string>());
    if (tag == "i" && v.is_number_integer()) return PropertyValue(v.get<std::int64_t>());
    // Takes any JSON number, so {"r": 2} still reads as a real, whereas "i" refuses 2.5 instead of
    // rounding it.
    if (tag == "r" && v.is_number()) return PropertyValue(v.get<double>());
    if (tag == "b" && v.is_boolean()) return PropertyValue(v.get<bool>());
    if (tag == "d" && v.is_number()) return PropertyValue(PropertyValue::Date{v.get<double>()});
    if (tag == "a") return decodeList(v);
    if (tag == "o") return decodeDictionary(v);
    return std::nullopt;
}

struct StandardDefaults {
    std::mutex mutex;
    std::unique_ptr<UserDefaults> instance;
};

// The state is never deleted, so that the reset and the exit handler registered here find it
// intact even late in the process. Both are registered once, by the static's initializer.
StandardDefaults& standardDefaults() {
    static auto* state = [] {
        auto* s = new StandardDefaults();
        SharedInstances::registerReset("UserDefaults", [s] {
            // Declared before the lock, so it is destroyed after the lock is released: the
            // destructor's final write then does not hold up other users of the shared state.
            std::unique_ptr<UserDefaults> dropped;
            std::lock_guard lock(s->mutex);
            dropped.swap(s->instance);
        });
        // What a run changed reaches the file before the process ends.
        std::atexit([] { UserDefaults::flushStandard(); });
        return s;
    }();
    return *state;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    auto& state = standardDefaults();
    std::lock_guard lock(state.mutex);
    // The returned reference is good only until a reset drops the instance, so callers should not
    // keep it across one.
    if (!state.instance) state.instance = std::make_unique<UserDefaults>(Sandbox::current());
    return *state.instance;
}

bool UserDefaults::flushStandard() {
    auto& state = standardDefaults();
    std::lock_guard lock(state.mutex);
    // Holding the lock during the flush keeps a reset from destroying the instance meanwhile. With
    // no instance there is nothing to write, which counts as success.
    return !state.instance || state.instance->flush();
}

UserDefaults::UserDefaults(std::shared_ptr<Sandbox> sandbox)
    : sandbox_(std::move(sandbox)), writes_([this] { return save(); }) {
    // loadLocked() expects its caller to hold mutex_.
    std::lock_guard lock(mutex_);
    loadLocked();
}

UserDefaults::~UserDefaults() {
    {
        std::lock_guard lock(mutex_);
        // Changes that were never synchronized are asked for here; without this, flush() would
        // have no request for them.
        if (dirty_) writes_.request();
    }
    // Outside the block above, because the write needs mutex_ and would otherwise wait for it
    // forever.
    writes_.flush();
}

void UserDefaults::loadLocked() {
    values_.clear();
    auto bytes = FileManager::readFile(sandbox_->userDefaultsFile());
    if (!bytes) return;
    auto document = Json::parse(*bytes);
    if (!document || !document->is_object()) return;
    const json* values = Json::member(*document, "values");
    // The values are read only when the version matches and they form an object; otherwise the
    // store stays empty, as cleared above.
    if (Json::integer(*document, "version") != kUserDefaultsFormatVersion || !values ||
        !values->is_object()) {
        return;
    }
    for (auto it = values->begin(); it != values->end(); ++it) {
        // An entry that cannot be decoded is skipped by itself, and the other keys still load.
        if (auto v = decode(it.value())) values_.emplace(it.key(), std::move(*v));
    }
}

bool UserDefaults::save() {
    {
        // The lock ends with this block, since saveCopy() is handed the same mutex and std::mutex
        // cannot be locked twice by one thread.
        std::lock_guard lock(mutex_);
        if (failsSynchronize_) return false;
    }
    return CoalescedSave::saveCopy(mutex_, dirty_, values_,
                                   [this](const Values& values) { return write(values); });
}

// Works on the values passed in, not on values_, so it needs no lock while it encodes and touches
// the disk.
bool UserDefaults::write(const Values& values) const {
    json stored = json::object();
    for (const auto& [key, value] : values) stored[key] = encode(value);
    json document = {{"version", kUserDefaultsFormatVersion}, {"values", std::move(stored)}};
    // The folder comes first, and if it cannot be made the file is not attempted. Mode 0600 leaves
    // the file readable and writable by its owner alone.
    return FileManager::createDirectory(sandbox_->preferences()) &&
           FileManager::replaceFileAtomically(sandbox_->userDefaultsFile(), Json::dump(document),
                                              0600);
}

std::optional<PropertyValue> UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The map's std::less<> lets a string_view be looked up without building a std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v ? v->stringReading() : std::nullopt;
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v ? v->integerReading() : 0;
}

double UserDefaults::doubleForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v ? v->doubleReading() : 0.0;
}

bool UserDefaults::boolForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v && v->boolReading();
}

std::optional<double> UserDefaults::dateForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v ? v->date() : std::nullopt;
}

std::optional<PropertyValue::List> UserDefaults::arrayForKey(std::string_view key) const {
    auto v = objectForKey(key);
    // A missing key and a value of another kind both give nothing, so a caller cannot tell them
    // apart here.
    if (!v || !v->list()) return std::nullopt;
    return *v->list();
}

std::optional<PropertyValue::Dictionary> UserDefaults::dictionaryForKey(
    std::string_view key) const {
    auto v = objectForKey(key);
    if (!v || !v->dictionary()) return std::nullopt;
    return *v->dictionary();
}

void UserDefaults::setObject(PropertyValue value, std::string_view key) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::move(value));
    // Set even when the new value equals the old one, so storing the same value again still leads
    // to a write.
    dirty_ = true;
}

void UserDefaults::setObject(std::optional<PropertyValue> value, std::string_view key) {
    if (value) {
        // The lock is taken inside the called methods; taking it here as well would deadlock.
        setObject(std::move(*value), key);
    } else {
        removeObjectForKey(key);
    }
}

void UserDefaults::setString(std::string value, std::string_view key) {
    setObject(PropertyValue(std::move(value)), key);
}

void UserDefaults::setInteger(std::int64_t value, std::string_view key) {
    setObject(PropertyValue(value), key);
}

void UserDefaults::setDouble(double value, std::string_view key) {
    setObject(PropertyValue(value), key);
}

void UserDefaults::setBool(bool value, std::string_view key) {
    setObject(PropertyValue(value), key);
}

void UserDefaults::setDate(double secondsSince1970, std::string_view key) {
    // The Date wrapper keeps the kind: the value is stored under "d", where setDouble() would
    // store the same number under "r".
    setObject(PropertyValue(PropertyValue::Date{secondsSince1970}), key);
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Removing a missing key leaves dirty_ alone, so it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

bool UserDefaults::synchronize() {
    {
        std::lock_guard lock(mutex_);
        if (failsSynchronize_) return false;
        // Tested before the folder is made, so a call with nothing unsaved touches no disk.
        if (!dirty_) return true;
        // A folder that cannot be made is told now; the write itself waits for the queue.
        if (!FileManager::createDirectory(sandbox_->preferences())) return false;
    }
    // Called after the lock is released, because a submit that follows a failed write may run
    // save() at once on this thread.
    return writes_.submit();
}

bool UserDefaults::flush() {
    return writes_.flush();
}

std::map<std::string, PropertyValue, std::less<>> UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so later changes to the store do not show in it.
    return values_;
}

void UserDefaults::setFailsSynchronizeForTesting(bool fails) {
    std::lock_guard lock(mutex_);
    // save() reads this too, so a write already waiting also fails if it begins while the flag is
    // set.
    failsSynchronize_ = fails;
}

}  // namespace platform
