#include "app/composer/JixVoiceEncoder.h"

#include <atomic>
#include <utility>

#include "app/composer/JixMP3Encoder.h"
#include "platform/media/SampleBlocks.h"

namespace {

// A batch and one more block: a batch is handed over as soon as a block takes it to kBatchFrames,
// so it is never moved while it fills.
constexpr std::size_t kBatchRoom = JixVoiceEncoder::kBatchFrames * JixMP3Encoder::kChannels * 2;

}  // namespace

// The encoder's state on the queue's thread.
struct JixVoiceEncoder::Encoding {
    std::unique_ptr<JixMP3Encoder> encoder;
    bool ok = false;
    bool written = false;
    // Set from the main thread when the recording is given up: what is queued is skipped.
    std::atomic<bool> dropped = false;

    void encode(const std::vector<std::int16_t>& samples) {
        if (ok && !dropped)
            ok = encoder->encode(samples.data(), samples.size() / JixMP3Encoder::kChannels);
    }
};

JixVoiceEncoder::JixVoiceEncoder(double sampleRate)
    : encoding_(std::make_shared<Encoding>()), blocks_(std::make_shared<platform::SampleBlocks>()) {
    batch_.reserve(kBatchRoom);
    // LAME's start (a millisecond) is the queue's too.
    queue_.async([encoding = encoding_, sampleRate] {
        encoding->encoder = JixMP3Encoder::make(sampleRate);
        encoding->ok = encoding->encoder != nullptr;
    });
}

JixVoiceEncoder::~JixVoiceEncoder() {
    encoding_->dropped = true;
}

void JixVoiceEncoder::append(const std::int16_t* samples, std::size_t frames) {
    batch_.insert(batch_.end(), samples, samples + frames * JixMP3Encoder::kChannels);
    frames_ += frames;
    if (batch_.size() >= kBatchFrames * JixMP3Encoder::kChannels) handOver();
}

void JixVoiceEncoder::handOver() {
    queue_.async([encoding = encoding_, blocks = blocks_, samples = std::move(batch_)]() mutable {
        encoding->encode(samples);
        blocks->giveBack(std::move(samples));
    });
    batch_ = blocks_->take();
    batch_.reserve(kBatchRoom);
}

bool JixVoiceEncoder::finishInto(const std::string& path) {
    handOver();
    queue_.async([encoding = encoding_, path] {
        encoding->written =
            encoding->ok && encoding->encoder->finish() && encoding->encoder->writeTo(path);
    });
    queue_.drain();
    return encoding_->written;
}
