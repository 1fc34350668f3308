/*
 * Feeds a line reader through a pipe, where a test decides exactly which bytes have arrived.
 * poll() takes in what is there without waiting, and take() hands out complete lines in order.
 */
#include "host/HostLineReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace host {
namespace {

class HostLineReaderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(::pipe(fds), 0); }
    void TearDown() override {
        ::close(fds[0]);
        if (fds[1] >= 0) ::close(fds[1]);
    }
    void send(const std::string& text) {
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void hangUp() {
        ::close(fds[1]);
        // Marks the writing end as closed, so TearDown does not close the same descriptor twice.
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

TEST_F(HostLineReaderTest, GivesWholeLinesAsTheyArriveWithoutWaiting) {
    HostLineReader reader(fds[0]);
    EXPECT_FALSE(reader.poll());  // nothing typed yet, and it does not block
    send("tap 下");
    EXPECT_FALSE(reader.poll());
    EXPECT_EQ(reader.take(), std::nullopt);
    send("一页\nback\nwa");
    // Two lines are complete; "wa" is held back until its newline comes, and then reads "wait 1".
    EXPECT_TRUE(reader.poll());
    EXPECT_EQ(reader.take(), "tap 下一页");
    EXPECT_EQ(reader.take(), "back");
    EXPECT_EQ(reader.take(), std::nullopt);
    EXPECT_FALSE(reader.ended());
    send("it 1\n");
    EXPECT_TRUE(reader.poll());
    EXPECT_EQ(reader.take(), "wait 1");
}

TEST_F(HostLineReaderTest, TheLastLineCountsWithoutItsNewlineWhenTheInputEnds) {
    HostLineReader reader(fds[0]);
    send("screen\nquit");
    hangUp();
    EXPECT_TRUE(reader.poll());
    // The input is closed, but unread lines remain, so it does not count as ended until the last
    // is taken.
    EXPECT_FALSE(reader.ended());
    EXPECT_EQ(reader.take(), "screen");
    EXPECT_EQ(reader.take(), "quit");
    EXPECT_TRUE(reader.ended());
    // After the end poll() stays true although take() has nothing to give.
    EXPECT_TRUE(reader.poll());
    EXPECT_EQ(reader.take(), std::nullopt);
}

}  // namespace
}  // namespace host
