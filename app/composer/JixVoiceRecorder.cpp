/*
 * Records a voice clip, shows its level on an overlay, hands back an MP3, and plays clips.
 * startRecording opens a CAF file and passes the samples to a JixVoiceEncoder as they arrive,
 * while a repeating timer refreshes the overlay; stopRecording or cancelRecording ends it. A set
 * voiceRecorder_ marks a recording in hand, and stop, cancel and level updates do nothing without
 * it. Stopping takes the MP3 from the live encoder if that saw the whole file, and otherwise
 * converts the CAF. For playback, delegate_ is the listener of the current clip.
 */
#include "app/composer/JixVoiceRecorder.h"

#include <cmath>
#include <filesystem>

#include "app/composer/JixVoiceEncoder.h"
#include "app/composer/JixVoiceView.h"
#include "app/session/files/KibFileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Timer.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/AudioSession.h"
#include "platform/media/CAFFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace {

// The overlay's place: fixed at x 90, centred in height.
constexpr double kOverlayX = 90;
constexpr int kChannels = 2;

platform::AudioRecorderSettings recordingSettings() {
    platform::AudioRecorderSettings settings;
    settings.sampleRate = JixVoiceRecorder::kSampleRate;
    settings.formatID = platform::caf::kLinearPCM;
    settings.linearPCMBitDepth = 16;
    settings.numberOfChannels = kChannels;
    settings.encoderQuality = platform::AudioQuality::Low;
    return settings;
}

double now() {
    return platform::RunLoop::main().now();
}

}  // namespace

// Returned by reference so that creation and the registered reset work on the same slot; after a
// reset, the next sharedInstence call makes a new recorder and registers again.
std::shared_ptr<JixVoiceRecorder>& JixVoiceRecorder::instance() {
    static std::shared_ptr<JixVoiceRecorder> shared;
    return shared;
}

std::shared_ptr<JixVoiceRecorder> JixVoiceRecorder::sharedInstence() {
    if (!instance()) {
        instance() = std::make_shared<JixVoiceRecorder>();
        platform::SharedInstances::registerReset("JixVoiceRecorder", [] { instance().reset(); });
    }
    return instance();
}

// May be null: unlike sharedInstence, this does not create the recorder.
std::shared_ptr<JixVoiceRecorder> JixVoiceRecorder::existingInstance() {
    return instance();
}

JixVoiceRecorder::JixVoiceRecorder() = default;

const std::shared_ptr<JixVoiceView>& JixVoiceRecorder::detectView() {
    // Made on first use: every page that leaves the screen asks the recorder to stop playing.
    if (!detectView_) {
        const double h = platform::Screen::mainScreen().bounds().size.height;
        detectView_ = std::make_shared<JixVoiceView>(
            platform::Rect(kOverlayX, h / 2 - 70, JixVoiceView::kSide, JixVoiceView::kSide));
    }
    return detectView_;
}

JixVoiceRecorder::~JixVoiceRecorder() {
    if (timer_) timer_->invalidate();
    // The samples callback holds a plain pointer to the encoder this object owns, so it is
    // detached before the members go.
    if (voiceRecorder_) voiceRecorder_->setSamplesListener(nullptr);
}

void JixVoiceRecorder::tellListenerFinished() {
    auto listener = delegate_.lock();
    if (listener &&
        listener->respondsTo(JixVoiceRecorderDelegate::Operation::VoicePlayerDidFinishPlaying))
        listener->voicePlayerDidFinishPlaying();
}

// The listener is removed before encoder_ is destroyed, because its callback uses the encoder
// through a plain pointer. Every step copes with a missing member, so a second call does nothing.
void JixVoiceRecorder::dropRecorder() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (voiceRecorder_) voiceRecorder_->setSamplesListener(nullptr);
    voiceRecorder_.reset();
    encoder_.reset();
}

void JixVoiceRecorder::startRecording() {
    // Told before delegate_ is cleared on the next line; the other way round, the listener would
    // not hear of it.
    tellListenerFinished();
    delegate_ = nullptr;
    // A recording still running is ended before the next one takes its files.
    if (voiceRecorder_) voiceRecorder_->stop();
    dropRecorder();
    startDate_ = now();
    auto& session = platform::AudioSession::sharedInstance();
    session.setCategory(platform::AudioSessionCategoryRecord);
    session.setActive(true);
    // The user signed in now: the recorder outlives a logout and the next sign-in.
    voiceRootPath_ = KibFileManager::sharedInstence()->rootPath();
    // This and the two early returns below leave voiceRecorder_ null, so a later stopRecording
    // gives no clip and cancelRecording does nothing.
    if (!voiceRootPath_) return;
    const std::string base = *voiceRootPath_ + "/" + kRecordName;
    voiceMP3Path_ = base + ".mp3";
    voiceCAFPath_ = base + ".caf";
    auto recorder = platform::AudioRecorder::make(voiceCAFPath_, recordingSettings());
    if (!recorder) return;
    recorder->setMeteringEnabled(true);
    if (!recorder->prepareToRecord() || !recorder->record()) return;
    encoder_ = std::make_unique<JixVoiceEncoder>(kSampleRate);
    recorder->setSamplesListener(
        [encoder = encoder_.get()](const std::int16_t* samples, std::size_t frames) {
            encoder->append(samples, frames);
        });
    voiceRecorder_ = std::move(recorder);
    detectView()->startRecord();
    // The repeating timer gets a weak reference, so it does not keep the recorder alive.
    std::weak_ptr<JixVoiceRecorder> weak = weak_from_this();
    timer_ =
        platform::RunLoop::main().scheduleTimer(kLevelInterval, true, [weak](platform::Timer&) {
            if (auto self = weak.lock()) self->updateLevel();
        });
}

void JixVoiceRecorder::updateLevel() {
    if (!voiceRecorder_) return;
    voiceRecorder_->updateMeters();
    const double power = voiceRecorder_->averagePowerForChannel(0);
    // Decibels to a linear amplitude: 0 dB gives 1 and a volume of 100, -20 dB gives 0.1 and 10.
    // Very low levels are cut to 0 by the integer cast.
    const double linear = std::pow(10.0, 0.05 * power);
    detectView()->setVolume(static_cast<std::int64_t>(linear * 100));
}

std::optional<JixVoiceRecorder::VoiceClip> JixVoiceRecorder::stopRecording() {
    if (!voiceRecorder_) return std::nullopt;
    // Read before the recorder is stopped and released; this time, not the clock dates, decides
    // whether the clip is too short.
    const double recorded = voiceRecorder_->currentTime();
    voiceRecorder_->stop();
    endDate_ = now();
    // Moved out first, since dropRecorder would destroy it. For a clip that is too short, it ends
    // with this function and no MP3 is written.
    auto encoder = std::move(encoder_);
    dropRecorder();
    if (recorded < kShortest) {
        detectView()->recordTooShort();
        return std::nullopt;
    }
    // The overlay is told first, because writeMP3 holds this thread until the encoding is done.
    detectView()->stopRecord();
    if (!writeMP3(std::move(encoder))) return std::nullopt;
    // Whole seconds, rounded down, then given in milliseconds: 3.9 s becomes 3 and the clip says
    // 3000.
    const auto seconds = static_cast<long long>(endDate_ - startDate_);
    return VoiceClip{{kVoicePathKey, voiceMP3Path_},
                     {kVoiceDurationKey, std::to_string(seconds * 1000)}};
}

bool JixVoiceRecorder::writeMP3(std::unique_ptr<JixVoiceEncoder> encoder) {
    // The recorder's file of so many stereo frames, as it finished it.
    const auto whole = [&] {
        // Each frame is two 16-bit samples, 4 bytes, so 8192 frames need 32768 bytes after the
        // header offset. Another size means that the encoder and the file did not get the same
        // number of frames, and the file is then converted afresh.
        const std::uint64_t size =
            platform::caf::kSamplesOffset + encoder->frames() * kChannels * sizeof(std::int16_t);
        std::error_code error;
        return std::filesystem::is_regular_file(voiceCAFPath_, error) &&
               std::filesystem::file_size(voiceCAFPath_, error) == size && !error;
    };
    // There is no second try by conversion when finishInto itself fails.
    if (encoder && whole()) return encoder->finishInto(voiceMP3Path_);
    return convertCAFToMP3WithCAFPath(voiceCAFPath_, voiceMP3Path_);
}

void JixVoiceRecorder::cancelRecording() {
    if (!voiceRecorder_) return;
    if (voiceRecorder_->isRecording()) {
        voiceRecorder_->stop();
        voiceRecorder_->deleteRecording();
        detectView()->cancelRecord();
    }
    dropRecorder();
}

void JixVoiceRecorder::willCancelRecording() {
    detectView()->willCancelRecord();
}

void JixVoiceRecorder::keepRecording() {
    detectView()->keepRecord();
}

void JixVoiceRecorder::playVoiceWithVoicePath(
    const std::string& path, platform::WeakRef<JixVoiceRecorderDelegate> listener) {
    stopPlaying();
    tellListenerFinished();
    // The same listener asking again means stop, whatever the path. Two null listeners also
    // compare equal, so a call without a listener plays nothing when none is set.
    if (listener.lock() == delegate_.lock()) {
        delegate_ = nullptr;
        return;
    }
    delegate_ = std::move(listener);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    auto& session = platform::AudioSession::sharedInstance();
    session.setCategory(platform::AudioSessionCategoryPlayback);
    session.setActive(true);
    voicePlayer_ = platform::AudioPlayer::make(path);
    if (!voicePlayer_) return;
    voicePlayer_->setDelegate(platform::WeakRef<platform::AudioPlayerDelegate>(weak_from_this()));
    voicePlayer_->setVolume(1.0f);
    voicePlayer_->setNumberOfLoops(kRepeats);
    if (voicePlayer_->prepareToPlay()) voicePlayer_->play();
}

void JixVoiceRecorder::stopPlaying() {
    // Neither tells nor clears the listener itself; playVoiceWithVoicePath does that after calling
    // this.
    if (isPlaying()) voicePlayer_->stop();
}

bool JixVoiceRecorder::isPlaying() const {
    return voicePlayer_ && voicePlayer_->isPlaying();
}

void JixVoiceRecorder::audioPlayerDidFinishPlaying(platform::AudioPlayer&, bool) {
    platform::Application::sharedApplication().playSystemSound(kFinishedSound);
    tellListenerFinished();
    // Left set, delegate_ would make the same listener's next request count as a stop instead of
    // playing.
    delegate_ = nullptr;
}

std::int64_t JixVoiceRecorder::fileSizeAtPath(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return 0;
    const auto size = std::filesystem::file_size(path, error);
    // On failure file_size returns the largest value of its type, which the cast would turn into
    // -1, so the error is checked first.
    return error ? 0 : static_cast<std::int64_t>(size);
}

void JixVoiceRecorder::deleteVoiceWithVoiceName(const std::string& name) {
    // Only a plain file name: a name with a folder in it could reach outside the voice folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return;
    const auto root = KibFileManager::sharedInstence()->rootPath();
    if (!root) return;
    std::error_code error;
    // The name check above matters here: joining an absolute path such as /a/b would replace the
    // root altogether.
    const auto path = std::filesystem::path(*root) / name;
    if (std::filesystem::exists(path, error)) std::filesystem::remove(path, error);
}
