#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/WeakRef.h"

class KibAttachment;
class KibUploadResult;

// A voice clip posted from a topic list's quick-post bar, as the circle and class-board lists
// send it: the recording as an audio attachment, then its file uploaded behind the busy overlay.
class ZoneVoicePost {
  public:
    using Uploaded = std::function<void(const std::shared_ptr<KibAttachment>& clip,
                                        const std::shared_ptr<KibUploadResult>& result)>;

    // The recording at `path`, `duration` its description.
    static std::shared_ptr<KibAttachment> clipWithPath(const std::string& path,
                                                       const std::string& duration);
    // Shows the busy overlay and uploads the file under `type`. While `owner` lives, the answer
    // goes to `uploaded` with the clip and a failure shows its message.
    static KibHTTPEngine::Request upload(const std::string& path, const std::string& type,
                                         const std::shared_ptr<KibAttachment>& clip,
                                         const platform::WeakRef<platform::Object>& owner,
                                         Uploaded uploaded);
};
