#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

using MediaType = std::string;
inline const MediaType MediaTypeVideo = "vide";
inline const MediaType MediaTypeAudio = "soun";

enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// The device's camera as the pages see it: present or not, and the person's permission for it.
// A permission not yet decided is asked the first time something requests access or starts a
// capture with the camera; the answer is the one set for the person (yes by default).
// The state is the device's (one for the process); SharedInstances::resetAll() restores it.
class CaptureDevice {
  public:
    // The default camera, or none on a device without one (or for a media type it does not
    // capture).
    static std::shared_ptr<CaptureDevice> defaultDeviceWithMediaType(const MediaType& type);
    static AuthorizationStatus authorizationStatusForMediaType(const MediaType& type);
    // The handler gets the answer on a later turn of the main run loop; asking again once
    // decided answers with the decision, without asking the person.
    static void requestAccessForMediaType(const MediaType& type,
                                          std::function<void(bool granted)> handler);

    const std::string& uniqueID() const { return id_; }
    const MediaType& mediaType() const { return type_; }

    // Host and test hooks.
    static void setCameraAvailable(bool available);
    static bool isCameraAvailable();
    static void setAuthorizationStatus(AuthorizationStatus status);
    // What the person answers when asked.
    static void setAccessAnswer(bool grants);
    // How often the person was asked.
    static int accessPromptCount();
    // Asks the person now when the permission is not decided yet; the decision.
    static AuthorizationStatus resolveAuthorization();

    CaptureDevice(std::string id, MediaType type) : id_(std::move(id)), type_(std::move(type)) {}

  private:
    std::string id_;
    MediaType type_;
};

}  // namespace platform
