#include "app/composer/JixVoiceRecorder.h"

#include "platform/foundation/SharedInstances.h"

std::shared_ptr<JixVoiceRecorder> JixVoiceRecorder::sharedInstence() {
    static std::shared_ptr<JixVoiceRecorder> instance;
    if (!instance) {
        instance = std::make_shared<JixVoiceRecorder>();
        platform::SharedInstances::registerReset("JixVoiceRecorder", [] { instance.reset(); });
    }
    return instance;
}

void JixVoiceRecorder::stopPlaying() {
    if (!playing_) return;
    playing_ = false;
    ++stoppedClips_;
}
