#pragma once

#include <filesystem>

// The set-up of the message store's file: the `version` table's steps, the `message` table with
// its indexes and the later column, and a check that what is there can be trusted.
class KibMessageSchema {
  public:
    enum class Result {
        Ready,
        // The file could not be opened (no folder, no permission): nothing to do about it.
        Unopenable,
        // Another connection held the file longer than the wait: nothing is known about it, and
        // it must not be touched; the next operation tries again.
        Busy,
        // No database, damaged pages, or a `message` table the store cannot use.
        Damaged,
    };

    static Result setUp(const std::filesystem::path& path, int busyTimeoutMilliseconds);

    static constexpr const char* kCreateMessageTable =
        "create table if not exists message (messageId text primary key, time integer, groupId "
        "text, title text, content text, isReaded integer, msgType text, trainId text, "
        "trainingType text, isGreat integer, topicId text, userId text, others blob)";
};
