/*
 * Turns elapsed clock time into frame positions and reads the microphone's source up to them, once
 * for the meters and once for the file. record() needs an active record session and prepares the
 * file if that was not done; from then on updateMeters() and stop() move the recording forward
 * through look(). The meters and the file keep separate positions, meteredUpTo_ and captured_, so
 * each covers every frame it needs at its own pace. File work is queued on disk_, and stop() waits
 * for it.
 */
#include "platform/media/AudioRecorder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/media/AudioSession.h"
#include "platform/media/CAFWriter.h"
#include "platform/media/Microphone.h"
#include "platform/media/SampleBlocks.h"

namespace platform {

namespace {

constexpr double kFullScale = 32768;

// An amplitude of 16384 is half of full scale and gives about -6 dB; 1, the smallest step, gives
// about -90 dB. The result stays between kSilence and 0.
double decibels(double amplitude) {
    if (amplitude <= 0) return AudioRecorder::kSilence;
    return std::clamp(20 * std::log10(amplitude / kFullScale), AudioRecorder::kSilence, 0.0);
}

}  // namespace

std::shared_ptr<AudioRecorder> AudioRecorder::make(const std::string& path,
                                                   const AudioRecorderSettings& settings,
                                                   std::string* error) {
    const bool supported = settings.formatID == caf::kLinearPCM &&
                           settings.linearPCMBitDepth == 16 &&
                           (settings.numberOfChannels == 1 || settings.numberOfChannels == 2) &&
                           settings.sampleRate > 0 && std::isfinite(settings.sampleRate);
    if (!supported) {
        if (error) *error = "the recorder writes 16-bit linear PCM of one or two channels";
        return nullptr;
    }
    return std::shared_ptr<AudioRecorder>(new AudioRecorder(path, settings));
}

AudioRecorder::AudioRecorder(std::string path, AudioRecorderSettings settings)
    : path_(std::move(path)), settings_(settings), blocks_(std::make_shared<SampleBlocks>()) {}

AudioRecorder::~AudioRecorder() {
    stop();
}

bool AudioRecorder::prepareToRecord() {
    if (recording_) return true;
    auto& microphone = Microphone::shared();
    if (!microphone.isAvailable()) return false;
    writer_ = CAFWriter::create(path_, settings_.sampleRate, settings_.numberOfChannels);
    if (!writer_) return false;
    if (!disk_) disk_ = std::make_unique<SerialQueue>();
    source_ = microphone.source();
    // Both positions count frames from the start of this recording, so they go back to zero with
    // each new file.
    captured_ = 0;
    meteredUpTo_ = 0;
    sinceMeters_ = {};
    return true;
}

bool AudioRecorder::record() {
    if (recording_) return true;
    const auto& session = AudioSession::sharedInstance();
    if (!session.isActive() || session.category() != AudioSessionCategoryRecord) return false;
    if (!writer_ && !prepareToRecord()) return false;
    recording_ = true;
    startedAt_ = RunLoop::main().now();
    return true;
}

double AudioRecorder::currentTime() const {
    return recording_ ? RunLoop::main().now() - startedAt_ : 0;
}

// Counts from the start of the recording rather than from the last look, so rounding does not add
// up: 0.5 s at 44100 Hz is 22050 frames however often it was asked.
std::uint64_t AudioRecorder::framesDue() const {
    // A hair over the clock's reading, so that a whole number of frames is not lost to rounding.
    return static_cast<std::uint64_t>(std::floor(currentTime() * settings_.sampleRate + 1e-6));
}

void AudioRecorder::look(bool toTheEnd) {
    if (!recording_) return;
    const std::uint64_t due = framesDue();
    if (metering_) meterUpTo(due);
    // With captured_ at 8192 and 16000 frames due, 7808 are waiting, less than a batch, so a
    // meter's tick leaves them; a stop at that moment takes them all.
    if (due > captured_ && (toTheEnd || due - captured_ >= kFileBatchFrames)) capture(due);
}

// Reads by position, so capture() can later read the same frames again for the file.
void AudioRecorder::meterUpTo(std::uint64_t due) {
    if (due <= meteredUpTo_) return;
    const std::size_t frames = due - meteredUpTo_;
    // A source that states its power needs no frames read for it.
    if (!source_->statedPower()) {
        stereo_.resize(frames * 2);
        source_->read(meteredUpTo_, stereo_.data(), frames, settings_.sampleRate);
        addToMeters(stereo_.data(), frames);
    }
    // Frames are counted even when the source states its power and no samples were summed.
    sinceMeters_.frames += frames;
    meteredUpTo_ = due;
}

void AudioRecorder::capture(std::uint64_t due) {
    const std::size_t frames = due - captured_;
    stereo_.resize(frames * 2);
    source_->read(captured_, stereo_.data(), frames, settings_.sampleRate);
    captured_ = due;
    const std::int16_t* samples = stereo_.data();
    if (settings_.numberOfChannels == 1) {
        mono_.resize(frames);
        // A mono file takes the first sample of each stereo pair; the second is dropped, not mixed
        // in.
        for (std::size_t i = 0; i < frames; ++i) mono_[i] = stereo_[2 * i];
        samples = mono_.data();
    }
    handToFile(samples, frames);
    // The samples lie in stereo_ or mono_, which the next capture overwrites, so a listener must
    // copy what it wants to keep.
    if (samplesListener_) samplesListener_(samples, frames);
}

// The frames are copied into a block of their own because the disk work may still be running when
// the next capture reuses the buffers. The work holds shared pointers to the writer and the block
// pool, so both last until it is done.
void AudioRecorder::handToFile(const std::int16_t* samples, std::size_t frames) {
    SampleBlocks::Block block = blocks_->take();
    block.assign(samples, samples + frames * channels());
    disk_->async([writer = writer_, blocks = blocks_, block = std::move(block), frames]() mutable {
        writer->append(block.data(), frames);
        blocks->giveBack(std::move(block));
    });
}

// Adds to the running sums of squares and peaks. Both channels are summed even for a mono
// recording, whose readings use channel 0 only.
void AudioRecorder::addToMeters(const std::int16_t* stereo, std::size_t frames) {
    for (int channel = 0; channel < 2; ++channel) {
        double sum = sinceMeters_.squares[channel], peak = sinceMeters_.peak[channel];
        for (std::size_t i = 0; i < frames; ++i) {
            const double v = stereo[2 * i + channel];
            sum += v * v;
            peak = std::max(peak, std::abs(v));
        }
        sinceMeters_.squares[channel] = sum;
        sinceMeters_.peak[channel] = peak;
    }
}

void AudioRecorder::stop() {
    if (!recording_) return;
    // Must come while recording_ is still true: look() returns at once otherwise, and
    // currentTime() would read 0, losing the last partial batch.
    look(true);
    recording_ = false;
    // Queued behind the last append, so the file is ended only after all its blocks are written.
    disk_->async([writer = writer_] { writer->finish(); });
    disk_->drain();
    // With no writer left, the next record() prepares the file afresh instead of adding to the
    // finished one.
    writer_.reset();
    source_.reset();
}

bool AudioRecorder::deleteRecording() {
    if (recording_) return false;
    std::error_code error;
    return std::filesystem::remove(path_, error);
}

void AudioRecorder::updateMeters() {
    if (!metering_) return;
    look(false);
    // Takes the sums and starts new ones in one step, so each reading covers only the frames since
    // the update before.
    MeterSums heard = std::exchange(sinceMeters_, MeterSums{});
    if (source_ && source_->statedPower()) {
        metered_ = MeterReading{source_->statedPower(), {}};
    } else if (heard.frames > 0) {
        metered_ = MeterReading{std::nullopt, heard};
    }
}

double AudioRecorder::averagePowerForChannel(int channel) const {
    if (!metering_ || channel < 0 || channel >= settings_.numberOfChannels) return kSilence;
    if (metered_.stated) return *metered_.stated;
    const MeterSums& heard = metered_.heard;
    if (heard.frames == 0) return kSilence;
    // The root of the mean square: samples 16384 and -16384 average to an amplitude of 16384,
    // about -6 dB, though their plain mean is 0.
    return decibels(std::sqrt(heard.squares[channel] / static_cast<double>(heard.frames)));
}

double AudioRecorder::peakPowerForChannel(int channel) const {
    if (!metering_ || channel < 0 || channel >= settings_.numberOfChannels) return kSilence;
    if (metered_.stated) return *metered_.stated;
    return metered_.heard.frames == 0 ? kSilence : decibels(metered_.heard.peak[channel]);
}

}  // namespace platform
