/*
 * Shows a document's first page as a cover and, on a tap, presents all its pages in a PhotoBrowser
 * that asks this object for them as its delegate. Setting an item takes the highest page from its
 * progress and numbers its pages; displaying a page can only raise that number, and the back
 * button stores it in the item and sends it. The view has to be loaded before an item with pages
 * is set, because the cover goes straight into the image view.
 */
#include "app/course/players/WyxCourseContentDocController.h"

#include <algorithm>
#include <cmath>

#include "app/course/model/KibCourseDetail.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"

WyxCourseContentDocController::WyxCourseContentDocController() = default;
WyxCourseContentDocController::~WyxCourseContentDocController() = default;

void WyxCourseContentDocController::viewDidLoad() {
    WyxCourseContentBaseViewController::viewDidLoad();
    imageView_ = std::make_shared<platform::ImageView>(topContainerView()->bounds());
    imageView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    imageView_->setBackgroundColor(coverColor());
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    imageView_->setClipsToBounds(true);
    // UIKit image views ignore touches by default, and the tap recognizer added below depends on
    // them.
    imageView_->setUserInteractionEnabled(true);
    // A person taps the first page by this name.
    imageView_->setAccessibilityIdentifier("imageView");
    imageView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &WyxCourseContentDocController::showDocs));
    topContainerView()->addSubview(imageView_);
}

platform::Color WyxCourseContentDocController::coverColor() const {
    return platform::Color::blackColor();
}

void WyxCourseContentDocController::setCourseDetail(std::shared_ptr<KibCourseDetail> detail) {
    WyxCourseContentBaseViewController::setCourseDetail(std::move(detail));
    const double progress = courseDetail() ? courseDetail()->progress() : 0;
    // Casting NaN or infinity to an integer is undefined, so those count as 0; a fraction is cut
    // off, 3.7 giving page 3. The assignment also replaces the highest page of the item before.
    currentMaxPage_ = std::isfinite(progress) ? static_cast<std::int64_t>(progress) : 0;
    configureKeys();
    // A document without pages keeps what the view showed before.
    if (!keys_.empty())
        platform::ImageView_WebCache::setImageWithURL(*imageView_, pageAddress("1"));
}

void WyxCourseContentDocController::configureKeys() {
    keys_.clear();
    // With no item the reference binds to a temporary null value, which lives until the end of the
    // method and gives a count of 0.
    const auto& list = courseDetail() ? courseDetail()->playList() : nlohmann::json();
    const std::size_t count = list.is_object() ? list.size() : 0;
    // Keys come from the number of entries, not from their names: three entries give "1", "2",
    // "3". This keeps pages in numeric order, where sorted text would put "10" before "2", and it
    // relies on the play list numbering its pages from "1" without gaps.
    for (std::size_t i = 1; i <= count; ++i) keys_.push_back(std::to_string(i));
}

// Needs an item; callers get here only with keys, and configureKeys makes none without an item. A
// page that is absent or has no text address gives an empty string, so the pages after it keep
// their places.
std::string WyxCourseContentDocController::pageAddress(const std::string& key) const {
    const auto& list = courseDetail()->playList();
    const auto* address = platform::Json::member(list, key);
    return address ? platform::Json::text(*address).value_or("") : std::string();
}

void WyxCourseContentDocController::showDocs() {
    if (keys_.empty()) return;
    // Filled before the browser is made, since the delegate methods answer from this list. Index 0
    // is page 1.
    photos_.clear();
    for (const auto& key : keys_) {
        photos_.push_back(platform::PhotoBrowserPhoto::photoWithURL(pageAddress(key)));
    }
    auto browser = makeBrowser();
    // The member is a weak pointer, so this controller does not keep a closed browser alive.
    browser_ = browser;
    auto navigation = platform::make<JixNavigationController>(browser);
    platform::WeakRef<WyxCourseContentDocController> weakSelf(this);
    // Reading time begins when the presentation has finished, not at the tap.
    presentViewController(navigation, true, [weakSelf] {
        if (auto self = weakSelf.lock()) self->setBeginTime(nowMillis());
    });
}

std::shared_ptr<platform::PhotoBrowser> WyxCourseContentDocController::makeBrowser() {
    // The delegate is one of two base classes, so the pointer is converted to it before the weak
    // reference is made.
    auto browser =
        platform::make<platform::PhotoBrowser>(platform::WeakRef<platform::PhotoBrowserDelegate>(
            static_cast<platform::PhotoBrowserDelegate*>(this)));
    browser->setBrowserStyle(platform::PhotoBrowserStyle::Presented);
    browser->setDisplayActionButton(false);
    browser->setAlwaysShowControls(true);
    browser->setZoomPhotosToFill(false);
    // A swipe would close the browser without running the back button's handler, and the progress
    // would be neither stored nor sent.
    browser->setEnableSwipeToDismiss(false);
    browser->setPageBackgroundColor(platform::Color::whiteColor());
    // The bar's components are on a scale of 255, while the color takes fractions from 0 to 1.
    browser->setNavigationBarColor(platform::Color::colorWithRed(
        JixNavigationController::kBarRed / 255.0, JixNavigationController::kBarGreen / 255.0,
        JixNavigationController::kBarBlue / 255.0));
    browser->setProgressTintColor(platform::Color::darkGrayColor());
    browser->setPageLabelFormat(kPageLabelFormat);
    browser->setShowsPageLabel(true);
    // Reopens at the highest page seen, turned from a page number into an index: page 5 gives
    // index 4. Page 0, nothing seen yet, also gives index 0 and must not reach the subtraction,
    // which would wrap when made unsigned.
    browser->setCurrentPhotoIndex(
        currentMaxPage_ < 1 ? 0 : static_cast<std::size_t>(currentMaxPage_ - 1));
    auto back = platform::Button::buttonWithType(platform::ButtonType::Custom);
    back->setFrame(platform::Rect(0, 0, 39, 39));
    back->setTintColor(platform::Color::whiteColor());
    auto image = platform::Image::imageNamed(kBackImage);
    back->setImage(image
                       ? image->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysOriginal)
                       : nullptr,
                   platform::control_state::Normal);
    back->addTarget(this, &WyxCourseContentDocController::didDocDetailViewBackButtonClicked,
                    platform::control_events::TouchUpInside);
    browser->navigationItem().setLeftBarButtonItem(platform::BarButtonItem::withCustomView(back));
    return browser;
}

void WyxCourseContentDocController::didDocDetailViewBackButtonClicked() {
    platform::WeakRef<WyxCourseContentDocController> weakSelf(this);
    // The item is updated and the progress sent only once the dismissal has finished; if the
    // controller is gone by then, neither happens.
    dismissViewControllerAnimated(true, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->setEndTime(nowMillis());
        if (self->courseDetail()) self->courseDetail()->setProgress(double(self->currentMaxPage_));
        self->sendLearnProgress(double(self->currentMaxPage_));
    });
}

std::size_t WyxCourseContentDocController::numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) {
    return photos_.size();
}

std::shared_ptr<platform::PhotoBrowserPhoto>
WyxCourseContentDocController::photoBrowser_photoAtIndex(platform::PhotoBrowser&,
                                                         std::size_t index) {
    // An index past the end gives null instead of reading outside the list.
    return index < photos_.size() ? photos_[index] : nullptr;
}

std::optional<std::string> WyxCourseContentDocController::photoBrowser_titleForPhotoAtIndex(
    platform::PhotoBrowser&, std::size_t) {
    // The item's name is the title on every page, whatever the index.
    return courseDetail() ? platform::Json::text(courseDetail()->name()) : std::nullopt;
}

void WyxCourseContentDocController::photoBrowser_didDisplayPhotoAtIndex(platform::PhotoBrowser&,
                                                                        std::size_t index) {
    // Index 8 is page 9. Going back from page 9 to page 2 leaves 9, and jumping straight to page 9
    // counts as 9 even if the pages between were not displayed.
    currentMaxPage_ = std::max<std::int64_t>(currentMaxPage_, static_cast<std::int64_t>(index) + 1);
}
