#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gateway/KibPayload.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "platform/foundation/SerialQueue.h"

class KibCourseLearnProgress;
class KibCourseStatistic;
class OrvRequestError;

// The study and progress records of each user that have not reached the learning service yet,
// in a file of their own under the user's folder (Documents/<user id>/KibStudyRecordQueue.json).
// A record is written there before it goes out and leaves when the service took it, so a record
// made offline, or whose call failed, is sent again: when the network comes back, after the next
// sign-in and when a course page opens. Records go out one at a time in the order they were
// made, so a later one never overtakes an earlier one; a transport failure stops the run and
// keeps the rest, a record the service answered with a refusal of its own is dropped with a log
// line, since sending it again would be refused again. A file that cannot be read is set aside
// next to it with a log line and the queue starts empty. The queue keeps each user's records in
// memory from the first time it needs them and writes the file off the main thread, one write
// after the other, so that a tap that ends a video does not wait for the disk; a record goes out
// only once the write that holds it has ended. Main thread only.
class KibStudyRecordQueue {
  public:
    static constexpr const char* kFileName = "KibStudyRecordQueue.json";
    static constexpr const char* kStudyKind = "study";
    static constexpr const char* kProgressKind = "progress";

    struct Entry {
        std::string id;
        std::string kind;
        nlohmann::json record;
        // Ties the records of one study session together; empty for progress records.
        std::string session;
        // Its send failed once: a start answered later hands its trace id to its session.
        bool failedOnce = false;
    };
    using StudyAnswered = std::function<void(const KibPayload::Answer&)>;
    using ProgressAnswered = std::function<void(bool)>;
    using Failed = std::function<void(const OrvRequestError&)>;

    // Made on first use; SharedInstances::resetAll() drops it.
    static std::shared_ptr<KibStudyRecordQueue> shared();
    KibStudyRecordQueue();
    ~KibStudyRecordQueue();

    // Queues the record for its user and sends what waits. The callbacks hear of this record's
    // own answer while this run of the app lasts.
    void addStudy(const KibCourseStatistic& record, const std::string& session,
                  StudyAnswered answered);
    void addProgress(const KibCourseLearnProgress& record, ProgressAnswered answered,
                     Failed failed);
    // Sends the signed-in user's waiting records, unless a send is under way.
    void flush();
    // A sign-out is about to end the gateway session that signs the calls: the signed-in user's
    // waiting records go out now, at once, each signed while the key lasts. The later records of
    // a session whose start is still waiting stay for the user's next sign-in, so that they carry
    // the start's trace id. One that fails stays in the file as any failed record does.
    void sendBeforeSignOut();

    // The records kept on disk for the user, oldest first.
    static std::vector<Entry> entries(const std::string& userId);
    // The newest progress waiting for the user's resource, in the stored unit (milliseconds of
    // a video, the page of a document).
    std::optional<double> waitingProgress(const std::string& userId, const std::string& resourceId);
    static std::optional<std::filesystem::path> fileOf(const std::string& userId);

  private:
    struct Callbacks {
        StudyAnswered study;
        ProgressAnswered progress;
        Failed failed;
    };
    // A user's records as the file holds them once the writes queued so far have run.
    struct UserRecords {
        std::filesystem::path file;
        std::vector<Entry> entries;
        // The records whose write has ended (a failed write too: the record then goes out once
        // from memory, as it would with no file at all).
        std::set<std::string> written;
    };
    // None when the user has no folder to keep records in (nobody signed in).
    UserRecords* recordsOf(const std::string& userId);
    // Queues a write of the user's records as they are now.
    void store(const std::string& userId, const UserRecords& records);
    static void forget(UserRecords& records, const std::string& id);
    static void passOnTraceId(UserRecords& records, const Entry& start, const std::string& traceId);
    void writeEnded(const std::string& userId, const std::vector<std::string>& ids);
    void add(const std::string& userId, Entry entry, Callbacks callbacks);
    void send(const std::string& userId, const Entry& entry);
    std::shared_ptr<OrvHTTPRequest> transfer(const std::string& userId, const Entry& entry);
    // The record was answered: the run's own send ends, or the one it had at a sign-out.
    void endSend(const Entry& entry);
    void sent(const std::string& userId, const Entry& entry, const KibPayload::Answer& reply);
    void failed(const std::string& userId, const Entry& entry, const OrvRequestError& error);
    static bool write(const std::filesystem::path& file, const std::vector<Entry>& entries);

    std::map<std::string, Callbacks> callbacks_;
    // The user whose record is on its way, if one is, and its call: a call cancelled from
    // outside answers nothing and must not hold the queue up.
    std::optional<std::string> sending_;
    std::string sendingId_;
    std::shared_ptr<OrvHTTPRequest> inFlight_;
    // The records sent at a sign-out and not answered yet, by id: the run waits for them, so
    // that none of them goes out a second time.
    std::map<std::string, std::shared_ptr<OrvHTTPRequest>> signOutSends_;
    std::map<std::string, UserRecords> users_;
    // Last, so that it ends first: its destructor waits for the writes still queued.
    platform::SerialQueue writes_;
};
