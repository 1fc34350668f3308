/*
 * Makes the process's one microphone on first use and sees that its source is never null.
 */
#include "platform/media/Microphone.h"

#include "platform/foundation/SharedInstances.h"

namespace platform {

Microphone& Microphone::shared() {
    static Microphone* instance = [] {
        static Microphone microphone;
        // A reset assigns over the same object, so references taken earlier stay valid.
        SharedInstances::registerReset("Microphone", [] { microphone = Microphone(); });
        return &microphone;
    }();
    return *instance;
}

Microphone::Microphone() : source_(MicrophoneSource::quietTone()) {}

void Microphone::setSource(std::shared_ptr<MicrophoneSource> source) {
    source_ = source ? std::move(source) : MicrophoneSource::quietTone();
}

}  // namespace platform
