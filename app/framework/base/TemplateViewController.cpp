/*
 * Gives a page its common behaviour: bar styling and back navigation, keyboard tracking, notices
 * in place of content, attachment viewing and picture picking. viewWillAppear clears hasLeft_ and
 * markLeft sets it, cancelling the page's requests and those of its child pages as well. The two
 * notices are built on first use, kept, and shown one at a time through showStatusView. Picked
 * pictures pass through TemplatePictureStore and reach pickedImageWithImagePath only once their
 * file is written.
 */
#include "app/framework/base/TemplateViewController.h"

#include <algorithm>

#include "app/composer/DruPhotoAdapter.h"
#include "app/composer/DruPhotoBrowserAdapter.h"
#include "app/composer/JixVoiceRecorder.h"
#include "app/composer/model/KibAttachment.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/TemplatePictureStore.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/session/extensions/UIViewController_Extension.h"
#include "app/session/files/KibFileManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/TypeName.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/media/Asset.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/View.h"

namespace {

// Attachment fields are raw JSON values. A null or a number becomes empty text here, where get
// would throw on it.
std::string templatePageTextOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A "?" left as it is in a file name would start the query part of the address and cut the path
// short, so it is escaped too: "/a?b" ends in "/a%3Fb".
std::string fileAddress(const std::string& path) {
    return "file://" + platform::URLEscaping::escape(
                           path, platform::PercentEscapeSet::legacyURL().escaping("?;"));
}

}  // namespace

TemplateViewController::TemplateViewController() = default;

TemplateViewController::~TemplateViewController() {
    // While this destructor runs the object's dynamic type is already TemplateViewController, so
    // the derived name has to come from className_. It is empty when didCreate never ran.
    KIB_LOG_DEBUG((className_.empty() ? std::string("TemplateViewController") : className_) +
                  " has dealloc");
}

void TemplateViewController::didCreate() {
    className_ = platform::typeName(typeid(*this));
    ViewController::didCreate();
    // Loaded now, so owners find the page's views in place when they set its data.
    view();
}

void TemplateViewController::loadView() {
    ViewController::loadView();
    view()->setBackgroundColor(TemplateStatusViews::pageBackground());
}

void TemplateViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // A page that comes back on screen counts as present again, even if it was marked as left
    // before. Requests cancelled in the meantime are not restarted here.
    hasLeft_ = false;
    platform::Application::sharedApplication().setStatusBarStyle(
        platform::StatusBarStyle::LightContent);
    if (auto* navigation = navigationController()) {
        // Empty pictures: a flat bar with no hairline under it.
        auto& bar = navigation->navigationBar();
        bar.setBackgroundImage(
            std::make_shared<const platform::Image>(platform::Image::Description{}),
            platform::BarMetrics::Default);
        bar.setShadowImage(std::make_shared<const platform::Image>(platform::Image::Description{}));
    }
}

void TemplateViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Voice playback stops at each disappearance, even when the page is merely covered. What
    // follows is for a page that is leaving for good.
    JixVoiceRecorder::sharedInstence()->stopPlaying();
    if (!leavesForGood()) return;
    markLeft();
    // Nothing of the page ends its busy overlay any more; a timed message (a success shown as
    // the page closes) stays.
    dismissBusyOverlay();
}

void TemplateViewController::willMoveToParentViewController(platform::ViewController* parent) {
    ViewController::willMoveToParentViewController(parent);
    // A null parent while the current one is still a navigation controller means the page is being
    // taken out of the stack. This catches a page removed while covered, whose viewWillDisappear
    // ran earlier, when it was not yet leaving. A page taken out of another kind of container is
    // not marked here.
    if (!parent && dynamic_cast<platform::NavigationController*>(parentViewController()))
        markLeft();
}

// Calling this twice for one departure, from viewWillDisappear and from
// willMoveToParentViewController, does no more than the first call did: the flag is set again and
// the requests are already cancelled.
void TemplateViewController::markLeft() {
    hasLeft_ = true;
    pageRequests_.cancelAll();
    for (const auto& child : childViewControllers()) {
        // The recursion reaches pages nested at several levels, such as a tab inside a tab page,
        // because each marked page marks its own children in turn.
        if (auto* page = dynamic_cast<TemplateViewController*>(child.get())) page->markLeft();
    }
}

bool TemplateViewController::leavesForGood() const {
    // A page shown inside a container (a tab of a class page, say) goes with the container's
    // place in the stack; merely covered, it stays.
    const platform::ViewController* entry = this;
    // Climbs to the page that stands in the navigation stack itself. For a tab inside a class page
    // inside a navigation controller, entry ends as the class page; without a navigation
    // controller it ends at the outermost parent.
    while (entry->parentViewController() &&
           !dynamic_cast<const platform::NavigationController*>(entry->parentViewController()))
        entry = entry->parentViewController();
    if (isBeingDismissed() || entry->isBeingDismissed() ||
        UIViewController_Extension::willBePopped(*entry))
        return true;
    // The whole stack may be closing as one modal screen. Then no single page is popped or
    // dismissed by itself, and only the navigation controller knows of it.
    const auto* navigation = navigationController();
    return navigation && navigation->isBeingDismissed();
}

void TemplateViewController::dismissBusyOverlay() {
    const auto* overlay = platform::StatusOverlay::current();
    if (!overlay || !overlay->isShowing() || !overlay->last()) return;
    // Only the busy kind is dismissed, since it has no end of its own.
    if (overlay->last()->kind == platform::StatusOverlayKind::Busy)
        platform::StatusOverlay::dismiss();
}

void TemplateViewController::didBackButtonClicked() {
    auto* navigation = navigationController();
    // With A and B in the stack, B is popped back to A. A page that is the root, or has no
    // navigation controller, has nothing to go back to and is dismissed instead.
    if (navigation && navigation->viewControllers().size() > 1 &&
        navigation->viewControllers().front().get() != this) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    dismissViewControllerAnimated(true, nullptr);
}

void TemplateViewController::setLeftBarButtonBack() {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame(platform::Rect(0, 0, 39, 39));
    button->setTintColor(platform::Color::whiteColor());
    auto image = platform::Image::imageNamed(kBackImage);
    // The template mode makes the picture take the button's white tint, whatever colours the file
    // has.
    button->setImage(
        image ? image->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysTemplate)
              : nullptr,
        platform::control_state::Normal);
    button->addTarget(this, &TemplateViewController::didBackButtonClicked,
                      platform::control_events::TouchUpInside);
    auto item = platform::BarButtonItem::withCustomView(button);
    if (platform::Device::currentDevice().systemVersionNumber() >= 11) {
        // Opposite insets of 15 shift the picture to the left without resizing it, while the
        // button keeps its 39 by 39 frame. Older systems get a negative spacer ahead of the item
        // for the same purpose.
        button->setImageEdgeInsets(platform::EdgeInsets(0, -15, 0, 15));
        navigationItem().setLeftBarButtonItems({item});
    } else {
        navigationItem().setLeftBarButtonItems({platform::BarButtonItem::fixedSpace(-20), item});
    }
}

void TemplateViewController::addKeyboardObserver() {
    auto self = platform::sharedFrom(this);
    // Registration needs shared ownership of the page, because the observer is held through it.
    // Without that nothing is registered.
    if (!self) return;
    // Pages add it each time they are shown: one registration, however often.
    removeKeyboardObserver();
    platform::WeakRef<TemplateViewController> weak(self);
    platform::NotificationCenter::defaultCenter().addObserver(
        self, platform::UIKeyboardWillChangeFrameNotification, nullptr,
        [weak](const platform::Notification& notification) {
            // The block holds the page weakly, so it does not keep it alive, and a notification
            // that comes after its end is ignored.
            if (auto page = weak.lock()) page->keyboardHeightWillChange(notification);
        });
}

void TemplateViewController::removeKeyboardObserver() {
    platform::NotificationCenter::defaultCenter().removeObserver(
        this, platform::UIKeyboardWillChangeFrameNotification);
}

// Turns the notification into the keyboard's top edge before and after the move, both as y values,
// and hands them to keyboardWillMoveFrom with the animation time.
void TemplateViewController::keyboardHeightWillChange(const platform::Notification& notification) {
    const double from =
        platform::Keyboard::frameIn(notification, platform::UIKeyboardFrameBeginUserInfoKey)
            .origin.y;
    double to =
        platform::Keyboard::frameIn(notification, platform::UIKeyboardFrameEndUserInfoKey).origin.y;
    // A keyboard leaving the screen ends at its bottom edge.
    const double screenHeight = platform::Screen::mainScreen().bounds().size.height;
    // On a screen 667 high an end of 727 becomes 667, so the space the keyboard takes, screen
    // height less its top edge, comes out as 0 and not as -60.
    if (to > screenHeight) to = screenHeight;
    const auto* duration = notification.find(platform::UIKeyboardAnimationDurationUserInfoKey);
    // A missing or non-numeric duration counts as 0, a move without animation.
    keyboardWillMoveFrom(from, to, duration ? duration->number().value_or(0) : 0);
}

void TemplateViewController::showCardWithUser(const std::string& userId,
                                              platform::NavigationController* navigation) {
    if (!navigation) return;
    auto card =
        KibPageRegistry::shared().pageWithClassName("KibCardViewController", {{"userId", userId}});
    navigation->pushViewController(card, true);
}

// The index counts in the full list, pictures and documents together. An index past the end or a
// null entry opens nothing. A picture opens in a browser with all the list's pictures, a document
// by itself.
void TemplateViewController::showAttachments(
    const std::vector<std::shared_ptr<KibAttachment>>& attachments, std::size_t index) {
    if (index >= attachments.size() || !attachments[index]) return;
    if (templatePageTextOf(attachments[index]->attachmentType()) == "image") {
        showImageAttachments(attachments, index);
    } else {
        previewDocument(*attachments[index]);
    }
}

void TemplateViewController::showImageAttachments(
    const std::vector<std::shared_ptr<KibAttachment>>& attachments, std::size_t index) {
    std::vector<std::shared_ptr<DruPhotoAdapter>> photos;
    std::size_t start = 0;
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        const auto& attachment = attachments[i];
        if (!attachment || templatePageTextOf(attachment->attachmentType()) != "image") continue;
        // The browser counts pictures only, so the index is translated before the photo is added.
        // For picture, document, picture and an index of 2, one photo is collected by then and
        // start becomes 1. The caller has checked that the entry at index is a picture; otherwise
        // start would stay 0.
        if (i == index) start = photos.size();
        auto photo = std::make_shared<DruPhotoAdapter>();
        photo->initWithURL(templatePageTextOf(attachment->attachmentUrl()));
        photo->setFilter(templatePageTextOf(attachment->resourceId()));
        photos.push_back(std::move(photo));
    }
    auto browser = std::make_shared<DruPhotoBrowserAdapter>();
    browser->initWithPhotos(std::move(photos), platform::WeakRef<platform::ViewController>(this));
    browser->showBrowserWithType(DruPhotoBrowserAdapter::kPresented, start, true);
}

void TemplateViewController::previewDocument(const KibAttachment& attachment) {
    auto files = KibFileManager::sharedInstence();
    const auto path = files ? files->pathForFile(attachment) : std::nullopt;
    // Without a local path there is nothing to preview, and no message appears. The error overlay
    // below is for a file whose preview could not be presented.
    if (!path) return;
    auto preview =
        platform::DocumentInteractionController::interactionControllerWithURL(fileAddress(*path));
    // The delegate is set before presenting, because the preview asks it which controller to
    // appear over.
    preview->setDelegate(platform::WeakRef<platform::DocumentInteractionControllerDelegate>(this));
    preview->setName(templatePageTextOf(attachment.fileName()));
    if (!preview->presentPreviewAnimated(true)) {
        platform::StatusOverlay::showErrorWithStatus(kCannotOpenFile, 1.5);
    }
}

double TemplateViewController::fileSizeAtPath(const std::string& path) {
    return static_cast<double>(KibFileManager::fileSizeAtPath(path));
}

void TemplateViewController::showEmptyViewWithFrame(platform::Rect frame,
                                                    const std::string& status) {
    // The view and its label are created together and kept, so emptyLabel_ is set whenever
    // emptyView_ is. Later calls change just the text and the frame.
    if (!emptyView_) {
        auto made = TemplateStatusViews::makeEmptyView();
        emptyView_ = made.view;
        emptyLabel_ = made.label;
        view()->addSubview(emptyView_);
    }
    emptyLabel_->setText(status);
    // The two notices exclude each other: showing one hides the other, here and in
    // showNetworkErrorWithFrame.
    if (networkErrorView_) networkErrorView_->setHidden(true);
    showStatusView(*emptyView_, frame);
}

void TemplateViewController::hideEmptyView() {
    if (emptyView_) emptyView_->setHidden(true);
}

void TemplateViewController::showEmptyViewWhen(bool empty, platform::Rect frame,
                                               const std::string& status) {
    if (empty) {
        showEmptyViewWithFrame(frame, status);
    } else {
        hideEmptyView();
    }
}

void TemplateViewController::showNetworkErrorWithFrame(platform::Rect frame) {
    if (!networkErrorView_) {
        networkErrorView_ = TemplateStatusViews::makeNetworkErrorView(*this);
        view()->addSubview(networkErrorView_);
    }
    hideEmptyView();
    showStatusView(*networkErrorView_, frame);
}

// A notice never lies over the page's own title bar: it starts below it, and the bar (with its
// back button) stays on top.
void TemplateViewController::showStatusView(platform::View& notice, platform::Rect frame) {
    platform::View* bar = ownTitleBar();
    // The frames can be compared only when the bar is a direct child of the page's view, since
    // both are then in the same coordinates.
    if (bar && !bar->isHidden() && bar->superviewPointer() == view().get()) {
        const double barBottom = bar->frame().maxY();
        if (frame.minY() < barBottom) {
            // With a bar ending at 64, a frame from 0 to 667 becomes one from 64 with a height of
            // 603. A frame that ends above 64 gets the height 0, never a negative one.
            const double height = std::max(0.0, frame.maxY() - barBottom);
            frame = {frame.minX(), barBottom, frame.width(), height};
        }
    }
    notice.setFrame(frame);
    notice.setHidden(false);
    // The order matters: the notice comes forward over the content first, then the bar over the
    // notice.
    view()->bringSubviewToFront(&notice);
    if (bar) view()->bringSubviewToFront(bar);
}

void TemplateViewController::hideNetworkErrorView() {
    if (networkErrorView_) networkErrorView_->setHidden(true);
}

PinyinGrouping::Sections TemplateViewController::sortData(const Records& records, long type) {
    return PinyinGrouping::sortData(records, type);
}

TemplateViewController::Records TemplateViewController::searchUserWithKey(
    const std::string& key, const std::vector<Records>& groups) {
    return PinyinGrouping::searchUserWithKey(key, groups);
}

bool TemplateViewController::isString(const std::string& text, const std::string& other) {
    return PinyinGrouping::isString(text, other);
}

void TemplateViewController::pickImageWithSourceType(platform::ImagePickerControllerSourceType type,
                                                     bool allowsEditting) {
    auto picker = platform::make<platform::ImagePickerController>();
    // A source the device lacks opens nothing rather than an unusable picker.
    if (!picker->setSourceType(type)) {
        KIB_LOG_WARN("image picker source is not available");
        return;
    }
    // The picker reports through this delegate, and the picked or cancelled callback below is what
    // closes it. The reference is weak, so the picker does not keep the page alive.
    picker->setDelegate(platform::WeakRef<platform::ImagePickerControllerDelegate>(this));
    picker->setAllowsEditing(allowsEditting);
    picker->setVideoQuality(platform::ImagePickerControllerQualityType::Low);
    picker->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    presentViewController(picker, true, [] { KIB_LOG_INFO(kPickerPresented); });
}

void TemplateViewController::imagePickerController_didFinishPickingMediaWithInfo(
    platform::ImagePickerController& picker, const platform::ImagePickerMediaInfo& info) {
    picker.dismissViewControllerAnimated(true, nullptr);
    // The same flag chooses both the picture and its JPEG quality: an edited picture is saved at
    // 0.5, an original at 0.1.
    const bool edited = picker.allowsEditing();
    const auto& image = edited ? info.editedImage : info.originalImage;
    // The photo is turned and written off the main thread; a picture that is not on disk is
    // never handed on as if it were, and one saved for a page already gone stays on disk.
    platform::WeakRef<TemplateViewController> weakSelf(this);
    // The picture is passed as a shared pointer by value, so the background work keeps it after
    // the picker and its info are gone. When saving fails the store logs it and the page hears
    // nothing.
    TemplatePictureStore::saveInBackground(image, edited ? 0.5 : 0.1, "",
                                           [weakSelf](const std::optional<std::string>& path) {
                                               auto self = weakSelf.lock();
                                               if (self && path)
                                                   self->pickedImageWithImagePath(*path);
                                           });
}

void TemplateViewController::imagePickerControllerDidCancel(
    platform::ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true, nullptr);
}

// Saves the pictures one after another in the calling thread, unlike the picker's path, so
// pickedImageWithImagePath is called in list order before this returns. Null assets and failed
// saves are skipped and the rest go on.
void TemplateViewController::fixOrientationForALAssetArray(
    const std::vector<std::shared_ptr<platform::Asset>>& assets) {
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (!assets[i]) continue;
        const auto image = fullResolutionImageFromALAsset(*assets[i]);
        // The position in the list is the suffix that keeps the names apart, as many of these
        // saves may fall within one second.
        if (auto path = TemplatePictureStore::save(image, 0.1, std::to_string(i))) {
            pickedImageWithImagePath(*path);
        }
    }
}

// Hands back the representation's full-screen picture, and this is what gets saved.
std::shared_ptr<const platform::Image> TemplateViewController::fullResolutionImageFromALAsset(
    const platform::Asset& asset) {
    return asset.defaultRepresentation().fullScreenImage;
}

// Answers the delegate question from previewDocument's preview: the document appears over this
// page.
platform::ViewController*
TemplateViewController::documentInteractionControllerViewControllerForPreview(
    platform::DocumentInteractionController&) {
    return this;
}
