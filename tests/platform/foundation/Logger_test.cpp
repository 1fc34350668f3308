/*
 * Sends messages through the logging macros to the shared logger and inspects what a capturing
 * sink received. The fixture attaches the sink and a virtual clock before each test and resets the
 * shared instances afterwards, because the logger outlives a single test. The remaining test
 * checks how a source path is shortened to the name put in a record.
 */
#include "platform/foundation/Logger.h"

#include <gtest/gtest.h>

#include "platform/foundation/CaptureLogSink.h"
#include "platform/foundation/SharedInstances.h"

using platform::CaptureLogSink;
using platform::Logger;
using platform::LogRecord;

namespace {

// Joins the record's fields with bars so one string comparison covers them all; the cast drops
// fractions of a second, so 1234.0 prints as 1234.
class FieldsFormatter : public platform::LogFormatter {
  public:
    std::string formatLogMessage(const LogRecord& r) override {
        return std::to_string(r.flag) + "|" + r.fileName + "|" + r.function + "|" +
               std::to_string(r.line) + "|" + std::to_string(static_cast<long long>(r.timestamp)) +
               "|" + r.message;
    }
};

}  // namespace

class LoggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Logger::shared().addSink(capture);
        Logger::shared().setClock(clock);
    }
    void TearDown() override { platform::SharedInstances::resetAll(); }
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    std::shared_ptr<platform::VirtualClock> clock =
        std::make_shared<platform::VirtualClock>(1000.0);
};

TEST_F(LoggerTest, EveryLevelArrivesInOrderWithItsFlag) {
    KIB_LOG_ERROR("This is an error message.");
    KIB_LOG_DEBUG("This is a debug message.");
    KIB_LOG_WARN("This is a warning message.");
    KIB_LOG_INFO("This is just a message.");
    KIB_LOG_VERBOSE("This is a verbose message.");
    // Each level has its own bit, so the numbers follow the level and not the order of the calls:
    // debug comes second but carries 8.
    EXPECT_EQ(capture->lines(), (std::vector<CaptureLogSink::Line>{
                                    {1, "This is an error message."},
                                    {8, "This is a debug message."},
                                    {2, "This is a warning message."},
                                    {4, "This is just a message."},
                                    {16, "This is a verbose message."},
                                }));
}

TEST_F(LoggerTest, MacrosFillSourceFunctionLineAndTime) {
    capture->setLogFormatter(std::make_shared<FieldsFormatter>());
    clock->set(1234.0);
    // This must stay directly above the macro call; a line inserted between them would make the
    // expected number wrong.
    const unsigned line = __LINE__ + 1;
    KIB_LOG_ERROR("boom");
    // GoogleTest places the body of a test in a method called TestBody, hence the function name.
    EXPECT_EQ(capture->texts(), std::vector<std::string>{"1|Logger_test|TestBody|" +
                                                         std::to_string(line) + "|1234|boom"});
}

TEST_F(LoggerTest, TheMaskDropsDisabledLevels) {
    // The mask is 1 | 2 = 3, so info (4) shares no bit with it and is dropped, while warning (2)
    // passes.
    Logger::shared().setLevelMask(platform::kLogFlagError | platform::kLogFlagWarning);
    KIB_LOG_INFO("dropped");
    KIB_LOG_WARN("kept");
    EXPECT_EQ(capture->texts(), std::vector<std::string>{"kept"});
}

TEST_F(LoggerTest, ResetDropsSinks) {
    platform::SharedInstances::resetAll();
    KIB_LOG_ERROR("nobody hears this");
    // The fixture still holds the sink, so it can be examined after the logger has let go of it.
    EXPECT_TRUE(capture->lines().empty());
    EXPECT_EQ(Logger::shared().levelMask(), platform::kLogLevelAll);
}

TEST(LogRecordTest, FileNameIsTheLastComponentWithoutExtension) {
    EXPECT_EQ(LogRecord::fileNameOf("/src/app/gateway/KibHTTPEngine.cpp"), "KibHTTPEngine");
    EXPECT_EQ(LogRecord::fileNameOf("F"), "F");
    // A leading dot does not start an extension, a dot in a folder name is ignored, and below only
    // the last extension is cut.
    EXPECT_EQ(LogRecord::fileNameOf("a.b/.hidden"), ".hidden");
    EXPECT_EQ(LogRecord::fileNameOf("x/y.tar.gz"), "y.tar");
}
