#pragma once

#include <memory>
#include <string>
#include <vector>

class WyxAdminSignCommit;

// The scans of one class that failed to reach the server, kept in the user-defaults store under
// "WyxAdminSignQueue.<class id>" (the bare class id holds the class's "exist" flag) as a keyed
// archive of the records' own archives. It outlives restarts and the signed-in user. A stored
// value that is no such archive reads as an empty queue and is only replaced when a scan is
// added, so nothing readable is thrown away.
class WyxAdminSignQueue {
  public:
    using Records = std::vector<std::shared_ptr<WyxAdminSignCommit>>;
    static constexpr const char* kKeyPrefix = "WyxAdminSignQueue.";
    static constexpr const char* kArchiveClass = "WyxAdminSignQueue";
    static constexpr const char* kRecordsKey = "NS.objects";

    static std::string keyOf(const std::string& classId);
    // In the order they were queued.
    static Records read(const std::string& classId);
    // Adds the record unless an equal one (equalsTo) waits already; false when it was there.
    static bool add(const std::string& classId, const std::shared_ptr<WyxAdminSignCommit>& record);
    // Takes out the records that were sent, each matched to the millisecond, and keeps every
    // record queued since; the entry goes when nothing is left.
    static void removeSent(const std::string& classId, const Records& sent);

  private:
    static void write(const std::string& classId, const Records& records);
};
