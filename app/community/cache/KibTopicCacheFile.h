#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class SqliteDatabase;
}

// One topic cache file and its statements. Each operation opens its own connection, runs one
// statement with bound values and closes it, so a copy of this value may work on any thread;
// SQLite's file locks (with a wait while another connection writes) keep a write-back and a
// read of the main thread apart.
class KibTopicCacheFile {
  public:
    enum class Outcome {
        Done,
        // The statement ran and was refused (a duplicate key) or another connection held the
        // file longer than the wait.
        Refused,
        // No connection could be opened (no folder, no permission, no file).
        Unopenable,
        // The file is no database, its pages are damaged or it lacks the cache's table.
        Damaged,
    };
    struct Read {
        Outcome outcome;
        // The archive of the row found; nothing when there is no row or it was never filled.
        std::optional<std::string> archive;
    };

    static constexpr const char* kCreateTable =
        "create table if not exists topics (courseId text primary key, topics blob)";

    // Long enough for a write-back of a first page to finish before a read gives up.
    static constexpr int kBusyTimeoutMilliseconds = 2000;

    explicit KibTopicCacheFile(std::filesystem::path path,
                               int busyTimeoutMilliseconds = kBusyTimeoutMilliseconds)
        : path_(std::move(path)), busyTimeout_(busyTimeoutMilliseconds) {}

    const std::filesystem::path& path() const { return path_; }

    // Makes the table in a new file; an existing file is only checked, and one that cannot be
    // trusted is moved aside ("topics.sqlite.damaged…") and made anew.
    Outcome setUp() const;
    // The same, but a file that cannot be trusted is left where it is (Damaged): off the main
    // thread, where the main thread's own set-up may be moving it aside at the same time.
    Outcome setUpLeavingDamage() const;
    // Moves the file aside and makes a new, empty cache in its place.
    Outcome remake() const;

    Outcome insert(const std::string& courseId) const;
    Read read(const std::string& courseId) const;
    // Done also when no row has the key (nothing changes then).
    Outcome update(const std::string& courseId, const std::string& archive) const;

  private:
    Outcome check() const;
    Outcome create() const;
    std::unique_ptr<platform::SqliteDatabase> connect(bool create = false) const;

    std::filesystem::path path_;
    int busyTimeout_;
};
