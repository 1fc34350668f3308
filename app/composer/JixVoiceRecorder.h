#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/composer/JixVoiceRecorderDelegate.h"
#include "platform/media/AudioPlayer.h"
#include "platform/ui/WeakRef.h"

class JixVoiceEncoder;
class JixVoiceView;

namespace platform {
class AudioRecorder;
class Timer;
}  // namespace platform

// The shared voice recorder and player. A recording goes into "record.caf" in the signed-in
// user's folder, with the overlay over the screen, and becomes "record.mp3" beside it when it
// stops; the clip hands on that file and its length. Each recording replaces both files. The
// player plays one voice file at a time for one listener. Pages stop its playback when they
// leave the screen, so a voice clip never plays on behind another page. Main thread only.
class JixVoiceRecorder : public platform::AudioPlayerDelegate,
                         public std::enable_shared_from_this<JixVoiceRecorder> {
  public:
    // The voice clip: "voicePath" (the MP3 file) and "voiceDuration" (milliseconds, whole
    // seconds times 1000, as decimal text).
    using VoiceClip = std::map<std::string, std::string>;
    static constexpr const char* kVoicePathKey = "voicePath";
    static constexpr const char* kVoiceDurationKey = "voiceDuration";
    static constexpr const char* kRecordName = "record";
    // Played when a clip has played to its end.
    static constexpr unsigned kFinishedSound = 1110;
    static constexpr double kLevelInterval = 0.01;
    static constexpr double kShortest = 1;
    static constexpr double kSampleRate = 8000;
    // The clip plays once more after its first play.
    static constexpr long kRepeats = 1;

    // Made on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<JixVoiceRecorder> sharedInstence();
    // The shared recorder when one was made, without making it.
    static std::shared_ptr<JixVoiceRecorder> existingInstance();
    JixVoiceRecorder();
    ~JixVoiceRecorder() override;

    void startRecording();
    // The clip; none when nothing was recording, the recording was shorter than a second, or
    // its conversion failed.
    std::optional<VoiceClip> stopRecording();
    void cancelRecording();
    void willCancelRecording();
    void keepRecording();
    // Writes the MP3 of a recording; false, with no MP3 file left, when the recording cannot be
    // read or the MP3 cannot be written.
    bool convertCAFToMP3WithCAFPath(const std::string& cafPath, const std::string& mp3Path);

    // Plays a voice file for a listener; the same listener asking again stops it instead.
    void playVoiceWithVoicePath(const std::string& path,
                                platform::WeakRef<JixVoiceRecorderDelegate> listener);
    // The listener is not told.
    void stopPlaying();
    bool isPlaying() const;
    static std::int64_t fileSizeAtPath(const std::string& path);
    // Removes a file of the voice folder by its name (one plain file name).
    void deleteVoiceWithVoiceName(const std::string& name);

    std::shared_ptr<JixVoiceRecorderDelegate> delegate() const { return delegate_.lock(); }
    // Whether the listener is this one, alive or already going away.
    bool listenerIs(const JixVoiceRecorderDelegate* listener) const {
        return delegate_.refersTo(listener);
    }
    void setDelegate(platform::WeakRef<JixVoiceRecorderDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The folder of the last recording (the signed-in user's when it started).
    const std::optional<std::string>& voiceRootPath() const { return voiceRootPath_; }
    const std::string& voiceMP3Path() const { return voiceMP3Path_; }
    const std::string& voiceCAFPath() const { return voiceCAFPath_; }
    // The recording overlay, made on first use.
    const std::shared_ptr<JixVoiceView>& detectView();
    const std::shared_ptr<platform::AudioPlayer>& voicePlayer() const { return voicePlayer_; }
    const std::shared_ptr<platform::AudioRecorder>& voiceRecorder() const { return voiceRecorder_; }
    bool isRecording() const { return voiceRecorder_ != nullptr; }

    void audioPlayerDidFinishPlaying(platform::AudioPlayer& player, bool successfully) override;

  private:
    static std::shared_ptr<JixVoiceRecorder>& instance();
    // Tells the listener its playback is over, if it answers that.
    void tellListenerFinished();
    void updateLevel();
    void dropRecorder();
    // The MP3 of the recording just stopped: the one encoded while it was made when its file is
    // still the one the recorder wrote, whole; any other file is converted as it now is.
    bool writeMP3(std::unique_ptr<JixVoiceEncoder> encoder);

    std::optional<std::string> voiceRootPath_;
    platform::WeakRef<JixVoiceRecorderDelegate> delegate_;
    std::shared_ptr<JixVoiceView> detectView_;
    std::shared_ptr<platform::AudioPlayer> voicePlayer_;
    std::shared_ptr<platform::AudioRecorder> voiceRecorder_;
    std::unique_ptr<JixVoiceEncoder> encoder_;
    std::string voiceMP3Path_;
    std::string voiceCAFPath_;
    std::shared_ptr<platform::Timer> timer_;
    double startDate_ = 0;
    double endDate_ = 0;
};
