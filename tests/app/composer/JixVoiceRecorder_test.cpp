// The shared recorder: the one-second rule, the clip, the MP3 by LAME, the voice folder of the
// user signed in at each recording, and the one playback listener.

#include "app/composer/JixVoiceRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "VoiceFixture.h"
#include "app/support/VoiceClipFiles.h"
#include "platform/media/AudioSession.h"
#include "platform/media/MP3Decoder.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace voice::test {
namespace {

namespace fs = std::filesystem;
using Clip = JixVoiceRecorder::VoiceClip;

// Adds nothing to the fixture; the separate name groups the recording tests apart from the
// playback tests further down.
class JixVoiceRecorderTest : public VoiceFixture {};

// The level is 100 × 10^(dB/20), cut to a whole number. -20 dB gives 0.1 and so 10, 0 dB gives
// 100, and -26 dB gives 5.01 and so 5. -46 dB gives 0.501, which ends as 0 where rounding would
// make it 1.
TEST_F(JixVoiceRecorderTest, TheLevelIsTheLinearPowerInHundredths) {
    const std::pair<double, std::int64_t> cases[] = {
        {-20, 10}, {0, 100}, {-26, 5}, {-160, 0}, {-46, 0}};
    for (const auto& [decibels, level] : cases) {
        speakAt(decibels);
        recorder()->startRecording();
        // The overlay's level is read after one interval of the run loop, so a level has to be
        // taken within the first interval.
        platform::RunLoop::main().runFor(JixVoiceRecorder::kLevelInterval);
        EXPECT_EQ(overlay().volume(), level) << decibels;
        // Cancelling ends this recording before the loop sets the next loudness and starts again
        // on the same recorder.
        recorder()->cancelRecording();
    }
    // The number in the image name is not padded to a fixed width: level 10 ends in 0010, while
    // level 5 below ends in 005.
    EXPECT_EQ(JixVoiceView::levelImageName(10), "bottleRecordingSignal0010");
    speakAt(-26);
    recorder()->startRecording();
    platform::RunLoop::main().runFor(0.05);
    const auto& image = overlay().volumeImageView()->image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "bottleRecordingSignal005");
    recorder()->cancelRecording();
}

TEST_F(JixVoiceRecorderTest, ASecondOfRecorderTimeMakesAClipOfWholeSeconds) {
    struct Case {
        double seconds;
        std::optional<std::string> duration;
    };
    // The too-short case stands first, before another case has made record.mp3, so the check that
    // no MP3 exists speaks about this recording alone.
    const Case cases[] = {{0.9, std::nullopt}, {1.0, "1000"}, {3.7, "3000"}, {59.5, "59000"}};
    const auto mp3 = (userFolder(kUser) / "record.mp3").string();
    for (const auto& c : cases) {
        const auto clip = record(c.seconds);
        // The two are compared as present or absent first, because the code below reads both
        // optionals without asking again.
        ASSERT_EQ(clip.has_value(), c.duration.has_value()) << c.seconds;
        if (!clip) {
            EXPECT_EQ(hint(), JixVoiceView::kTooShortText);
            EXPECT_FALSE(fs::exists(mp3));
            // Lets the too-short notice fade out, so that the next case does not start under an
            // overlay that is still leaving.
            platform::RunLoop::main().runFor(JixVoiceView::kFadeDuration);
            continue;
        }
        EXPECT_EQ(*clip, (Clip{{"voicePath", mp3}, {"voiceDuration", *c.duration}}));
        // Only the reported duration is cut to whole seconds. The audio keeps its full length: the
        // 3.7-second case reports "3000" but must decode to about 3.7 seconds.
        const auto decoded = platform::MP3Decoder::decodeFile(mp3);
        ASSERT_TRUE(decoded) << c.seconds;
        EXPECT_EQ(decoded->sampleRate, 8000);
        // The VBR header lets the decoder drop LAME's delay and padding.
        EXPECT_NEAR(decoded->duration(), c.seconds, 0.01) << c.seconds;
        EXPECT_FALSE(overlayShown());
    }
}

// Records once, which encodes on the way, then converts the kept CAF in a separate pass and
// expects the same bytes from both. The second half swaps the CAF during a recording to show that
// the file on disk decides what the MP3 holds.
TEST_F(JixVoiceRecorderTest, TheMP3EncodedWhileRecordingIsTheConversionOfTheRecordingsFile) {
    // A second and a bit of noise, then silence: any sample out of place shows in the bytes. Long
    // enough that the blocks handed to the file and the encoder come back and are filled again.
    std::vector<std::int16_t> noise(2 * 9000);
    // A fixed seed gives the same noise on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps at 32 bits, and the upper 16 bits are taken because the low bits of such a
    // generator repeat after a short cycle.
    std::uint32_t state = 12345;
    for (auto& sample : noise) {
        state = state * 1103515245u + 12345u;
        sample = static_cast<std::int16_t>(state >> 16);
    }
    // The 18000 samples are two interleaved channels, so they make 9000 frames, or 1.125 seconds
    // at 8000 Hz. The 4.5-second recording runs well past their end.
    platform::Microphone::shared().setSource(
        std::make_shared<platform::MicrophoneSource>(noise, 2, 8000));
    const auto folder = userFolder(kUser);
    const auto clip = record(4.5);
    ASSERT_TRUE(clip);
    const auto converted = (folder / "converted.mp3").string();
    ASSERT_TRUE(
        recorder()->convertCAFToMP3WithCAFPath((folder / "record.caf").string(), converted));
    // A file that cannot be opened reads as an empty string here, not as an error.
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Without this size check two missing or empty files would compare equal and the test would
    // pass on nothing.
    EXPECT_GT(bytes(converted).size(), 1000u);
    EXPECT_EQ(bytes(clip->at("voicePath")), bytes(converted));

    // A file put in the recording's place while it records is the one that is converted.
    recorder()->startRecording();
    platform::RunLoop::main().runFor(1);
    fs::remove(folder / "record.caf");
    ASSERT_TRUE(app_test::writeToneCAF((folder / "record.caf").string(), 1.5));
    platform::RunLoop::main().runFor(1.5);
    const auto replaced = recorder()->stopRecording();
    ASSERT_TRUE(replaced);
    // The recorder ran for 1 + 1.5 seconds, and 2.5 is cut to "2000". The duration therefore
    // follows the recorder's time, while the audio decoded below is the 1.5 seconds of the file
    // put in its place.
    EXPECT_EQ(replaced->at("voiceDuration"), "2000");
    const auto decoded = platform::MP3Decoder::decodeFile(replaced->at("voicePath"));
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(decoded->duration(), 1.5, 0.01);
}

// Both clips share one path, so a clip that is still needed has to be used or copied before the
// next recording starts.
TEST_F(JixVoiceRecorderTest, EachRecordingReplacesTheFilesOfTheOneBefore) {
    speakAt(-10);
    const auto first = record(2);
    ASSERT_TRUE(first);
    const auto size = JixVoiceRecorder::fileSizeAtPath(first->at("voicePath"));
    EXPECT_GT(size, 0);
    const auto second = record(4);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->at("voicePath"), first->at("voicePath"));
    // Four seconds must give a larger file than two, which shows that the second recording was
    // really written over the first.
    EXPECT_GT(JixVoiceRecorder::fileSizeAtPath(second->at("voicePath")), size);
    // A missing file counts as size 0, so a caller cannot tell it from an empty one by this value.
    EXPECT_EQ(JixVoiceRecorder::fileSizeAtPath((userFolder(kUser) / "none.mp3").string()), 0);
}

// The folder is looked up again for each recording, not remembered from the first. Between the two
// users nobody is signed in, and then starting has no effect and stopping gives no clip.
TEST_F(JixVoiceRecorderTest, TheClipGoesIntoTheFolderOfTheUserSignedInWhenItStarts) {
    ASSERT_TRUE(record(1.5));
    EXPECT_TRUE(fs::exists(userFolder(kUser) / "record.mp3"));
    // Signed out: nothing records and nothing shows.
    UserDefault::sharedUser()->clearUser();
    recorder()->startRecording();
    EXPECT_FALSE(recorder()->isRecording());
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(recorder()->stopRecording());
    // Another user signs in on the same process.
    UserDefault::sharedUser()->setUserId(std::string("10002"));
    const auto clip = record(2);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->at("voicePath"), (userFolder("10002") / "record.mp3").string());
    EXPECT_TRUE(fs::exists(userFolder("10002") / "record.caf"));
}

TEST_F(JixVoiceRecorderTest, ARecorderMadeSignedOutRecordsForTheUserWhoSignsInLater) {
    UserDefault::sharedUser()->clearUser();
    // The result is dropped on purpose: the call asks for the recorder while nobody is signed in,
    // so a folder fixed at that moment would be wrong for the recording below.
    recorder();
    UserDefault::sharedUser()->setUserId(std::string("10003"));
    const auto clip = record(1.2);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->at("voicePath"), (userFolder("10003") / "record.mp3").string());
}

// A failed conversion must also remove the MP3 that was there before. Otherwise the previous clip
// would sit at the same path and could be sent as the new one.
TEST_F(JixVoiceRecorderTest, AFailedConversionGivesNoClipAndLeavesNoMP3) {
    const auto folder = userFolder(kUser);
    ASSERT_TRUE(record(1.5));
    ASSERT_TRUE(fs::exists(folder / "record.mp3"));
    // The recording's file disappears while it records.
    recorder()->startRecording();
    // Two seconds is long enough for a clip, so the missing file is the reason that stopping gives
    // none, not the one-second rule.
    platform::RunLoop::main().runFor(2);
    fs::remove(folder / "record.caf");
    EXPECT_FALSE(recorder()->stopRecording());
    EXPECT_FALSE(fs::exists(folder / "record.mp3"));
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(ignoringTouches());

    const auto good = (folder / "good.caf").string();
    ASSERT_TRUE(app_test::writeToneCAF(good, 1));
    const auto mono = (folder / "mono.caf").string();
    {
        // The inner block destroys the writer before the file is converted. The file holds one
        // second of sound, 8000 samples at 8000 Hz, but in a single channel, which the converter
        // must refuse.
        auto writer = platform::CAFWriter::create(mono, 8000, 1);
        const std::vector<std::int16_t> samples(8000, 100);
        writer->append(samples.data(), samples.size());
        writer->finish();
    }
    const auto garbage = (folder / "garbage.caf").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // converter opens the file.
    std::ofstream(garbage) << std::string(5000, 'x');
    const auto out = (folder / "out.mp3").string();
    const std::pair<std::string, std::string> failing[] = {
        {garbage, out},
        {mono, out},
        {(folder / "none.caf").string(), out},
        {good, (folder / "no-folder/out.mp3").string()},
        // The place of the MP3 is taken by a folder.
        {good, folder.string()},
    };
    for (const auto& [caf, mp3] : failing) {
        // Written anew for each case, so that a failing conversion to this path has an older file
        // to remove and not just an absent one.
        std::ofstream(out) << "an older clip";
        EXPECT_FALSE(recorder()->convertCAFToMP3WithCAFPath(caf, mp3)) << caf << " → " << mp3;
        // Asks for a regular file and not for mere existence, because in the last case the target
        // is a folder that must stay.
        EXPECT_FALSE(fs::is_regular_file(mp3)) << caf << " → " << mp3;
    }
    // Clearing up after the failure must not take the folder that stood in the MP3's place, which
    // here is the user's whole voice folder.
    EXPECT_TRUE(fs::is_directory(folder));
    // The last failing case wrote the older text to this path and aimed elsewhere, so this
    // conversion also shows that an existing file is replaced.
    EXPECT_TRUE(recorder()->convertCAFToMP3WithCAFPath(good, out));
    EXPECT_TRUE(platform::MP3Decoder::decodeFile(out));
}

// Sliding out and back switches the overlay between two looks, and the recording goes on through
// both. The window ignores touches from the start until the cancel.
TEST_F(JixVoiceRecorderTest, TheOverlayFollowsTheFingerAndHoldsTheWindowsTouches) {
    recorder()->startRecording();
    ASSERT_TRUE(overlayShown());
    EXPECT_TRUE(ignoringTouches());
    // The square's centre is at x 160 and y 333.5, half of a height of 667. Dividing by 2.0 keeps
    // the half point that integer division would lose.
    EXPECT_EQ(overlay().frame(), platform::Rect(90, 667 / 2.0 - 70, 140, 140));
    EXPECT_EQ(hint(), JixVoiceView::kSlideUpText);
    EXPECT_FALSE(overlay().phoneImageView()->isHidden());
    EXPECT_TRUE(overlay().detectImageView()->isHidden());
    recorder()->willCancelRecording();
    EXPECT_EQ(hint(), JixVoiceView::kReleaseText);
    EXPECT_EQ(overlay().infoLabel()->backgroundColor(),
              platform::Color::colorWithRed(0.5, 0.1, 0.1, 1));
    EXPECT_TRUE(overlay().phoneImageView()->isHidden());
    EXPECT_TRUE(overlay().volumeImageView()->isHidden());
    EXPECT_EQ(overlay().detectImageView()->image()->name(), JixVoiceView::kCancelImage);
    recorder()->keepRecording();
    EXPECT_EQ(hint(), JixVoiceView::kSlideUpText);
    EXPECT_EQ(overlay().infoLabel()->backgroundColor(), platform::Color::clearColor());
    EXPECT_FALSE(overlay().volumeImageView()->isHidden());
    // Two seconds would be enough for a clip, so it is the cancel and not the length that removes
    // the CAF. A recording that is too short keeps its CAF.
    platform::RunLoop::main().runFor(2);
    recorder()->cancelRecording();
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(ignoringTouches());
    EXPECT_FALSE(fs::exists(userFolder(kUser) / "record.caf"));
    // Nothing recording: nothing to stop or cancel.
    recorder()->cancelRecording();
    EXPECT_FALSE(recorder()->stopRecording());
}

TEST_F(JixVoiceRecorderTest, ATooShortRecordingFadesOverASecondThenGivesTheTouchesBack) {
    ASSERT_FALSE(record(0.5));
    EXPECT_EQ(hint(), JixVoiceView::kTooShortText);
    EXPECT_EQ(overlay().detectImageView()->image()->name(), JixVoiceView::kTooShortImage);
    EXPECT_FALSE(overlay().detectImageView()->isHidden());
    // The alpha already reads 0 while the overlay is still on screen: the property holds the end
    // value of the fade as soon as it begins. Whether the overlay has gone must be asked of the
    // view's presence, not of its alpha.
    EXPECT_EQ(overlay().alpha(), 0);
    platform::RunLoop::main().runFor(0.9);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(ignoringTouches());
    // This brings the time to 1.1 seconds, past the one-second fade. The check at 0.9 seconds
    // shows that touches are not given back early.
    platform::RunLoop::main().runFor(0.2);
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(ignoringTouches());
    // The recording stays; no MP3 is made.
    EXPECT_TRUE(fs::exists(userFolder(kUser) / "record.caf"));
    EXPECT_FALSE(fs::exists(userFolder(kUser) / "record.mp3"));
}

TEST_F(JixVoiceRecorderTest, AFileOfTheVoiceFolderIsDeletedByItsNameOnly) {
    ASSERT_TRUE(record(1.5));
    const auto outside = platform::Sandbox::current()->documents() / "keep.txt";
    std::ofstream(outside) << "keep";
    // These names try the ways a name can mean more than one file in the folder: climbing to a
    // parent, naming the folder itself when empty, and an absolute path.
    for (const char* name : {"../keep.txt", "..", "", "/etc/passwd"})
        recorder()->deleteVoiceWithVoiceName(name);
    EXPECT_TRUE(fs::exists(outside));
    recorder()->deleteVoiceWithVoiceName("record.mp3");
    EXPECT_FALSE(fs::exists(userFolder(kUser) / "record.mp3"));
    // The neighbouring CAF is still there, so neither the empty name nor ".." emptied the voice
    // folder.
    EXPECT_TRUE(fs::exists(userFolder(kUser) / "record.caf"));
}

// A playback listener that counts the ends it is told of.
struct Listener : JixVoiceRecorderDelegate {
    explicit Listener(bool answers = true) : answers(answers) {}
    // Gives the same answer for whatever operation is asked about, so one flag turns the whole
    // listener on or off.
    bool respondsTo(Operation) const override { return answers; }
    void voicePlayerDidFinishPlaying() override { ++ended; }
    bool answers;
    int ended = 0;
};

class JixVoicePlayerTest : public VoiceFixture {
  protected:
    // Uses EXPECT and not ASSERT because a fatal GoogleTest assertion needs a function returning
    // void, and this one returns the path.
    std::string clip(const char* name, double seconds) {
        const auto path = (userFolder(kUser) / name).string();
        EXPECT_TRUE(app_test::writeToneCAF(path, seconds));
        return path;
    }
    // Tests compare this whole list or its size, so they rely on it being empty when they begin.
    static const std::vector<unsigned>& sounds() {
        return platform::Application::sharedApplication().playedSystemSounds();
    }
    // The fixture keeps both listeners alive for the whole test, so a call that does not come
    // cannot be blamed on a listener already released.
    std::shared_ptr<Listener> l = std::make_shared<Listener>();
    std::shared_ptr<Listener> m = std::make_shared<Listener>();
};

// Two plays of a 3-second clip last 6 seconds: at 5.9 it still plays and nobody has been told, and
// at 6.1 it has ended. The listener hears of the end of both plays together, not of each one.
TEST_F(JixVoicePlayerTest, AClipPlaysTwiceThenSound1110AndTheListenerIsToldOnce) {
    recorder()->playVoiceWithVoicePath(clip("a.caf", 3), l);
    EXPECT_EQ(platform::AudioSession::sharedInstance().category(),
              platform::AudioSessionCategoryPlayback);
    EXPECT_EQ(recorder()->voicePlayer()->volume(), 1.0f);
    platform::RunLoop::main().runFor(5.9);
    EXPECT_TRUE(recorder()->isPlaying());
    EXPECT_EQ(l->ended, 0);
    platform::RunLoop::main().runFor(0.2);
    EXPECT_FALSE(recorder()->isPlaying());
    EXPECT_EQ(l->ended, 1);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{JixVoiceRecorder::kFinishedSound}));
    EXPECT_FALSE(recorder()->delegate());
    // Forgotten: the same listener plays again.
    recorder()->playVoiceWithVoicePath(clip("a.caf", 3), l);
    EXPECT_TRUE(recorder()->isPlaying());
}

// A second request from the current listener works as a stop button. The listener is told and
// forgotten, but the finishing sound belongs to clips that play to their end.
TEST_F(JixVoicePlayerTest, TheSameListenerAskingAgainStops) {
    const auto a = clip("a.caf", 3);
    recorder()->playVoiceWithVoicePath(a, l);
    platform::RunLoop::main().runFor(1);
    recorder()->playVoiceWithVoicePath(a, l);
    EXPECT_FALSE(recorder()->isPlaying());
    EXPECT_EQ(l->ended, 1);
    EXPECT_FALSE(recorder()->delegate());
    // Ten seconds outlasts the 6 that the clip would have taken, so a late end or sound would show
    // here.
    platform::RunLoop::main().runFor(10);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(l->ended, 1);
}

// The first listener is told at the moment of the switch, and not again later. One sound is heard
// in all, for the clip that reached its end.
TEST_F(JixVoicePlayerTest, ASecondListenersPlayTellsTheFirstItEnded) {
    recorder()->playVoiceWithVoicePath(clip("a.caf", 3), l);
    platform::RunLoop::main().runFor(1);
    recorder()->playVoiceWithVoicePath(clip("b.caf", 2), m);
    EXPECT_EQ(l->ended, 1);
    EXPECT_EQ(m->ended, 0);
    EXPECT_TRUE(recorder()->isPlaying());
    EXPECT_EQ(recorder()->voicePlayer()->path(), (userFolder(kUser) / "b.caf").string());
    // Two plays of the 2-second clip take exactly these 4 seconds.
    platform::RunLoop::main().runFor(4);
    EXPECT_EQ(l->ended, 1);
    EXPECT_EQ(m->ended, 1);
    EXPECT_EQ(sounds().size(), 1u);
}

// The listener is stored although nothing plays, and gets no call about the failure. It hears that
// it ended when another listener takes its place.
TEST_F(JixVoicePlayerTest, AMissingFilePlaysNothingAndKeepsTheListener) {
    recorder()->playVoiceWithVoicePath((userFolder(kUser) / "gone.mp3").string(), l);
    EXPECT_FALSE(recorder()->isPlaying());
    platform::RunLoop::main().runFor(10);
    EXPECT_EQ(l->ended, 0);
    EXPECT_EQ(recorder()->delegate(), l);
    recorder()->playVoiceWithVoicePath(clip("b.caf", 1), m);
    EXPECT_EQ(l->ended, 1);
}

TEST_F(JixVoicePlayerTest, ARecordingEndsPlaybackAndTellsTheListener) {
    recorder()->playVoiceWithVoicePath(clip("a.caf", 3), l);
    recorder()->startRecording();
    EXPECT_FALSE(recorder()->isPlaying());
    EXPECT_EQ(l->ended, 1);
    EXPECT_FALSE(recorder()->delegate());
    // This run serves two checks: it outlasts the 6 seconds of the interrupted playback, and it
    // makes the recording 10 seconds long for the duration check at the end.
    platform::RunLoop::main().runFor(10);
    EXPECT_TRUE(sounds().empty());
    const auto made = recorder()->stopRecording();
    ASSERT_TRUE(made);
    // The clip just recorded plays back as MP3.
    recorder()->playVoiceWithVoicePath(made->at("voicePath"), m);
    ASSERT_TRUE(recorder()->isPlaying());
    EXPECT_NEAR(recorder()->voicePlayer()->duration(), 10, 0.01);
}

// Two different silences: a listener that does not respond is skipped although its clip ends and
// the sound plays, while stopPlaying calls no listener and leaves the current one in place.
TEST_F(JixVoicePlayerTest, AListenerThatDoesNotAnswerIsNotToldAndStopTellsNobody) {
    auto quiet = std::make_shared<Listener>(false);
    recorder()->playVoiceWithVoicePath(clip("a.caf", 1), quiet);
    platform::RunLoop::main().runFor(3);
    EXPECT_EQ(quiet->ended, 0);
    EXPECT_EQ(sounds().size(), 1u);
    recorder()->playVoiceWithVoicePath(clip("a.caf", 1), l);
    recorder()->stopPlaying();
    platform::RunLoop::main().runFor(3);
    EXPECT_EQ(l->ended, 0);
    EXPECT_EQ(recorder()->delegate(), l);
}

}  // namespace
}  // namespace voice::test
