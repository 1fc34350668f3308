#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KibUser;

// One arrangement of members at a time: the keys are written on the members on the main loop,
// a copy of (keys, member) pairs is sorted on a background queue, and the sorted members come
// back on the main loop. Each arrangement is numbered, and only the latest one's result is
// handed over, so an older sort that finishes late never replaces a newer order. The worker
// reads nothing but its own copy of the keys, so the main loop may go on rewriting them.
class WyxAlumniArrangement {
  public:
    using Users = std::vector<std::shared_ptr<KibUser>>;
    using Done = std::function<void(Users sorted)>;
    struct Entry {
        std::string first;
        std::string second;
        std::shared_ptr<KibUser> user;
    };
    using Entries = std::vector<Entry>;
    // Runs `sort` off the main loop and hands its result to `back` on it.
    using Runner =
        std::function<void(std::function<Entries()> sort, std::function<void(Entries)> back)>;

    WyxAlumniArrangement();

    // Arranges by the mode (0 region, 1 company, 2 department); `done` runs on the main loop
    // unless a later arrangement has begun by then.
    void arrange(const Users& users, unsigned long mode, Done done);
    // Drops the arrangement under way: its result will not be handed over.
    void cancel() { ++*latest_; }
    unsigned long latest() const { return *latest_; }

    // Test hook: where the sorting runs (the shared background queue unless set).
    void setRunner(Runner runner) { runner_ = std::move(runner); }

    // The keys of the members in the mode, written on them, and the entries in ascending key
    // order (equal keys keep their order).
    static Entries keyed(const Users& users, unsigned long mode);
    static void sort(Entries& entries, unsigned long mode);

  private:
    std::shared_ptr<unsigned long> latest_;
    Runner runner_;
};
