#pragma once

#include <string>

namespace platform {

// Level flags of the levelled logger; a logger's level mask is their union.
enum LogFlag : unsigned {
    kLogFlagError = 1,
    kLogFlagWarning = 2,
    kLogFlagInfo = 4,
    kLogFlagDebug = 8,
    kLogFlagVerbose = 16,
};
inline constexpr unsigned kLogLevelAll = 31;

// One line handed to the logger.
struct LogRecord {
    unsigned flag = kLogFlagInfo;
    // Seconds since 1970.
    double timestamp = 0;
    // The source path as the compiler gave it, and its last component without the extension
    // ("app/gateway/KibHTTPEngine.cpp" gives "KibHTTPEngine").
    std::string file;
    std::string fileName;
    std::string function;
    unsigned line = 0;
    std::string message;

    // The file name part of a source path.
    static std::string fileNameOf(const std::string& path);
};

}  // namespace platform
