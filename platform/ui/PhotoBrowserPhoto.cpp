/*
 * Takes a photo through its loading states and fetches its picture from memory, a file or an
 * address. loadUnderlyingImageAndNotify decides whether a load is needed,
 * performLoadUnderlyingImageAndNotify picks the source, and the outcome is recorded by
 * imageLoadingComplete or imageLoadingFailed, which update the photo before calling the listener.
 * Address loads share one process-wide loader slot and HTTP client, and their answer returns
 * through a handler that holds the photo weakly.
 */
#include "platform/ui/PhotoBrowserPhoto.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPError.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/ImageFile.h"

namespace platform {

namespace {

struct Loading {
    PhotoBrowserPhoto::URLLoader loader;
    std::unique_ptr<net::HTTPClient> client;
};

// Built on first use and never deleted. The reset empties the members in place, so the pointer it
// captured and references handed out earlier stay valid.
Loading& loading() {
    static auto* made = [] {
        auto* l = new Loading();
        SharedInstances::registerReset("PhotoBrowserPhoto.loading", [l] {
            l->loader = nullptr;
            l->client.reset();
        });
        return l;
    }();
    return *made;
}

void loadThroughHTTP(const std::string& url, const PhotoBrowserPhoto::ImageHandler& done) {
    auto& l = loading();
    // Made on demand, also for the first load after a reset has dropped the client.
    if (!l.client) l.client = std::make_unique<net::HTTPClient>();
    auto operation = l.client->operation(url);
    // done and url are captured by copy because the references passed in may be gone when the
    // answer arrives.
    operation->addCompletionHandler([done, url](const net::HTTPOperation::Ptr& op) {
        auto image = ImageFile::imageWithData(op->responseData(), url);
        if (image) {
            done(image, std::nullopt);
        } else {
            done(nullptr, std::string("the answer is no picture"));
        }
    });
    operation->addErrorHandler([done](const net::HTTPOperation::Ptr&, const net::HTTPError& e) {
        done(nullptr, e.localizedDescription);
    });
    l.client->enqueue(operation);
}

}  // namespace

std::shared_ptr<PhotoBrowserPhoto> PhotoBrowserPhoto::photoWithImage(
    std::shared_ptr<const Image> image) {
    auto photo = make<PhotoBrowserPhoto>();
    photo->initWithImage(std::move(image));
    return photo;
}

std::shared_ptr<PhotoBrowserPhoto> PhotoBrowserPhoto::photoWithFilePath(std::string path) {
    auto photo = make<PhotoBrowserPhoto>();
    photo->initWithFilePath(std::move(path));
    return photo;
}

std::shared_ptr<PhotoBrowserPhoto> PhotoBrowserPhoto::photoWithURL(std::string url) {
    auto photo = make<PhotoBrowserPhoto>();
    photo->initWithURL(std::move(url));
    return photo;
}

void PhotoBrowserPhoto::setURLLoader(URLLoader loader) {
    loading().loader = std::move(loader);
}

void PhotoBrowserPhoto::loadUnderlyingImageAndNotify() {
    // The load under way will tell the listener, so a second request adds nothing. A failed photo
    // passes both checks and is tried again.
    if (state_ == PhotoLoadingState::Loading) return;
    if (state_ == PhotoLoadingState::Loaded) {
        if (auto l = listener_.lock()) l->photoLoadingDidFinish(*this);
        return;
    }
    performLoadUnderlyingImageAndNotify();
}

void PhotoBrowserPhoto::unloadUnderlyingImage() {
    // Going back to Idle in mid-load would let a second load start beside the first. Otherwise
    // only the loaded result is dropped; the source stays, so the photo can load again.
    if (state_ == PhotoLoadingState::Loading) return;
    loaded_ = nullptr;
    state_ = PhotoLoadingState::Idle;
}

void PhotoBrowserPhoto::performLoadUnderlyingImageAndNotify() {
    // The state turns to Loading before the source is touched, so a listener asking for a load
    // from its start call returns early. For an image or a file, start and outcome are both
    // reported before this method returns.
    imageLoadingStarted();
    // An image wins over a path and a path over an address: with both path and address set, a file
    // that cannot be read fails the photo without trying the address.
    if (image_) {
        imageLoadingComplete(image_);
    } else if (!path_.empty()) {
        if (auto image = ImageFile::imageWithContentsOfFile(path_)) {
            imageLoadingComplete(std::move(image));
        } else {
            imageLoadingFailed("no picture at " + path_);
        }
    } else if (!url_.empty()) {
        loadImageFromURL(url_);
    } else {
        imageLoadingFailed("the photo has no picture");
    }
}

void PhotoBrowserPhoto::loadImageFromURL(const std::string& url) {
    WeakRef<PhotoBrowserPhoto> weak(this);
    const ImageHandler done = [weak](std::shared_ptr<const Image> image,
                                     const std::optional<std::string>& error) {
        auto photo = weak.lock();
        if (!photo) return;
        // The image alone decides: a loader that passes neither image nor error still ends in a
        // failure, with the default text.
        if (image) {
            photo->imageLoadingComplete(std::move(image));
        } else {
            photo->imageLoadingFailed(error.value_or("the picture did not load"));
        }
    };
    if (const auto& loader = loading().loader) {
        loader(url, done);
    } else {
        loadThroughHTTP(url, done);
    }
}

void PhotoBrowserPhoto::imageLoadingStarted() {
    state_ = PhotoLoadingState::Loading;
    error_.clear();
    if (auto l = listener_.lock()) l->photoLoadingDidStart(*this);
}

void PhotoBrowserPhoto::imageLoadingComplete(std::shared_ptr<const Image> image) {
    loaded_ = std::move(image);
    state_ = PhotoLoadingState::Loaded;
    if (auto l = listener_.lock()) l->photoLoadingDidFinish(*this);
}

void PhotoBrowserPhoto::imageLoadingFailed(const std::string& error) {
    loaded_ = nullptr;
    state_ = PhotoLoadingState::Failed;
    error_ = error;
    if (auto l = listener_.lock()) l->photoLoadingDidFail(*this, error);
}

}  // namespace platform
