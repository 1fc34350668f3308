/*
 * Shows one photo at a time from its delegate, with caption, position, title and spinner.
 * reloadData asks for the count and empties the photo cache; display settles the index, redraws
 * through showPage and, when the page is new or reloaded, loads it with its neighbours and tells
 * the delegate. Photos report their loading back, and those notices only redraw. The count is
 * fetched when first needed, and until then current_ may lie outside the range.
 */
#include "platform/ui/PhotoBrowser.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// The shown picture takes a tap for its browser.
class PhotoImageView : public ImageView {
  public:
    explicit PhotoImageView(PhotoBrowser* owner) : owner_(owner) {
        setUserInteractionEnabled(true);
    }
    // The tap counts as taken even when the browser is gone.
    bool receiveTap() override {
        if (auto owner = owner_.lock()) owner->tapPhoto();
        return true;
    }

  private:
    // Weak, because the browser owns this view and a strong reference back would keep both alive.
    WeakRef<PhotoBrowser> owner_;
};

constexpr double kLabelHeight = 20;

}  // namespace

PhotoBrowser::PhotoBrowser(WeakRef<PhotoBrowserDelegate> delegate)
    : delegate_(std::move(delegate)) {}

void PhotoBrowser::setPageBackgroundColor(Color color) {
    background_ = color;
    // Asking for view() would load it; before that the color waits in background_ for viewDidLoad.
    if (isViewLoaded()) view()->setBackgroundColor(color);
}

void PhotoBrowser::setShowsPageLabel(bool shows) {
    showsPageLabel_ = shows;
    if (isViewLoaded()) showPage();
}

void PhotoBrowser::setPageLabelFormat(std::string format) {
    pageLabelFormat_ = std::move(format);
    if (isViewLoaded()) showPage();
}

void PhotoBrowser::setPlaceholderImage(std::shared_ptr<const Image> image) {
    placeholder_ = std::move(image);
    if (isViewLoaded()) showPage();
}

void PhotoBrowser::viewDidLoad() {
    const Rect bounds = view()->bounds();
    view()->setBackgroundColor(background_);
    imageView_ = std::make_shared<PhotoImageView>(this);
    imageView_->setFrame(bounds);
    imageView_->setContentMode(zoomPhotosToFill_ ? ContentMode::ScaleAspectFill
                                                 : ContentMode::ScaleAspectFit);
    view()->addSubview(imageView_);
    spinner_ = std::make_shared<ActivityIndicatorView>();
    spinner_->setCenter(bounds.center());
    view()->addSubview(spinner_);
    // Caption and position stack up from the bottom: at height 480 the caption takes 420 to 440
    // and the position 450 to 470.
    captionLabel_ = std::make_shared<Label>(
        Rect(10, bounds.maxY() - 3 * kLabelHeight, bounds.width() - 20, kLabelHeight));
    captionLabel_->setTextAlignment(TextAlignment::Center);
    captionLabel_->setTextColor(Color::whiteColor());
    view()->addSubview(captionLabel_);
    pageLabel_ = std::make_shared<Label>(
        Rect(10, bounds.maxY() - 1.5 * kLabelHeight, bounds.width() - 20, kLabelHeight));
    pageLabel_->setTextAlignment(TextAlignment::Center);
    view()->addSubview(pageLabel_);
    // The view may load before its container gives it its size: everything follows the size.
    imageView_->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
    spinner_->setAutoresizingMask(
        autoresizing::FlexibleLeftMargin | autoresizing::FlexibleRightMargin |
        autoresizing::FlexibleTopMargin | autoresizing::FlexibleBottomMargin);
    for (const auto& label : {captionLabel_, pageLabel_}) {
        label->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleTopMargin);
    }
}

void PhotoBrowser::viewWillAppear(bool animated) {
    auto& item = navigationItem();
    // Added only where that side is empty, so items set by others stay and a later appearance does
    // not make a second one.
    if (displayActionButton_ && !item.rightBarButtonItem()) {
        item.setRightBarButtonItem(BarButtonItem::withSystemItem(
            BarButtonSystemItem::Action, this, &PhotoBrowser::actionButtonClicked));
    }
    if (style_ == PhotoBrowserStyle::Presented && !item.leftBarButtonItem()) {
        item.setLeftBarButtonItem(BarButtonItem::withSystemItem(BarButtonSystemItem::Done, this,
                                                                &PhotoBrowser::doneButtonClicked));
    }
    // reloadData may display already; the call after it then finds displayed_ set and repeats
    // neither the loading nor the delegate's notice.
    if (!counted_) reloadData();
    display();
}

void PhotoBrowser::reloadData() {
    auto d = delegate();
    count_ = d ? d->numberOfPhotosInPhotoBrowser(*this) : 0;
    // Set before display, which would otherwise call back here without end.
    counted_ = true;
    photos_.assign(count_, nullptr);
    current_ = clamped(current_);
    // Cleared so that the next display loads and reports the page again, even at the same index.
    displayed_.reset();
    if (isVisible() || (isViewLoaded() && view()->window())) display();
}

// Gives 0 for an empty browser too, so callers still have to check count_ before using the index.
std::size_t PhotoBrowser::clamped(std::size_t index) const {
    return count_ == 0 ? 0 : std::min(index, count_ - 1);
}

std::shared_ptr<PhotoBrowserPhoto> PhotoBrowser::photoAtIndex(std::size_t index) {
    if (!counted_) reloadData();
    if (index >= count_) return nullptr;
    // A photo is asked for once and kept until the next reload; a null answer is not remembered
    // and is asked for again.
    if (!photos_[index]) {
        auto d = delegate();
        photos_[index] = d ? d->photoBrowser_photoAtIndex(*this, index) : nullptr;
    }
    return photos_[index];
}

// An index of 7 set early becomes 4 once reloadData finds 5 photos.
void PhotoBrowser::setCurrentPhotoIndex(std::size_t index) {
    // Before the count is known the index waits for it.
    current_ = counted_ ? clamped(index) : index;
    if (isViewLoaded() && view()->window()) display();
}

void PhotoBrowser::showNextPhotoAnimated(bool animated) {
    // Adding to current_ rather than subtracting from count_ keeps the unsigned sum from wrapping
    // when there are no photos.
    if (current_ + 1 < count_) setCurrentPhotoIndex(current_ + 1);
}

void PhotoBrowser::showPreviousPhotoAnimated(bool animated) {
    if (current_ > 0) setCurrentPhotoIndex(current_ - 1);
}

void PhotoBrowser::display() {
    if (!counted_) reloadData();
    current_ = clamped(current_);
    // Comes before the check below, so a repeated display still refreshes picture and labels.
    showPage();
    if (count_ == 0 || displayed_ == current_) return;
    // Set before the delegate hears of it: if it sets the same index from within that call, the
    // page is redrawn but not reported again.
    displayed_ = current_;
    loadAround(current_);
    if (auto d = delegate()) d->photoBrowser_didDisplayPhotoAtIndex(*this, current_);
}

void PhotoBrowser::loadAround(std::size_t index) {
    // Index 3 of 5 loads 2, 3 and 4; index 0 loads 0 and 1.
    const std::size_t from = index > 0 ? index - 1 : 0;
    for (std::size_t i = from; i <= index + 1 && i < count_; ++i) {
        if (auto photo = photoAtIndex(i)) {
            // Set before loading starts, so that even a load that ends at once is heard.
            photo->setLoadingListener(this);
            photo->loadUnderlyingImageAndNotify();
        }
    }
}

// Fills the first two %lu from left to right with the position, counted from 1, and the total:
// "%lu / %lu" on the third of five gives "3 / 5". A format with one gets the position alone; a
// third stays as text.
std::string PhotoBrowser::formatPosition(const std::string& format) const {
    std::string out = format;
    const std::string values[] = {std::to_string(current_ + 1), std::to_string(count_)};
    std::size_t at = 0;
    for (const auto& value : values) {
        at = out.find("%lu", at);
        if (at == std::string::npos) break;
        out.replace(at, 3, value);
        at += value.size();
    }
    return out;
}

void PhotoBrowser::showPage() {
    // The subviews used below exist only after viewDidLoad.
    if (!isViewLoaded()) return;
    auto photo = count_ > 0 ? photoAtIndex(current_) : nullptr;
    auto picture = photo ? photo->underlyingImage() : nullptr;
    // The placeholder stands in for a failed load only; a photo still loading gets the spinner.
    if (!picture && photo && photo->loadingState() == PhotoLoadingState::Failed)
        picture = placeholder_;
    imageView_->setImage(std::move(picture));
    const bool loading = photo && photo->loadingState() == PhotoLoadingState::Loading;
    if (loading) {
        spinner_->startAnimating();
    } else {
        spinner_->stopAnimating();
    }
    captionLabel_->setText(photo ? photo->caption() : "");
    pageLabel_->setHidden(!showsPageLabel_);
    pageLabel_->setText(count_ > 0 ? formatPosition(pageLabelFormat_) : "");
    auto d = delegate();
    std::optional<std::string> title;
    if (d && count_ > 0) title = d->photoBrowser_titleForPhotoAtIndex(*this, current_);
    // A title from the delegate wins, even an empty one; without it a single photo gets none.
    if (!title) title = count_ > 1 ? formatPosition("%lu / %lu") : "";
    setTitle(*title);
}

void PhotoBrowser::tapPhoto() {
    if (count_ == 0) return;
    if (auto d = delegate()) d->photoBrowser_didTapPhotoAtIndex(*this, current_);
}

// Gives false when there is no button or no photo; true does not mean that a delegate was there to
// hear it.
bool PhotoBrowser::pressActionButton() {
    if (!displayActionButton_ || count_ == 0) return false;
    if (auto d = delegate()) d->photoBrowser_actionButtonPressedForPhotoAtIndex(*this, current_);
    return true;
}

void PhotoBrowser::actionButtonClicked() {
    pressActionButton();
}

void PhotoBrowser::doneButtonClicked() {
    dismissViewControllerAnimated(true, nullptr);
}

// The notice may be about a neighbour loaded ahead. showPage reads the current photo afresh, so a
// late load cannot put its picture on another page.
void PhotoBrowser::photoLoadingDidStart(PhotoBrowserPhoto& photo) {
    showPage();
}

void PhotoBrowser::photoLoadingDidFinish(PhotoBrowserPhoto& photo) {
    showPage();
}

// The redraw brings in the placeholder when the failed photo is the one shown and has no picture.
void PhotoBrowser::photoLoadingDidFail(PhotoBrowserPhoto& photo, const std::string& error) {
    showPage();
}

}  // namespace platform
