/*
 * Turns a log record into one console line: time of day, level tag, file and function, line number
 * and message. Most tests format a hand-made record directly and set the device zone first,
 * because the time is shown in that zone. The last test sends a message through the shared logger
 * to check that the place of the call arrives too.
 */
#include "app/session/helpers/WyxLogFormatter.h"

#include <gtest/gtest.h>

#include "platform/foundation/CaptureLogSink.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TimeZone.h"

using platform::LogRecord;
using platform::TimeZone;

namespace {

// 2017-03-05 09:05:07 UTC.
constexpr double kMorning = 1488704707;

class WyxLogFormatterTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

LogRecord record(unsigned flag, double when) {
    LogRecord r;
    r.flag = flag;
    r.timestamp = when;
    r.file = "/src/F.cpp";
    r.fileName = "F";
    r.function = "f";
    r.line = 42;
    r.message = "t";
    return r;
}

}  // namespace

TEST_F(WyxLogFormatterTest, ADebugRecordGivesTheConsoleLine) {
    TimeZone::setDevice(TimeZone::gmt());
    WyxLogFormatter formatter;
    EXPECT_EQ(formatter.formatLogMessage(record(platform::kLogFlagDebug, kMorning)),
              "09:05:07 [DEBUG] >  (F f)[line 42] t");
}

TEST_F(WyxLogFormatterTest, EveryFlagHasAnElevenCharacterTag) {
    TimeZone::setDevice(TimeZone::gmt());
    // The flag is matched as a whole, not bit by bit: 3 combines the error and warning bits yet
    // gets the VBOSE tag, as do 0 and 32. Spaces pad shorter names so that the text after the tag
    // lines up.
    const std::pair<unsigned, const char*> tags[] = {
        {1, "[ERROR] >  "},  {2, "[WARN]  >  "}, {4, "[INFO]  >  "}, {8, "[DEBUG] >  "},
        {16, "[VBOSE] >  "}, {0, "[VBOSE] >  "}, {3, "[VBOSE] >  "}, {32, "[VBOSE] >  "},
    };
    WyxLogFormatter formatter;
    for (const auto& [flag, tag] : tags) {
        EXPECT_EQ(std::string(WyxLogFormatter::tagForFlag(flag)).size(), 11u);
        EXPECT_EQ(formatter.formatLogMessage(record(flag, kMorning)),
                  std::string("09:05:07 ") + tag + "(F f)[line 42] t");
    }
}

TEST_F(WyxLogFormatterTest, TheTimeOfDayIsTheDeviceZones) {
    // 09:05:07 minus ten hours is 23:05:07 on the day before; the line carries no date.
    TimeZone::setDevice(TimeZone::fixed(-10 * 3600));
    WyxLogFormatter formatter;
    EXPECT_EQ(formatter.formatLogMessage(record(platform::kLogFlagError, kMorning)),
              "23:05:07 [ERROR] >  (F f)[line 42] t");
}

TEST_F(WyxLogFormatterTest, LinesThroughTheLoggerCarryTheCallersPlace) {
    TimeZone::setDevice(TimeZone::gmt());
    auto capture = std::make_shared<platform::CaptureLogSink>();
    capture->setLogFormatter(std::make_shared<WyxLogFormatter>());
    platform::Logger::shared().addSink(capture);
    // The logger stamps records by its own clock, which has to be fixed before the message is
    // logged.
    platform::Logger::shared().setClock(std::make_shared<platform::VirtualClock>(kMorning));
    // The log call must stay on the very next line; anything put between the two makes the
    // expected number wrong.
    const unsigned line = __LINE__ + 1;
    KIB_LOG_ERROR("activity list failed with error:x");
    // GoogleTest places the code of a test in a method named TestBody, which is why that name
    // appears as the function.
    EXPECT_EQ(capture->texts(), std::vector<std::string>{
                                    "09:05:07 [ERROR] >  (WyxLogFormatter_test TestBody)[line " +
                                    std::to_string(line) + "] activity list failed with error:x"});
}
