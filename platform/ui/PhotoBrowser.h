#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/PhotoBrowserPhoto.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class ActivityIndicatorView;
class ImageView;
class Label;
class PhotoBrowser;

// The browser's data source and listener; everything optional.
class PhotoBrowserDelegate {
  public:
    virtual ~PhotoBrowserDelegate() = default;
    virtual std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowser& browser) { return 0; }
    virtual std::shared_ptr<PhotoBrowserPhoto> photoBrowser_photoAtIndex(PhotoBrowser& browser,
                                                                         std::size_t index) {
        return nullptr;
    }
    virtual std::optional<std::string> photoBrowser_titleForPhotoAtIndex(PhotoBrowser& browser,
                                                                         std::size_t index) {
        return std::nullopt;
    }
    // A page came into sight, the first one included.
    virtual void photoBrowser_didDisplayPhotoAtIndex(PhotoBrowser& browser, std::size_t index) {}
    virtual void photoBrowser_actionButtonPressedForPhotoAtIndex(PhotoBrowser& browser,
                                                                 std::size_t index) {}
    virtual void photoBrowser_didTapPhotoAtIndex(PhotoBrowser& browser, std::size_t index) {}
};

// How the browser was shown: presented over a page (with a done button that closes it) or pushed
// on a navigation stack.
enum class PhotoBrowserStyle { Presented = 1, Pushed = 2 };

// A paged full-screen photo browser. It asks its delegate for the number of photos and each
// photo as it needs it, shows one page at a time starting at the current index (kept within the
// photos), loads the page's picture and its neighbours', and titles itself with the photo's title
// or its position. The page label at the bottom reads the position through its format, whose two
// "%lu" take the page number and the count.
class PhotoBrowser : public ViewController, public PhotoLoadingListener {
  public:
    explicit PhotoBrowser(WeakRef<PhotoBrowserDelegate> delegate);

    std::shared_ptr<PhotoBrowserDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<PhotoBrowserDelegate> delegate) { delegate_ = std::move(delegate); }

    PhotoBrowserStyle browserStyle() const { return style_; }
    void setBrowserStyle(PhotoBrowserStyle style) { style_ = style; }
    bool displayActionButton() const { return displayActionButton_; }
    void setDisplayActionButton(bool shows) { displayActionButton_ = shows; }
    bool alwaysShowControls() const { return alwaysShowControls_; }
    void setAlwaysShowControls(bool shows) { alwaysShowControls_ = shows; }
    bool zoomPhotosToFill() const { return zoomPhotosToFill_; }
    void setZoomPhotosToFill(bool zooms) { zoomPhotosToFill_ = zooms; }
    bool enableSwipeToDismiss() const { return swipeToDismiss_; }
    void setEnableSwipeToDismiss(bool enabled) { swipeToDismiss_ = enabled; }
    Color pageBackgroundColor() const { return background_; }
    void setPageBackgroundColor(Color color);
    std::optional<Color> navigationBarColor() const { return barColor_; }
    void setNavigationBarColor(std::optional<Color> color) { barColor_ = color; }
    std::optional<Color> progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<Color> color) { progressTint_ = color; }
    bool showsPageLabel() const { return showsPageLabel_; }
    void setShowsPageLabel(bool shows);
    const std::string& pageLabelFormat() const { return pageLabelFormat_; }
    void setPageLabelFormat(std::string format);
    // What a page shows whose picture failed to load or has nothing to load from; none: an
    // empty page.
    const std::shared_ptr<const Image>& placeholderImage() const { return placeholder_; }
    void setPlaceholderImage(std::shared_ptr<const Image> image);

    std::size_t numberOfPhotos() const { return count_; }
    std::size_t currentIndex() const { return current_; }
    // Kept within the photos (the last page for an index past them); shown at once when the
    // browser is on screen.
    void setCurrentPhotoIndex(std::size_t index);
    void showNextPhotoAnimated(bool animated);
    void showPreviousPhotoAnimated(bool animated);
    // Asks the delegate again for the count and the photos.
    void reloadData();
    std::shared_ptr<PhotoBrowserPhoto> photoAtIndex(std::size_t index);

    // A person's taps: on the picture, on the action button (only when it is shown).
    void tapPhoto();
    bool pressActionButton();

    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<Label>& pageLabel() const { return pageLabel_; }
    const std::shared_ptr<Label>& captionLabel() const { return captionLabel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void doneButtonClicked();
    void actionButtonClicked();

    void photoLoadingDidStart(PhotoBrowserPhoto& photo) override;
    void photoLoadingDidFinish(PhotoBrowserPhoto& photo) override;
    void photoLoadingDidFail(PhotoBrowserPhoto& photo, const std::string& error) override;

  private:
    std::size_t clamped(std::size_t index) const;
    void display();
    void showPage();
    void loadAround(std::size_t index);
    std::string formatPosition(const std::string& format) const;

    WeakRef<PhotoBrowserDelegate> delegate_;
    PhotoBrowserStyle style_ = PhotoBrowserStyle::Pushed;
    bool displayActionButton_ = true;
    bool alwaysShowControls_ = false;
    bool zoomPhotosToFill_ = true;
    bool swipeToDismiss_ = true;
    Color background_ = Color::blackColor();
    std::optional<Color> barColor_;
    std::optional<Color> progressTint_;
    bool showsPageLabel_ = false;
    std::string pageLabelFormat_ = "%lu / %lu";
    std::size_t count_ = 0;
    bool counted_ = false;
    std::size_t current_ = 0;
    std::optional<std::size_t> displayed_;
    std::vector<std::shared_ptr<PhotoBrowserPhoto>> photos_;
    std::shared_ptr<const Image> placeholder_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> captionLabel_;
    std::shared_ptr<Label> pageLabel_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
};

}  // namespace platform
