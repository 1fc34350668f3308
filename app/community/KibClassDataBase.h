#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/community/cache/KibTopicArchive.h"
#include "app/community/cache/KibTopicCacheFile.h"

class KibTopic;
namespace platform {
class SerialQueue;
}

// The signed-in user's topic cache: for a key (a circle id or a class id) one list of topics,
// kept in Documents/<userId>/topics.sqlite. The file follows the user on every call, so a
// second user never reads or writes the first one's rows; while no user is signed in every
// operation fails as if the file could not be opened (logging "open database failed"). A file
// found damaged is moved aside and made anew; a file another connection holds is never moved
// aside (the operation fails). Main thread only: a list leaving the screen hands its first page
// to updateCourseIdInBackground, which archives it here and writes only that text off the main
// thread, one write after the other per file, so the page handed last is the one kept.
class KibClassDataBase : public std::enable_shared_from_this<KibClassDataBase> {
  public:
    using Topics = KibTopicArchive::Topics;
    using Done = std::function<void(bool)>;

    static constexpr std::string_view kFileName = "topics.sqlite";

    // Made on first use; resetDatabase() and platform::SharedInstances::resetAll() drop it.
    static std::shared_ptr<KibClassDataBase> sharedDatabase();
    static void resetDatabase();

    KibClassDataBase();
    ~KibClassDataBase();
    KibClassDataBase(const KibClassDataBase&) = delete;
    KibClassDataBase& operator=(const KibClassDataBase&) = delete;

    // How long an operation waits for another connection's lock before it fails.
    void setBusyTimeoutMilliseconds(int milliseconds) { busyTimeout_ = milliseconds; }

    // The signed-in user's file, set up when first met; empty while no user is signed in.
    std::string dbPath();

    // Sets the signed-in user's file up on its background queue, so that the first list that
    // reads its cache finds it ready; an operation that comes first sets it up itself, and a
    // file found damaged there is left to the next operation.
    void setUpInBackground();

    // False when the row exists already or the file cannot be opened.
    bool insertCourseWithCourseId(const std::string& courseId);
    // The same insert on the file's serial background queue, ahead of every later background
    // write of the key; a row that exists already is left as it is. A read that comes before it
    // has run finds no row, as it finds one never filled. A failure there is met afresh by the
    // next operation, as a write-back's is.
    void insertCourseIdInBackground(const std::string& courseId);
    // Nothing when there is no row, the row was never filled or the file cannot be opened.
    std::optional<Topics> getCourseWithCourseId(const std::string& courseId);
    // True also when no row has the key (nothing changes then).
    bool updateCourseId(const std::string& courseId, const Topics& topics);
    // The same write on the file's own serial background queue. The topics are archived before
    // this returns and the signed-in user's file is chosen now, so the write lands in that
    // user's file whoever is signed in when it runs; `done` (when given) gets the result on the
    // main run loop.
    void updateCourseIdInBackground(const std::string& courseId, const Topics& topics,
                                    Done done = nullptr);

  private:
    using Outcome = KibTopicCacheFile::Outcome;

    // The signed-in user's file, not yet set up; nothing while no user is signed in.
    std::optional<KibTopicCacheFile> userFile() const;
    std::optional<KibTopicCacheFile> currentFile();
    // Runs the operation on the user's file; a file found damaged or gone is made again and the
    // operation runs once more. Nothing when no user is signed in.
    template <class Operation>
    auto onFile(Operation operation)
        -> std::optional<decltype(operation(std::declval<const KibTopicCacheFile&>()))>;
    void failed(Outcome outcome);
    platform::SerialQueue& writeBackQueue(const std::filesystem::path& file);

    std::optional<std::filesystem::path> setUpPath_;
    int busyTimeout_ = KibTopicCacheFile::kBusyTimeoutMilliseconds;
    // Made on first use per file; each finishes its queued writes when the cache goes.
    std::map<std::filesystem::path, std::unique_ptr<platform::SerialQueue>> writeBacks_;
};
