#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/SerialQueue.h"

namespace platform {
class SampleBlocks;
}

// Encodes a recording to MP3 while it is being made, one piece after another off the main
// thread: the recorder's frames are handed over a second at a time, so that the main thread never
// runs the encoder and, when the finger lifts, only the last moments are left to encode. The MP3
// is the one JixVoiceRecorder::convertCAFToMP3WithCAFPath makes of the finished recording. Main
// thread only.
class JixVoiceEncoder {
  public:
    static constexpr std::size_t kBatchFrames = 8192;

    explicit JixVoiceEncoder(double sampleRate);
    // What is still queued is dropped, not encoded.
    ~JixVoiceEncoder();
    JixVoiceEncoder(const JixVoiceEncoder&) = delete;
    JixVoiceEncoder& operator=(const JixVoiceEncoder&) = delete;

    // Interleaved stereo frames, in the order they were recorded.
    void append(const std::int16_t* samples, std::size_t frames);
    std::uint64_t frames() const { return frames_; }
    // Waits for the rest to be encoded and writes the MP3 to `path`; false, with no file left
    // there, when the encoder or the file failed. Once only.
    bool finishInto(const std::string& path);

  private:
    struct Encoding;

    void handOver();

    // Touched by the queue's work only, but for `dropped`; read back after the queue is done.
    std::shared_ptr<Encoding> encoding_;
    std::vector<std::int16_t> batch_;
    // The batches, back from the queue's work once encoded, for the next ones.
    std::shared_ptr<platform::SampleBlocks> blocks_;
    std::uint64_t frames_ = 0;
    platform::SerialQueue queue_;
};
