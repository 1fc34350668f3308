#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Object.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class Image;
class PhotoBrowserPhoto;

// Told as a photo's picture loads (the browser showing it).
class PhotoLoadingListener {
  public:
    virtual ~PhotoLoadingListener() = default;
    virtual void photoLoadingDidStart(PhotoBrowserPhoto& photo) {}
    virtual void photoLoadingDidFinish(PhotoBrowserPhoto& photo) {}
    virtual void photoLoadingDidFail(PhotoBrowserPhoto& photo, const std::string& error) {}
};

enum class PhotoLoadingState { Idle, Loading, Loaded, Failed };

// One photo of the photo browser, made from an image, a picture file or an address. Its picture
// loads when the browser first needs it (a file is read at once; an address through the URL
// loader, the shared HTTP client unless a test or the host sets another); the listener hears
// when loading starts, finishes or fails. A subclass may load addresses its own way.
class PhotoBrowserPhoto : public Object {
  public:
    using ImageHandler = std::function<void(std::shared_ptr<const Image> image,
                                            const std::optional<std::string>& error)>;
    using URLLoader = std::function<void(const std::string& url, ImageHandler done)>;

    static std::shared_ptr<PhotoBrowserPhoto> photoWithImage(std::shared_ptr<const Image> image);
    static std::shared_ptr<PhotoBrowserPhoto> photoWithFilePath(std::string path);
    static std::shared_ptr<PhotoBrowserPhoto> photoWithURL(std::string url);

    PhotoBrowserPhoto() = default;
    void initWithImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }
    void initWithFilePath(std::string path) { path_ = std::move(path); }
    void initWithURL(std::string url) { url_ = std::move(url); }

    const std::string& photoURL() const { return url_; }
    const std::string& filePath() const { return path_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }

    // The loaded picture, or none.
    const std::shared_ptr<const Image>& underlyingImage() const { return loaded_; }
    PhotoLoadingState loadingState() const { return state_; }
    const std::string& loadingError() const { return error_; }
    // Starts loading once; a loaded photo tells its listener at once that it has finished.
    void loadUnderlyingImageAndNotify();
    void unloadUnderlyingImage();
    void setLoadingListener(WeakRef<PhotoLoadingListener> listener) {
        listener_ = std::move(listener);
    }

    static void setURLLoader(URLLoader loader);

  protected:
    // Loads from the photo's source, reporting through the three calls below.
    virtual void performLoadUnderlyingImageAndNotify();
    virtual void loadImageFromURL(const std::string& url);
    void imageLoadingStarted();
    void imageLoadingComplete(std::shared_ptr<const Image> image);
    void imageLoadingFailed(const std::string& error);

  private:
    std::shared_ptr<const Image> image_;
    std::string path_;
    std::string url_;
    std::string caption_;
    std::shared_ptr<const Image> loaded_;
    PhotoLoadingState state_ = PhotoLoadingState::Idle;
    std::string error_;
    WeakRef<PhotoLoadingListener> listener_;
};

}  // namespace platform
