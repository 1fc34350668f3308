/*
 * Delivers a user's learning records to the service from the front of a list kept in memory and in
 * a JSON file. add() puts a record in the list and store() queues a write; when that write ends,
 * writeEnded() marks the record as written and flush() sends the front one through transfer(). The
 * answer arrives in sent() or failed(), which change the list, store it again and, except after a
 * transport failure, flush once more. sending_ and signOutSends_ hold flush() back while calls are
 * out, so endSend() has to run before the next flush.
 */
#include "app/course/sync/KibStudyRecordQueue.h"

#include <algorithm>
#include <set>

#include "app/course/model/KibCourseLearnProgress.h"
#include "app/course/model/KibCourseStatistic.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UUID.h"
#include "platform/net/Reachability.h"

using platform::FileManager;

namespace {

constexpr const char* kRecordsKey = "records";

// The keys are the ones entryOf() reads back: a key renamed only here would make stored records be
// refused or lose their session at the next load.
nlohmann::json toJson(const KibStudyRecordQueue::Entry& entry) {
    return {{"id", entry.id},
            {"kind", entry.kind},
            {"record", entry.record},
            {"session", entry.session},
            {"failedOnce", entry.failedOnce}};
}

// Takes a stored value only with an id, one of the two known kinds and an object as its record,
// since entries are found by id and transfer() picks the call by kind. A missing session or
// failedOnce is no reason to refuse: they become "" and false.
std::optional<KibStudyRecordQueue::Entry> entryOf(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    KibStudyRecordQueue::Entry entry;
    entry.id = platform::Json::text(value, "id").value_or("");
    entry.kind = platform::Json::text(value, "kind").value_or("");
    entry.session = platform::Json::text(value, "session").value_or("");
    entry.failedOnce = value.value("failedOnce", false);
    if (const auto* record = platform::Json::member(value, "record")) entry.record = *record;
    const bool known = entry.kind == KibStudyRecordQueue::kStudyKind ||
                       entry.kind == KibStudyRecordQueue::kProgressKind;
    if (entry.id.empty() || !known || !entry.record.is_object()) return std::nullopt;
    return entry;
}

// A file that is no queue moves aside under a name of its own, so nothing in it is lost and the
// next record starts a new file.
void setAside(const std::filesystem::path& path) {
    auto aside = path;
    aside += ".damaged-" + platform::UUID::UUIDString();
    const auto moved = FileManager::moveItem(path, aside);
    KIB_LOG_WARN("study record queue unreadable, set aside as " + aside.filename().string() +
                 (moved.ok() ? "" : " failed: " + moved.error.message()));
}

std::string userOf(const nlohmann::json& record) {
    return platform::Json::text(record, "user_id").value_or("");
}

}  // namespace

std::shared_ptr<KibStudyRecordQueue> KibStudyRecordQueue::shared() {
    static std::shared_ptr<KibStudyRecordQueue> instance;
    if (!instance) {
        instance = std::make_shared<KibStudyRecordQueue>();
        // After a reset the next shared() makes a new queue with nothing in memory, which reads
        // the files again and registers its own reset.
        platform::SharedInstances::registerReset("KibStudyRecordQueue", [] { instance.reset(); });
    }
    return instance;
}

KibStudyRecordQueue::KibStudyRecordQueue() {
    // The observer captures a bare this, so the destructor has to remove it before the object is
    // gone.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::net::kReachabilityChangedNotification, nullptr,
        [this](const platform::Notification&) {
            if (platform::net::Reachability::shared()->isReachable()) flush();
        });
}

KibStudyRecordQueue::~KibStudyRecordQueue() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::optional<std::filesystem::path> KibStudyRecordQueue::fileOf(const std::string& userId) {
    const auto folder = platform::Sandbox::current()->userFolder(userId);
    if (!folder) return std::nullopt;
    return *folder / kFileName;
}

// No folder or no file means an empty queue. A file that gives no bytes, no JSON or no array under
// "records" is set aside as a whole, while a single element that entryOf() refuses is just skipped
// and the rest keep their order.
std::vector<KibStudyRecordQueue::Entry> KibStudyRecordQueue::entries(const std::string& userId) {
    std::vector<Entry> entries;
    const auto path = fileOf(userId);
    if (!path || !FileManager::exists(*path)) return entries;
    const auto bytes = FileManager::readFile(*path);
    const auto parsed = bytes ? platform::JsonText::parse(*bytes) : std::nullopt;
    const auto* list = parsed ? platform::Json::member(*parsed, kRecordsKey) : nullptr;
    if (!list || !list->is_array()) {
        setAside(*path);
        return entries;
    }
    for (const auto& value : *list) {
        if (auto entry = entryOf(value)) entries.push_back(std::move(*entry));
    }
    return entries;
}

bool KibStudyRecordQueue::write(const std::filesystem::path& file,
                                const std::vector<Entry>& entries) {
    // An empty queue is stored as no file at all, which entries() reads back as an empty list.
    if (entries.empty()) {
        if (FileManager::exists(file)) FileManager::removeItem(file);
        return true;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : entries) list.push_back(toJson(entry));
    const auto text = platform::JsonText::compact({{kRecordsKey, list}});
    // The folder has to be there before the file can be put in it, so a failure here skips the
    // replace. Mode 0600 lets only the owner read and write the file.
    auto status = FileManager::createDirectory(file.parent_path());
    if (status.ok()) status = FileManager::replaceFileAtomically(file, text, 0600);
    if (!status.ok()) KIB_LOG_WARN("study record queue not written: " + status.error.message());
    return status.ok();
}

// Reads the file at the first call for a user and answers from memory after that. The pointer
// stays good while other users are added, because a std::map does not move its elements.
KibStudyRecordQueue::UserRecords* KibStudyRecordQueue::recordsOf(const std::string& userId) {
    const auto file = fileOf(userId);
    if (!file) return nullptr;
    auto found = users_.find(userId);
    // Another sandbox is another phone: what this one held in memory is not its file.
    if (found != users_.end() && found->second.file == *file) return &found->second;
    UserRecords records{*file, entries(userId), {}};
    // What came from the file is on disk already, so these records may go out without waiting for
    // a write.
    for (const auto& entry : records.entries) records.written.insert(entry.id);
    return &(users_[userId] = std::move(records));
}

// Both places are cleared together, so that written names only records that are still in the list.
void KibStudyRecordQueue::forget(UserRecords& records, const std::string& id) {
    std::erase_if(records.entries, [&](const Entry& one) { return one.id == id; });
    records.written.erase(id);
}

void KibStudyRecordQueue::passOnTraceId(UserRecords& records, const Entry& start,
                                        const std::string& traceId) {
    // The session's later records were made before its start was answered.
    for (auto& one : records.entries) {
        if (one.session != start.session || one.kind != kStudyKind) continue;
        // Fills only what is empty: if a start is answered with t9 and its session holds one
        // record without a trace id and one with t1, they end up with t9 and t1.
        if (platform::Json::text(one.record, "trace_id").value_or("").empty())
            one.record["trace_id"] = traceId;
    }
}

void KibStudyRecordQueue::store(const std::string& userId, const UserRecords& records) {
    std::vector<std::string> ids;
    for (const auto& entry : records.entries) ids.push_back(entry.id);
    std::weak_ptr<KibStudyRecordQueue> weak = shared();
    // The write works on its own copies, because the main thread goes on changing the list
    // meanwhile. The ids are those of this very snapshot, so a record added later is not marked as
    // written by it.
    writes_.asyncThenMain(
        [file = records.file, entries = records.entries] { write(file, entries); },
        [weak, userId, ids] {
            if (auto self = weak.lock()) self->writeEnded(userId, ids);
        });
}

void KibStudyRecordQueue::writeEnded(const std::string& userId,
                                     const std::vector<std::string>& ids) {
    const auto found = users_.find(userId);
    if (found == users_.end()) return;
    auto& records = found->second;
    bool newlyWritten = false;
    for (const auto& id : ids) {
        // A record can leave the list while its write is still running, since sendBeforeSignOut()
        // does not wait for writes. Marking it then would leave an id in written that nothing
        // removes.
        const bool kept = std::ranges::any_of(records.entries,
                                              [&](const Entry& entry) { return entry.id == id; });
        // insert() reports true only for an id that was not in the set. With A known and B new, a
        // write of both gives true; writing the same two again gives false and starts no run.
        if (kept) newlyWritten |= records.written.insert(id).second;
    }
    // Only a record that may now go out starts a run: the rewrite after a failed call must not
    // send the same record again at once.
    if (newlyWritten) flush();
}

// The list is oldest first, so the last match wins: with 1000 and then 5000 waiting for the
// resource, the result is 5000. A matching record without a readable number leaves the earlier
// value standing.
std::optional<double> KibStudyRecordQueue::waitingProgress(const std::string& userId,
                                                           const std::string& resourceId) {
    std::optional<double> newest;
    const auto* records = recordsOf(userId);
    if (!records) return newest;
    for (const auto& entry : records->entries) {
        if (entry.kind != kProgressKind) continue;
        if (platform::Json::text(entry.record, "resource_id").value_or("") != resourceId) continue;
        const auto* value = platform::Json::member(entry.record, "progress");
        if (const auto number = value ? platform::Json::number(*value) : std::nullopt)
            newest = *number;
    }
    return newest;
}

// A study record comes with no failure callback, so its caller is not told when a call fails or is
// refused.
void KibStudyRecordQueue::addStudy(const KibCourseStatistic& record, const std::string& session,
                                   StudyAnswered answered) {
    Entry entry{platform::UUID::UUIDString(), kStudyKind, record.toDictionary(), session};
    add(userOf(entry.record), std::move(entry), {std::move(answered), nullptr, nullptr});
}

void KibStudyRecordQueue::addProgress(const KibCourseLearnProgress& record,
                                      ProgressAnswered answered, Failed failed) {
    Entry entry{platform::UUID::UUIDString(), kProgressKind, record.toDictionary(), ""};
    add(userOf(entry.record), std::move(entry), {nullptr, std::move(answered), std::move(failed)});
}

void KibStudyRecordQueue::add(const std::string& userId, Entry entry, Callbacks callbacks) {
    // Registered before anything is sent, because a call can fail at once and failed() looks the
    // callbacks up by id.
    callbacks_[entry.id] = std::move(callbacks);
    auto* records = recordsOf(userId);
    if (!records) {
        // No folder to keep it in (nobody signed in): it goes out once, as it always did.
        if (!sending_) send(userId, entry);
        return;
    }
    records->entries.push_back(std::move(entry));
    store(userId, *records);
    // The new record is not in written yet, so this can only send an older one at the front. If
    // the list was empty before, nothing goes out here and writeEnded() starts the run.
    flush();
}

void KibStudyRecordQueue::flush() {
    // A call cancelled from outside answers nothing and must not hold the queue up.
    std::erase_if(signOutSends_,
                  [](const auto& one) { return one.second && one.second->isCancelled(); });
    if (!signOutSends_.empty()) return;
    if (sending_ && !(inFlight_ && inFlight_->isCancelled())) return;
    // A cancelled call never gets to endSend(), so its mark is cleared here. Its record is still
    // in the list and can be sent again.
    sending_.reset();
    const auto userId = KibPayload::currentUserId();
    const auto* records = recordsOf(userId);
    if (!records || records->entries.empty()) return;
    // A copy: a call that fails at once changes the list on the way.
    const auto front = records->entries.front();
    // If the front record is not written yet, nothing behind it is tried, as that would break the
    // order; writeEnded() flushes again.
    if (records->written.contains(front.id)) send(userId, front);
}

// Goes through the list without looking at written, as there is no time to wait for the disk. With
// the start of s1, a progress record, a later record of s1 and a later record of s2 waiting, all
// go out but the later record of s1.
void KibStudyRecordQueue::sendBeforeSignOut() {
    const auto userId = KibPayload::currentUserId();
    std::set<std::string> unstarted;
    const auto* records = recordsOf(userId);
    // A copy: a call that fails at once changes the list on the way.
    const auto waiting = records ? records->entries : std::vector<Entry>{};
    for (const auto& entry : waiting) {
        const bool study = entry.kind == kStudyKind;
        const bool start =
            study && platform::Json::text(entry.record, "type").value_or("") == "start";
        if (study && !start && unstarted.contains(entry.session)) continue;
        // Noted before the check for a running send, so that a session whose start is already on
        // its way keeps its later records back too.
        if (start) unstarted.insert(entry.session);
        const bool running = sending_ && entry.id == sendingId_;
        if (running || signOutSends_.contains(entry.id)) continue;
        // The mark below goes on a copy. The entry in the list gets it from failed(), and only if
        // the call does fail.
        auto sent = entry;
        // Its session's later records wait for its answer, as they do after a failed start.
        if (start) sent.failedOnce = true;
        signOutSends_[entry.id] = transfer(userId, sent);
    }
}

void KibStudyRecordQueue::send(const std::string& userId, const Entry& entry) {
    // Set before the call is made: one that fails at once runs endSend() inside transfer(), and a
    // mark set after that would keep flush() blocked.
    sending_ = userId;
    sendingId_ = entry.id;
    inFlight_ = transfer(userId, entry);
}

void KibStudyRecordQueue::endSend(const Entry& entry) {
    // An id found in signOutSends_ belongs to a sign-out call, and the run's own send stays
    // marked. Any other id is taken for the run's own.
    if (signOutSends_.erase(entry.id) == 0) sending_.reset();
}

std::shared_ptr<OrvHTTPRequest> KibStudyRecordQueue::transfer(const std::string& userId,
                                                              const Entry& entry) {
    auto engine = KibHTTPEngine::sharedEngine();
    // The callbacks below carry copies of the user and the entry, since the list or the signed-in
    // user may change before the answer. The weak pointer lets an answer that comes after a reset
    // fall away.
    std::weak_ptr<KibStudyRecordQueue> weak = shared();
    auto onError = [weak, userId, entry](const OrvRequestError& error) {
        if (auto self = weak.lock()) self->failed(userId, entry, error);
    };
    if (entry.kind == kStudyKind) {
        return engine->sendCourseStudyAndSave(
            makeModel<KibCourseStatistic>(entry.record),
            [weak, userId, entry](const KibPayload::Answer& reply) {
                if (auto self = weak.lock()) self->sent(userId, entry, reply);
            },
            onError);
    }
    return engine->sendCourseLearnProgress(
        makeModel<KibCourseLearnProgress>(entry.record),
        [weak, userId, entry](bool) {
            if (auto self = weak.lock()) self->sent(userId, entry, std::nullopt);
        },
        onError);
}

void KibStudyRecordQueue::sent(const std::string& userId, const Entry& entry,
                               const KibPayload::Answer& reply) {
    if (auto* records = recordsOf(userId)) {
        forget(*records, entry.id);
        const bool lateStart =
            entry.failedOnce && platform::Json::text(entry.record, "type").value_or("") == "start";
        const auto traceId = reply ? platform::Json::text(*reply, "trace_id") : std::nullopt;
        // Done after the start has left the list and before the store, so that one write covers
        // both changes.
        if (lateStart && traceId && !traceId->empty()) passOnTraceId(*records, entry, *traceId);
        store(userId, *records);
    }
    endSend(entry);
    // Taken out of the map before being called, so they are heard once. The send has been ended by
    // then, so a callback that adds a record finds the queue ready for it.
    const auto callbacks = callbacks_.extract(entry.id);
    if (!callbacks.empty()) {
        if (callbacks.mapped().study) callbacks.mapped().study(reply);
        if (callbacks.mapped().progress) callbacks.mapped().progress(true);
    }
    flush();
}

void KibStudyRecordQueue::failed(const std::string& userId, const Entry& entry,
                                 const OrvRequestError& error) {
    endSend(entry);
    // A positive code is the service's own refusal; zero or less counts as a transport failure and
    // keeps the record.
    const bool refused = error.messageCode() > 0;
    if (refused) {
        KIB_LOG_WARN("study record refused by the service (" + std::to_string(error.messageCode()) +
                     "), dropped");
    }
    if (auto* records = recordsOf(userId)) {
        if (refused) {
            forget(*records, entry.id);
        } else {
            for (auto& one : records->entries) {
                // The entry passed in is a copy, so the one in the list is looked up by id. The
                // store below keeps the mark across a restart.
                if (one.id == entry.id) one.failedOnce = true;
            }
        }
        store(userId, *records);
    }
    const auto found = callbacks_.find(entry.id);
    if (found != callbacks_.end() && found->second.failed) found->second.failed(error);
    // After a transport failure the callbacks stay for the answer of a later try, so failed may be
    // called more than once for one record. Nothing is flushed in that case, because the same
    // front record would go out again at once.
    if (refused) {
        callbacks_.erase(entry.id);
        flush();
    }
}
