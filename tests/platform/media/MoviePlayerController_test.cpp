// The movie player against a real loopback server: the stream's length from the answer, the
// position on the virtual clock, seeks, the state and finish notifications, and the controls
// as a person presses them.
#include "platform/media/MoviePlayerController.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "tests/platform/net/NetTestFixture.h"

namespace platform::net::testing {
namespace {

class MoviePlayerTest : public NetTest {
  protected:
    // The routes are added before the server starts. The lecture is answered without a length
    // header, while the clip's body is no sound at all, so its 42.5 seconds can come from the
    // header alone.
    void SetUp() override {
        NetTest::SetUp();
        Sandbox::setCurrent(sandbox);
        const auto mp3 = *FileManager::readFile(ProgramTree::path("/demo/data/files/lecture.mp3"));
        // The bytes are captured by copy because requests arrive after SetUp has returned.
        server.server().Get("/lecture.mp3", [mp3](const httplib::Request&, httplib::Response& res) {
            res.set_content(mp3, "audio/mpeg");
        });
        server.server().Get("/clip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Content-Duration", "42.5");
            res.set_content("not a sound", "video/mp4");
        });
        server.server().Get(
            "/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        ASSERT_TRUE(server.start());
        auto& center = NotificationCenter::defaultCenter();
        // No sender is named, so any player's change is noted, but what gets written down is the
        // state of the fixture's own player.
        center.addObserver(this, MPMoviePlayerPlaybackStateDidChangeNotification, nullptr,
                           [this](const Notification&) { events.push_back(stateOf()); });
        center.addObserver(this, MPMoviePlayerPlaybackDidFinishNotification, nullptr,
                           [this](const Notification& note) {
                               const auto* reason =
                                   note.find(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey);
                               events.push_back("finish " + std::to_string(int(*reason->number())));
                           });
    }
    // The observers go first because their callbacks use this fixture. The player is let go while
    // the server from the base fixture is still there.
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(this);
        player.reset();
        NetTest::TearDown();
    }
    // States are noted as their enum numbers: 0 stopped, 1 playing, 2 paused. "none" covers a
    // notification that comes before the player is stored.
    std::string stateOf() const {
        return player ? std::to_string(int(player->playbackState())) : "none";
    }
    // Reads the first label directly inside the player's view, or gives an empty string if there
    // is none.
    std::string status() const {
        for (const auto& view : player->view()->subviews()) {
            if (auto* label = dynamic_cast<Label*>(view.get())) return label->text();
        }
        return "";
    }
    // Loads a stream without starting it. Autoplay has to be off before preparing, or the player
    // would start as soon as the answer is in.
    std::shared_ptr<MoviePlayerController> prepared(const std::string& path) {
        player = MoviePlayerController::make(server.url(path));
        player->setShouldAutoplay(false);
        player->prepareToPlay();
        settle();
        return player;
    }

    std::shared_ptr<Sandbox> sandbox = Sandbox::makeTemporary();
    std::shared_ptr<MoviePlayerController> player;
    std::vector<std::string> events;
};

TEST_F(MoviePlayerTest, TheLengthComesFromTheAnswerAndThePositionFollowsTheClockWhilePlaying) {
    prepared("/lecture.mp3");
    EXPECT_TRUE(player->isPreparedToPlay());
    EXPECT_NEAR(player->duration(), 120, 0.2);
    // Without autoplay nothing plays until play is pressed.
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    EXPECT_EQ(status(), "movie stopped 0:00 / 2:00");

    // One button does both jobs: the first press plays and the next one pauses.
    player->pressPlay();
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Playing);
    RunLoop::main().runFor(30.5);
    EXPECT_NEAR(player->currentPlaybackTime(), 30.5, 1e-6);
    // The label drops the fraction, so 30.5 seconds shows as 0:30.
    EXPECT_EQ(status(), "movie playing 0:30 / 2:00");

    player->pressPlay();  // pause keeps the position
    RunLoop::main().runFor(100);
    EXPECT_NEAR(player->currentPlaybackTime(), 30.5, 1e-6);
    EXPECT_EQ(status(), "movie paused 0:30 / 2:00");

    player->setCurrentPlaybackTime(500);  // a seek stays within the stream
    EXPECT_NEAR(player->currentPlaybackTime(), player->duration(), 1e-6);
    player->setCurrentPlaybackTime(100);
    player->play();
    // About 20 seconds are left after the seek to 100, so running for 25 goes past the end. The
    // player stops there and stays at the end instead of going back to zero.
    RunLoop::main().runFor(25);
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    EXPECT_NEAR(player->currentPlaybackTime(), player->duration(), 1e-6);
    // Play, pause, play again, then the stop at the end, with the finish notice coming after the
    // state change. Finish reason 0 means the stream ran out, and the seeks add nothing to the
    // list.
    EXPECT_EQ(events, (std::vector<std::string>{"1", "2", "1", "0", "finish 0"}));

    // Stop sends the next play back to the start.
    player->play();
    RunLoop::main().runFor(5);
    player->stop();
    EXPECT_EQ(player->currentPlaybackTime(), 0);
}

TEST_F(MoviePlayerTest, AHeaderGivesTheLengthAndAutoplayStartsOnceTheStreamIsIn) {
    // Stored in the fixture by hand, since prepared() would turn autoplay off and wait for the
    // answer.
    player = MoviePlayerController::make(server.url("/clip"));
    EXPECT_EQ(player->duration(), 0);  // unknown until the answer
    player->play();                    // waits for the stream
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    settle();
    EXPECT_EQ(player->duration(), 42.5);
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Playing);

    // Autoplay is left at its default here, and play() is not called: preparing alone has to start
    // it.
    auto autoplaying = MoviePlayerController::make(server.url("/clip"));
    autoplaying->prepareToPlay();
    settle();
    EXPECT_EQ(autoplaying->playbackState(), MoviePlaybackState::Playing);
}

TEST_F(MoviePlayerTest, AFailedStreamOrNoAddressNeverPlays) {
    prepared("/missing");
    player->play();
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    // A failed load finishes with reason 1. No state number stands before it because the player
    // never left stopped, and the later play() adds none.
    EXPECT_EQ(events, (std::vector<std::string>{"finish 1"}));
    EXPECT_EQ(status(), "movie failed 0:00 / 0:00");

    // Without an address there is nothing to load, and asking it to play must still leave the
    // player stopped.
    auto empty = MoviePlayerController::make("");
    empty->prepareToPlay();
    empty->play();
    settle();
    EXPECT_EQ(empty->playbackState(), MoviePlaybackState::Stopped);
}

TEST_F(MoviePlayerTest, FullScreenHasADoneButtonThatEndsWithTheUserExitedReason) {
    auto page = make<MoviePlayerViewController>(server.url("/clip"));
    page->view();
    // Keeping the page's player in the fixture lets the observers report its state and TearDown
    // release it.
    player = page->moviePlayer();
    EXPECT_TRUE(player->isFullscreen());
    EXPECT_EQ(player->controlStyle(), MovieControlStyle::Fullscreen);
    player->prepareToPlay();
    settle();
    RunLoop::main().runFor(3);
    // Done does three things at once: it leaves full screen, stops playback and reports finish
    // reason 2.
    player->pressDone();
    EXPECT_FALSE(player->isFullscreen());
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    EXPECT_EQ(events.back(), "finish 2");
    // Embedded players have no done button.
    player->pressDone();
    EXPECT_EQ(events.back(), "finish 2");
    // The last event would read "finish 2" even if the second press had sent another, so the
    // notices are counted as well.
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish 2"), 1);
}

}  // namespace
}  // namespace platform::net::testing
