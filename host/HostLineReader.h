#pragma once

#include <deque>
#include <optional>
#include <string>

namespace host {

// Lines from a file descriptor read without blocking, so the run loop keeps turning while a
// person types: poll() takes what has arrived.
class HostLineReader {
  public:
    explicit HostLineReader(int fd) : fd_(fd) {}

    // Reads what is there; true when a whole line is waiting or the input has ended.
    bool poll();
    std::optional<std::string> take();
    // No more input will come (a last line without its newline is still taken).
    bool ended() const { return ended_ && lines_.empty(); }

  private:
    int fd_;
    std::string partial_;
    std::deque<std::string> lines_;
    bool ended_ = false;
};

}  // namespace host
