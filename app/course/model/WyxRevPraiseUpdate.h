#pragma once

#include <set>
#include <string>

// The praise and withdraw of one record (a class or a comment), shared by the class's praise
// button and the comment lists. A change lands only when the server agreed, on the record the
// tap started on, and a second tap on a record whose request still runs is not sent.
class WyxRevPraiseUpdate {
  public:
    struct State {
        bool praised = false;
        long long count = 0;
        bool operator==(const State&) const = default;
    };

    // Praised, one more; withdrawn, one less but never below 0.
    static State afterPraise(State state) { return {true, state.count + 1}; }
    static State afterWithdraw(State state) {
        return {false, state.count > 0 ? state.count - 1 : 0};
    }
    static State after(State state, bool praise) {
        return praise ? afterPraise(state) : afterWithdraw(state);
    }

    // False (and nothing to send) while a request for the record runs.
    bool begin(const std::string& recordId) { return running_.insert(recordId).second; }
    void end(const std::string& recordId) { running_.erase(recordId); }
    bool isRunning(const std::string& recordId) const { return running_.count(recordId) > 0; }

  private:
    std::set<std::string> running_;
};
