/*
 * Sends each line, newline added, to the stream and flushes it at once.
 */
#include "platform/foundation/ConsoleLogSink.h"

namespace platform {

void ConsoleLogSink::write(const LogRecord&, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

}  // namespace platform
