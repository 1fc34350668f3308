#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Object.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class DocumentInteractionController;
class ViewController;

// The preview's listener; both optional.
class DocumentInteractionControllerDelegate {
  public:
    virtual ~DocumentInteractionControllerDelegate() = default;
    // The page the preview is presented over; without one there is no preview.
    virtual ViewController* documentInteractionControllerViewControllerForPreview(
        DocumentInteractionController& controller) {
        return nullptr;
    }
    virtual void documentInteractionControllerDidEndPreview(
        DocumentInteractionController& controller) {}
};

// The system's preview of one file: presented over the page its delegate names, in a navigation
// bar titled with the preview's name and a "完成" button that closes it. It previews only a file
// that exists and is of a kind the device can show; a test or the host may answer that question
// instead. The preview page keeps the controller alive while it is shown.
class DocumentInteractionController : public Object {
  public:
    using CanPreview = std::function<bool(const std::string& path)>;

    // A file address ("file:///…", percent-escaped) or a plain path.
    static std::shared_ptr<DocumentInteractionController> interactionControllerWithURL(
        const std::string& url);

    const std::string& URL() const { return url_; }
    // The file's path, or empty for an address that is no file address.
    const std::string& path() const { return path_; }
    // The file's own name until one is set.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::shared_ptr<DocumentInteractionControllerDelegate> delegate() const {
        return delegate_.lock();
    }
    void setDelegate(WeakRef<DocumentInteractionControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // False, showing nothing, when the file cannot be previewed, no page is named or the page
    // does not take the presentation.
    bool presentPreviewAnimated(bool animated);
    bool dismissPreviewAnimated(bool animated);
    // The preview while it is presented.
    std::shared_ptr<ViewController> previewController() const { return preview_.lock(); }

    // Whether the device can show the file: the hook's answer when one is set, else a regular
    // file of a kind it knows (documents, sheets, slides, text, pictures, audio and video).
    static bool canPreviewFile(const std::string& path);
    static void setCanPreviewHandler(CanPreview handler);

  private:
    friend class DocumentPreviewController;
    void previewDidEnd();

    std::string url_;
    std::string path_;
    std::string name_;
    WeakRef<DocumentInteractionControllerDelegate> delegate_;
    WeakRef<ViewController> preview_;
};

}  // namespace platform
