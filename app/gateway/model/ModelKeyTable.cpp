/*
 * Keeps entries in declaration order, with a map from key to position for lookup. The two must
 * change together, or a position would name the wrong entry.
 */
#include "app/gateway/model/ModelKeyTable.h"

ModelKeyTable::ModelKeyTable(std::string className, const ModelKeyTable& base)
    : className_(std::move(className)), entries_(base.entries_), index_(base.index_) {}

ModelKeyTable& ModelKeyTable::drop(std::string key) {
    // The empty setter still gives find() an entry to return, so the key counts as known.
    return add({std::move(key), kBuilt, [](KeyValueModel&, const nlohmann::json&) {}, nullptr});
}

ModelKeyTable& ModelKeyTable::add(Entry entry) {
    // With keys a, b and a again, the second a replaces slot 0 whole, flags included, and b stays
    // at 1.
    auto [it, inserted] = index_.try_emplace(entry.key, entries_.size());
    if (inserted) {
        entries_.push_back(std::move(entry));
    } else {
        entries_[it->second] = std::move(entry);
    }
    return *this;
}

const ModelKeyTable::Entry* ModelKeyTable::find(const std::string& key) const {
    auto it = index_.find(key);
    if (it == index_.end() || (entries_[it->second].forms & kArchiveKey)) return nullptr;
    return &entries_[it->second];
}

bool ModelKeyTable::sendsAny() const {
    for (const auto& entry : entries_) {
        if (entry.forms & (kSent | kSentIfPresent)) return true;
    }
    return false;
}
