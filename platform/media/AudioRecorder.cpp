#include "platform/media/AudioRecorder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/foundation/RunLoop.h"
#include "platform/media/AudioSession.h"
#include "platform/media/CAFWriter.h"
#include "platform/media/Microphone.h"

namespace platform {

namespace {

constexpr double kFullScale = 32768;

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
    : path_(std::move(path)), settings_(settings) {}

AudioRecorder::~AudioRecorder() {
    stop();
}

bool AudioRecorder::prepareToRecord() {
    if (recording_) return true;
    auto& microphone = Microphone::shared();
    if (!microphone.isAvailable()) return false;
    writer_ = CAFWriter::create(path_, settings_.sampleRate, settings_.numberOfChannels);
    if (!writer_) return false;
    source_ = microphone.source();
    captured_ = 0;
    sinceMeters_.clear();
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

void AudioRecorder::capture() {
    if (!recording_) return;
    // A hair over the clock's reading, so that a whole number of frames is not lost to rounding.
    const auto due =
        static_cast<std::uint64_t>(std::floor(currentTime() * settings_.sampleRate + 1e-6));
    if (due <= captured_) return;
    const std::size_t frames = due - captured_;
    std::vector<std::int16_t> stereo(frames * 2);
    source_->read(captured_, stereo.data(), frames, settings_.sampleRate);
    captured_ = due;
    if (metering_) sinceMeters_.insert(sinceMeters_.end(), stereo.begin(), stereo.end());
    if (settings_.numberOfChannels == 2) {
        writer_->append(stereo.data(), frames);
        return;
    }
    std::vector<std::int16_t> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) mono[i] = stereo[2 * i];
    writer_->append(mono.data(), frames);
}

void AudioRecorder::stop() {
    if (!recording_) return;
    capture();
    recording_ = false;
    writer_->finish();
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
    capture();
    if (source_ && source_->statedPower()) {
        average_[0] = average_[1] = peak_[0] = peak_[1] = *source_->statedPower();
        sinceMeters_.clear();
        return;
    }
    if (sinceMeters_.empty()) return;
    const std::size_t frames = sinceMeters_.size() / 2;
    for (int channel = 0; channel < 2; ++channel) {
        double sum = 0, peak = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double v = sinceMeters_[2 * i + channel];
            sum += v * v;
            peak = std::max(peak, std::abs(v));
        }
        average_[channel] = decibels(std::sqrt(sum / double(frames)));
        peak_[channel] = decibels(peak);
    }
    sinceMeters_.clear();
}

double AudioRecorder::averagePowerForChannel(int channel) const {
    if (!metering_ || channel < 0 || channel >= settings_.numberOfChannels) return kSilence;
    return average_[channel];
}

double AudioRecorder::peakPowerForChannel(int channel) const {
    if (!metering_ || channel < 0 || channel >= settings_.numberOfChannels) return kSilence;
    return peak_[channel];
}

}  // namespace platform
