/*
 * Builds one console line per log record by joining the time, the level tag, the source position
 * and the message.
 */
#include "app/session/helpers/WyxLogFormatter.h"

#include "platform/foundation/DateFormatter.h"

const char* WyxLogFormatter::tagForFlag(unsigned flag) {
    // The flag is compared as a whole value, not bit by bit, so one equal to none of the four gets
    // the default tag.
    switch (flag) {
        case platform::kLogFlagError:
            return "[ERROR] >  ";
        case platform::kLogFlagWarning:
            return "[WARN]  >  ";
        case platform::kLogFlagInfo:
            return "[INFO]  >  ";
        case platform::kLogFlagDebug:
            return "[DEBUG] >  ";
        default:
            return "[VBOSE] >  ";
    }
}

std::string WyxLogFormatter::formatLogMessage(const platform::LogRecord& record) {
    // Made on the first call and shared by later ones, so the format is set up once.
    static const platform::DateFormatter timeOfDay("HH:mm:ss");
    return timeOfDay.stringFromDate(record.timestamp) + " " + tagForFlag(record.flag) + "(" +
           record.fileName + " " + record.function + ")[line " + std::to_string(record.line) +
           "] " + record.message;
}
