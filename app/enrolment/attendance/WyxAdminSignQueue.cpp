/*
 * Keeps each class's unsent scans as text in the user defaults. Every change reads the stored
 * list, alters it in memory and writes the whole list back, so no copy is held between calls. read
 * and write must agree on the nesting: an outer archive holding a list, whose elements are
 * archives of single records.
 */
#include "app/enrolment/attendance/WyxAdminSignQueue.h"

#include <algorithm>

#include "app/enrolment/model/WyxAdminSignCommit.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/UserDefaults.h"

using platform::KeyedArchive;

std::string WyxAdminSignQueue::keyOf(const std::string& classId) {
    return kKeyPrefix + classId;
}

// A missing entry, unreadable text, a foreign class name or a value that is no list each give an
// empty result, so callers need no error path.
WyxAdminSignQueue::Records WyxAdminSignQueue::read(const std::string& classId) {
    Records records;
    const auto stored = platform::UserDefaults::standard().stringForKey(keyOf(classId));
    if (!stored) return records;
    const auto archive = KeyedArchive::fromText(*stored);
    if (!archive || archive->className() != kArchiveClass) return records;
    const auto list = archive->decodeObjectForKey(kRecordsKey);
    if (!list.is_array()) return records;
    for (const auto& value : list) {
        const auto element = KeyedArchive::fromValue(value);
        auto record = std::make_shared<WyxAdminSignCommit>();
        // Skips just the element that does not fit; the records around it are still returned.
        if (!element || element->className() != record->className()) continue;
        record->initWithCoder(*element);
        records.push_back(std::move(record));
    }
    return records;
}

bool WyxAdminSignQueue::add(const std::string& classId,
                            const std::shared_ptr<WyxAdminSignCommit>& record) {
    auto records = read(classId);
    const bool waiting = std::any_of(records.begin(), records.end(),
                                     [&](const auto& queued) { return queued->equalsTo(*record); });
    // A duplicate returns before the write, so the store is not touched.
    if (waiting) return false;
    records.push_back(record);
    write(classId, records);
    return true;
}

void WyxAdminSignQueue::removeSent(const std::string& classId, const Records& sent) {
    auto records = read(classId);
    // Compares by scan and not by pointer, since read builds new record objects each time. A null
    // entry in sent matches nothing.
    std::erase_if(records, [&](const auto& queued) {
        return std::any_of(sent.begin(), sent.end(),
                           [&](const auto& one) { return one && one->isSameScan(*queued); });
    });
    write(classId, records);
}

void WyxAdminSignQueue::write(const std::string& classId, const Records& records) {
    auto& store = platform::UserDefaults::standard();
    // An emptied queue loses its key instead of storing an empty list; read gives the same result
    // for both.
    if (records.empty()) {
        store.removeObjectForKey(keyOf(classId));
    } else {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& record : records) {
            KeyedArchive element(record->className());
            record->encodeWithCoder(element);
            list.push_back(element.value());
        }
        KeyedArchive archive(kArchiveClass);
        archive.encodeObject(list, kRecordsKey);
        store.setString(archive.text(), keyOf(classId));
    }
    // A failed write keeps the change in memory; the store writes it when the app closes.
    store.synchronize();
}
