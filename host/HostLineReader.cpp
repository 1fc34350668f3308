/*
 * Collects bytes into partial_ and moves each finished line to a queue that take() empties from
 * the front. Once the end of input or a read error is seen, poll() reads no more.
 */
#include "host/HostLineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace host {

bool HostLineReader::poll() {
    while (!ended_) {
        pollfd watched{fd_, POLLIN, 0};
        // A zero timeout returns at once, so read() is called only when it will not wait for
        // input.
        const int ready = ::poll(&watched, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[4096];
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ended_ = true;
            if (!partial_.empty()) lines_.push_back(std::move(partial_));
            partial_.clear();
            break;
        }
        partial_.append(buffer, static_cast<std::size_t>(got));
        // One read may hold several lines or part of one; the unfinished tail stays for the next
        // read.
        for (auto end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
            lines_.push_back(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
    }
    return !lines_.empty() || ended_;
}

std::optional<std::string> HostLineReader::take() {
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

}  // namespace host
