// The recorder on the run loop's clock: the microphone's sound into a CAF, its meters, and what
// keeps it from recording.

#include "platform/media/AudioRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Sandbox.h"
#include "platform/media/AudioSession.h"
#include "platform/media/CAFReader.h"
#include "platform/media/Microphone.h"
#include "platform/ui/UiTest.h"

namespace platform {
namespace {

class AudioRecorderTest : public UiTest {
  protected:
    // Recording needs an active session whose category allows it, so the fixture sets up both.
    // Tests about refusals take one of these conditions away again.
    void SetUp() override {
        UiTest::SetUp();
        AudioSession::sharedInstance().setCategory(AudioSessionCategoryRecord);
        AudioSession::sharedInstance().setActive(true);
    }
    // Every recorder made here writes to the same path, so a later recording in a test takes the
    // place of the earlier one.
    std::shared_ptr<AudioRecorder> recorder(int channels = 2) {
        AudioRecorderSettings settings;
        settings.sampleRate = 8000;
        settings.numberOfChannels = channels;
        auto made = AudioRecorder::make(path, settings);
        made->setMeteringEnabled(true);
        return made;
    }
    std::vector<std::int16_t> recorded() {
        auto reader = CAFReader::open(path);
        EXPECT_TRUE(reader);
        // A value-returning helper cannot use ASSERT, so after the failed check it leaves by hand
        // instead of using an empty reader.
        if (!reader) return {};
        std::vector<std::int16_t> samples(reader->frameCount() * reader->channels());
        reader->readFrames(samples.data(), reader->frameCount());
        return samples;
    }

    std::shared_ptr<Sandbox> sandbox = Sandbox::makeTemporary();
    // Built from the sandbox, so it has to be declared after it: members are initialized in the
    // order of their declaration.
    std::string path = (sandbox->root() / "record.caf").string();
};

TEST_F(AudioRecorderTest, TheFileHoldsTheClockTimeOfTheMicrophonesSound) {
    // Mono 4 kHz: each frame heard twice at 8 kHz, on both channels.
    Microphone::shared().setSource(
        std::make_shared<MicrophoneSource>(std::vector<std::int16_t>{100, 200, 300}, 1, 4000));
    auto r = recorder();
    ASSERT_TRUE(r->record());
    loop().runFor(0.0005);
    EXPECT_NEAR(r->currentTime(), 0.0005, 1e-9);
    // Reading the meters partway through must neither drop nor repeat a frame; the exact count
    // below would show it.
    r->updateMeters();
    loop().runFor(0.2);
    r->stop();
    EXPECT_FALSE(r->isRecording());
    EXPECT_EQ(r->currentTime(), 0);
    const auto samples = recorded();
    // 0.0005 + 0.2 seconds at 8 kHz make 4 + 1600 = 1604 frames, each with two samples.
    ASSERT_EQ(samples.size(), 1604u * 2);
    // The three source frames become 3 × 2 × 2 = 12 samples. The source does not repeat, so the
    // file goes on with silence for the rest of the time.
    EXPECT_EQ(std::vector<std::int16_t>(samples.begin(), samples.begin() + 14),
              (std::vector<std::int16_t>{100, 100, 100, 100, 200, 200, 200, 200, 300, 300, 300, 300,
                                         0, 0}));
}

TEST_F(AudioRecorderTest, OneChannelTakesTheLeftAndEachRecordingHearsTheSourceFromItsStart) {
    Microphone::shared().setSource(
        std::make_shared<MicrophoneSource>(std::vector<std::int16_t>{7, -7, 8, -8}, 2, 8000));
    // The source object is the same in both rounds. If it kept its position between recordings,
    // the second one would not begin with 7 again.
    for (int round = 0; round < 2; ++round) {
        auto r = recorder(1);
        ASSERT_TRUE(r->record());
        // 0.0004 seconds at 8 kHz are 3.2 frames, of which the 3 whole ones are written: the left
        // samples 7 and 8, then silence as the source has run out.
        loop().runFor(0.0004);
        r->stop();
        EXPECT_EQ(recorded(), (std::vector<std::int16_t>{7, 8, 0})) << round;
    }
}

TEST_F(AudioRecorderTest, TheSamplesListenerHearsWhatTheFileHolds) {
    // Seven samples at two channels leave the last frame with one sample only. The test does not
    // say how it is filled, just that the listener and the file agree on it.
    Microphone::shared().setSource(std::make_shared<MicrophoneSource>(
        std::vector<std::int16_t>{1, -2, 3, -4, 5, -6, 7}, 2, 8000, true));
    for (int channels : {1, 2}) {
        auto r = recorder(channels);
        std::vector<std::int16_t> heard;
        r->setSamplesListener([&](const std::int16_t* samples, std::size_t frames) {
            // The count passed in is in frames, so it is multiplied by the channels to get the end
            // of the samples.
            heard.insert(heard.end(), samples, samples + frames * channels);
        });
        ASSERT_TRUE(r->record());
        for (int tick = 0; tick < 5; ++tick) {
            loop().runFor(0.01);
            r->updateMeters();
        }
        loop().runFor(0.003);
        r->stop();
        // Five ticks of 10 ms give 400 frames, and the last 3 ms give 24 more. No meter update
        // follows those, so it is stop() that has to bring them to the listener.
        EXPECT_EQ(heard.size(), 424u * channels) << channels;
        EXPECT_EQ(heard, recorded()) << channels;
    }
}

TEST_F(AudioRecorderTest, MetersReadThePowerSinceTheLastUpdate) {
    struct Case {
        std::vector<std::int16_t> samples;
        std::optional<double> stated;
        double average, peak;
    };
    // Levels are in decibels relative to 32768, so a sample of -32768 gives 0. 3277 / 32768 is
    // about 0.1, and 20 × log10(0.1) = -20. In a square wave each sample has the same strength, so
    // average and peak agree. A stated power replaces the computed one.
    const Case cases[] = {
        {{0, 0}, std::nullopt, AudioRecorder::kSilence, AudioRecorder::kSilence},
        {{-32768, -32768}, std::nullopt, 0, 0},
        // A square wave at a tenth of full scale.
        {{3277, 3277, -3277, -3277}, std::nullopt, -20.0, -20.0},
        {{3277, 3277}, -35.5, -35.5, -35.5},
    };
    for (const auto& c : cases) {
        // The source repeats, so its few frames fill the whole 10 ms. Otherwise the silence after
        // them would pull the average down.
        auto source = std::make_shared<MicrophoneSource>(c.samples, 2, 8000, true);
        source->setStatedPower(c.stated);
        Microphone::shared().setSource(source);
        auto r = recorder();
        ASSERT_TRUE(r->record());
        loop().runFor(0.01);
        r->updateMeters();
        EXPECT_NEAR(r->averagePowerForChannel(0), c.average, 0.01);
        EXPECT_NEAR(r->peakPowerForChannel(1), c.peak, 0.01);
        r->stop();
    }
    // The microphone still has the last case's source with its stated -35.5, so the silence read
    // here comes from the metering being off.
    auto off = recorder();
    off->setMeteringEnabled(false);
    ASSERT_TRUE(off->record());
    loop().runFor(0.01);
    off->updateMeters();
    EXPECT_EQ(off->averagePowerForChannel(0), AudioRecorder::kSilence);
}

TEST_F(AudioRecorderTest, PreparingFailsWithoutAMicrophoneOrAFolderAndRecordingWithoutTheSession) {
    Microphone::shared().setAvailable(false);
    EXPECT_FALSE(recorder()->prepareToRecord());
    EXPECT_FALSE(recorder()->record());
    Microphone::shared().setAvailable(true);

    AudioRecorderSettings settings;
    // A path in a folder that does not exist still makes a recorder. The failure comes when it
    // prepares to write there.
    auto lost = AudioRecorder::make((sandbox->root() / "gone/record.caf").string(), settings);
    EXPECT_FALSE(lost->prepareToRecord());

    // The session stays active, but this category does not allow recording. Preparing does not
    // depend on it, so only record() fails.
    AudioSession::sharedInstance().setCategory(AudioSessionCategoryPlayback);
    auto r = recorder();
    EXPECT_TRUE(r->prepareToRecord());
    EXPECT_FALSE(r->record());

    // An unsupported sample size is refused already when the recorder is made, and the reason is
    // handed back.
    settings.linearPCMBitDepth = 24;
    std::string why;
    EXPECT_FALSE(AudioRecorder::make(path, settings, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(AudioRecorderTest, TheRecordingIsDeletedOnlyOnceItHasStopped) {
    auto r = recorder();
    ASSERT_TRUE(r->record());
    loop().runFor(0.5);
    // The refusal must leave the file in place, since the recording is still going on.
    EXPECT_FALSE(r->deleteRecording());
    EXPECT_TRUE(std::filesystem::exists(path));
    r->stop();
    EXPECT_TRUE(r->deleteRecording());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace platform
