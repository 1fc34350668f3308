/*
 * Cuts a source path down to the bare name for log lines.
 */
#include "platform/foundation/LogRecord.h"

namespace platform {

std::string LogRecord::fileNameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find_last_of('.');
    // Only the last extension goes: "a.b.cpp" gives "a.b", and ".profile" stays whole.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace platform
