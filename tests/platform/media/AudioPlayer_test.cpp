// The player on the run loop's clock and the audio session it shares with the recorder.

#include "platform/media/AudioPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Sandbox.h"
#include "platform/media/AudioSession.h"
#include "platform/media/CAFWriter.h"
#include "platform/ui/UiTest.h"

namespace platform {
namespace {

// Notes how each playback ended. One instance serves all the players a test gives it to, so the
// list adds up across them.
struct Ends : AudioPlayerDelegate {
    void audioPlayerDidFinishPlaying(AudioPlayer&, bool successfully) override {
        ended.push_back(successfully);
    }
    std::vector<bool> ended;
};

class AudioPlayerTest : public UiTest {
  protected:
    // A CAF of so many seconds of silence at 8 kHz.
    std::string clip(double seconds, const char* name = "clip.caf") {
        const auto path = (sandbox->root() / name).string();
        auto writer = CAFWriter::create(path, 8000, 2);
        // Samples are interleaved, two to a frame, while append() counts frames. For 2.5 seconds
        // that is 20000 frames and 40000 samples.
        std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000) * 2);
        writer->append(samples.data(), samples.size() / 2);
        writer->finish();
        return path;
    }

    std::shared_ptr<Sandbox> sandbox = Sandbox::makeTemporary();
    std::shared_ptr<Ends> ends = std::make_shared<Ends>();
};

TEST_F(AudioPlayerTest, ItEndsAfterTheDurationTimesTheLoopsAndOne) {
    for (long loops : {0L, 1L, 3L}) {
        auto player = AudioPlayer::make(clip(2.5));
        ASSERT_TRUE(player);
        EXPECT_DOUBLE_EQ(player->duration(), 2.5);
        player->setDelegate(ends);
        player->setNumberOfLoops(loops);
        ASSERT_TRUE(player->prepareToPlay());
        ASSERT_TRUE(player->play());
        // The number of loops counts repeats after the first pass: 0 plays once, and 3 plays four
        // times, 10 seconds in all. The player is looked at 0.01 seconds before that moment and
        // 0.01 seconds after it.
        loop().runFor(2.5 * double(loops + 1) - 0.01);
        EXPECT_TRUE(player->isPlaying()) << loops;
        loop().runFor(0.02);
        EXPECT_FALSE(player->isPlaying()) << loops;
    }
    EXPECT_EQ(ends->ended, (std::vector<bool>{true, true, true}));
}

TEST_F(AudioPlayerTest, AStopKeepsThePlaceAndTellsNobody) {
    auto player = AudioPlayer::make(clip(2));
    player->setDelegate(ends);
    player->play();
    loop().runFor(1.5);
    player->stop();
    EXPECT_NEAR(player->playedTime(), 1.5, 1e-6);
    // Far longer than the clip, so an end still scheduled from the first play() would show up
    // here.
    loop().runFor(10);
    EXPECT_TRUE(ends->ended.empty());
    player->play();
    // Playing goes on from 1.5 of 2 seconds, leaving 0.5. After 0.49 it still plays, and 0.02
    // later it has ended. A natural end sets the played time back to 0, where a stop kept it.
    loop().runFor(0.49);
    EXPECT_TRUE(player->isPlaying());
    loop().runFor(0.02);
    EXPECT_EQ(ends->ended.size(), 1u);
    EXPECT_EQ(player->playedTime(), 0);
}

TEST_F(AudioPlayerTest, MakingRecordingActiveStopsEveryPlayerAndNonePlaysMeanwhile) {
    auto& session = AudioSession::sharedInstance();
    auto first = AudioPlayer::make(clip(5, "a.caf"));
    auto second = AudioPlayer::make(clip(5, "b.caf"));
    first->setDelegate(ends);
    ASSERT_TRUE(first->play());
    ASSERT_TRUE(second->play());
    // The category alone disturbs nobody. The players stop when the session becomes active with
    // it, and from then on play() is refused.
    session.setCategory(AudioSessionCategoryRecord);
    EXPECT_TRUE(first->isPlaying());
    session.setActive(true);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_FALSE(first->play());
    // Changing the category is enough to play again; the session stays active and needs no second
    // activation.
    session.setCategory(AudioSessionCategoryPlayback);
    EXPECT_TRUE(first->play());
    loop().runFor(10);
    // The one entry is the natural end of the resumed clip. The stop forced by the session was not
    // reported to the delegate.
    EXPECT_EQ(ends->ended.size(), 1u);
    // The session logs its changes in order. Starting and stopping players adds nothing to the
    // log.
    EXPECT_EQ(session.changes(),
              (std::vector<std::string>{"category AVAudioSessionCategoryRecord", "active 1",
                                        "category AVAudioSessionCategoryPlayback"}));
}

TEST_F(AudioPlayerTest, OnlySoundFilesMakeAPlayer) {
    const auto text = (sandbox->root() / "note.mp3").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // player looks at it. The .mp3 name does not help a file whose content is no sound.
    std::ofstream(text) << "no sound here";
    std::string why;
    EXPECT_FALSE(AudioPlayer::make(text, &why));
    EXPECT_NE(why.find("no sound"), std::string::npos);
    EXPECT_FALSE(AudioPlayer::make((sandbox->root() / "none.caf").string(), &why));
    EXPECT_NE(why.find("no file"), std::string::npos);
    // A folder exists but is no sound file either. The reason is optional and is left out here.
    EXPECT_FALSE(AudioPlayer::make(sandbox->root().string()));
}

}  // namespace
}  // namespace platform
