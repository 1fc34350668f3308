/*
 * Builds the image picker, supplies its grid metrics and ends a picking session. The factory
 * functions all lead to initWithDelegate_failureBlock, which configures the bars and puts the
 * albums page at the root of the stack. Layout and behaviour questions go to the delegate first
 * and fall back to defaults when it is gone or gives no answer. Each of the three endings resets
 * the process-wide tick count, then calls the stored block and after it the delegate.
 */
#include "app/composer/picker/ZelImagePickerController.h"

#include "app/composer/picker/ZelIPCAlbumsController.h"
#include "app/composer/picker/ZelIPCGridItem.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/media/AssetsLibrary.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"

namespace {

// Holds strong references, so the shared picker stays alive between presentations even when no
// screen owns it.
struct Shared {
    std::shared_ptr<platform::AssetsLibrary> library;
    std::shared_ptr<ZelImagePickerController> picker;
};

Shared& shared() {
    static Shared* made = [] {
        auto* s = new Shared();
        platform::SharedInstances::registerReset("ZelImagePickerController.shared", [s] {
            s->library.reset();
            s->picker.reset();
        });
        return s;
    }();
    return *made;
}

// Systems up to this framework version get the black bars.
constexpr double kLastBlackBarsFramework = 993;

bool isLandscape(platform::InterfaceOrientation orientation) {
    return orientation == platform::InterfaceOrientation::LandscapeLeft ||
           orientation == platform::InterfaceOrientation::LandscapeRight;
}

}  // namespace

std::shared_ptr<ZelImagePickerController> ZelImagePickerController::init() {
    return initWithDelegate(nullptr);
}

std::shared_ptr<ZelImagePickerController> ZelImagePickerController::initWithDelegate(
    platform::WeakRef<ZelImagePickerControllerDelegate> delegate) {
    return initWithDelegate_failureBlock(std::move(delegate), nullptr, nullptr, 0, true,
                                         std::nullopt, true);
}

std::shared_ptr<ZelImagePickerController> ZelImagePickerController::initWithFailureBlock(
    FailBlock failure, FinishBlock success) {
    return initWithDelegate_failureBlock(nullptr, std::move(failure), std::move(success), 0, true,
                                         std::nullopt, true);
}

std::shared_ptr<ZelImagePickerController> ZelImagePickerController::initWithDelegate_failureBlock(
    platform::WeakRef<ZelImagePickerControllerDelegate> delegate, FailBlock failure,
    FinishBlock success, unsigned long long cap, bool shouldChangeStatusBarStyle,
    ToolbarItems toolbarItems, bool shouldShowSavedPhotosOnTop) {
    auto picker = platform::make<ZelImagePickerController>();
    // Must be read before the setter below, which may switch the bar to light content; otherwise
    // the style to restore would be lost.
    picker->oldStatusBarStyle_ = platform::Application::sharedApplication().statusBarStyle();
    picker->setShouldChangeStatusBarStyle(shouldChangeStatusBarStyle);
    picker->savedPhotosOnTop_ = shouldShowSavedPhotosOnTop;
    const auto style =
        platform::Device::currentDevice().frameworkVersionNumber() <= kLastBlackBarsFramework
            ? platform::BarStyle::Black
            : platform::BarStyle::Default;
    picker->navigationBar().setBarStyle(style);
    picker->navigationBar().setTranslucent(false);
    picker->toolbar().setBarStyle(style);
    picker->toolbar().setTranslucent(false);
    picker->toolbarItems_ = std::move(toolbarItems);
    picker->cap_ = cap;
    picker->delegate_ = std::move(delegate);
    picker->fail_ = std::move(failure);
    picker->finish_ = std::move(success);
    // The page gets only a weak reference to the picker, which owns it through the view
    // controllers; a strong one could form a cycle.
    picker->setViewControllers({platform::make<ZelIPCAlbumsController>(
                                   platform::WeakRef<ZelImagePickerController>(picker))},
                               false);
    return picker;
}

std::shared_ptr<ZelImagePickerController> ZelImagePickerController::imagePickerWithDelegate(
    platform::WeakRef<ZelImagePickerControllerDelegate> delegate) {
    // An empty toolbar list differs from std::nullopt: it means no buttons, while nullopt stands
    // for the standard ones.
    return initWithDelegate_failureBlock(std::move(delegate), nullptr, nullptr, 5, true,
                                         std::vector<std::shared_ptr<ZelIPCToolbarItem>>{}, true);
}

std::shared_ptr<ZelImagePickerController> ZelImagePickerController::sharedInstance(
    platform::WeakRef<ZelImagePickerControllerDelegate> delegate) {
    auto& s = shared();
    // Built without a delegate, since the next line sets it for new and existing pickers alike.
    // The cap, blocks and selection stay as earlier use left them.
    if (!s.picker) s.picker = imagePickerWithDelegate(nullptr);
    s.picker->setDelegate(std::move(delegate));
    return s.picker;
}

std::shared_ptr<platform::AssetsLibrary> ZelImagePickerController::defaultAssetsLibrary() {
    auto& s = shared();
    if (!s.library) {
        s.library = std::make_shared<platform::AssetsLibrary>();
        // The write of an empty image wakes the library; the library refuses it, which is fine.
        s.library->writeImageToSavedPhotosAlbum(
            std::make_shared<platform::Image>(platform::Image::Description{}),
            nlohmann::json::object(), nullptr);
    }
    return s.library;
}

// changeStatusBar_ starts false, so passing false at construction does nothing. Turning it off
// later puts back the style recorded when the picker was created.
void ZelImagePickerController::setShouldChangeStatusBarStyle(bool change) {
    if (change == changeStatusBar_) return;
    changeStatusBar_ = change;
    auto& app = platform::Application::sharedApplication();
    app.setStatusBarStyle(change ? platform::StatusBarStyle::LightContent : oldStatusBarStyle_,
                          true);
}

void ZelImagePickerController::didFinishPickingAssets(const Assets& assets) {
    // Only a finished pick clears the denial flag; a cancel leaves it as it was.
    userIsDenied_ = false;
    ZelIPCGridItem::resetNumberOfSelections();
    if (finish_) finish_(assets);
    if (auto d = delegate())
        d->zelImagePickerController_didFinishPickingMediaWithInfo(*this, assets);
}

void ZelImagePickerController::didCancelPickingAssets() {
    ZelIPCGridItem::resetNumberOfSelections();
    if (fail_) fail_(std::nullopt);
    if (auto d = delegate()) d->zelImagePickerController_didFail(*this, std::nullopt);
}

// Returns to the albums page before the callbacks run. A call without an error leaves
// userIsDenied_ alone but still notifies both listeners.
void ZelImagePickerController::didFail(const std::optional<std::string>& error) {
    if (error) userIsDenied_ = true;
    popToRootViewControllerAnimated(false);
    ZelIPCGridItem::resetNumberOfSelections();
    if (fail_) fail_(error);
    if (auto d = delegate()) d->zelImagePickerController_didFail(*this, error);
}

int ZelImagePickerController::deviceType() const {
    return platform::Device::currentDevice().userInterfaceIdiom() ==
                   platform::UserInterfaceIdiom::Pad
               ? 0
               : 1;
}

unsigned ZelImagePickerController::numberOfItemsPerRow() {
    const auto orientation = platform::Application::sharedApplication().statusBarOrientation();
    if (auto d = delegate()) {
        // An answer of zero counts as no answer, so a row has at least one item. The defaults
        // below are 4 or 6 on a phone and 8 or 12 on a tablet, for portrait and landscape.
        if (auto n = d->zelImagePickerController_numberOfItemsPerRowForDevice(*this, deviceType(),
                                                                              orientation);
            n && *n > 0)
            return *n;
    }
    const bool landscape = isLandscape(orientation);
    if (deviceType() == 1) return landscape ? 6 : 4;
    return landscape ? 12 : 8;
}

// Spreads what the items leave of the screen width over n + 1 gaps, so both edges get one too. A
// 320-point phone in portrait with 4 items gives (320 - 300) / 5 = 4. A row's items have to fit
// the width, or the gap turns negative.
double ZelImagePickerController::itemGap() {
    const auto orientation = platform::Application::sharedApplication().statusBarOrientation();
    const platform::Size screen = platform::Screen::mainScreen().bounds().size;
    // Takes the height as the horizontal extent in landscape, which relies on the screen's bounds
    // staying in portrait terms when the device turns.
    const double d = isLandscape(orientation) ? screen.height : screen.width;
    const double n = numberOfItemsPerRow();
    return (d - kItemSide * n) / (n + 1);
}

platform::Point ZelImagePickerController::itemTopLeftPoint() {
    const double g = itemGap();
    return {g, g};
}

// Only the frame's size matters; the result is in the item's own coordinates.
platform::Rect ZelImagePickerController::checkmarkFrameUsingItemFrame(
    const platform::Rect& frame) const {
    return {frame.width() - 32, frame.height() - 32, 28, 28};
}

long ZelImagePickerController::selectionBehaviorInSingleSelectionMode() {
    auto d = delegate();
    auto answer = d ? d->selectionBehaviorInSingleSelectionModeForZelImagePickerController(*this)
                    : std::nullopt;
    return answer.value_or(0);
}

bool ZelImagePickerController::shouldDisplaySelectionInformation() {
    auto d = delegate();
    auto answer =
        d ? d->zelImagePickerController_shouldDisplaySelectionInformation(*this, selectionMode())
          : std::nullopt;
    return answer.value_or(true);
}

bool ZelImagePickerController::shouldShowToolbarForManagingTheSelection() {
    auto d = delegate();
    auto answer = d ? d->zelImagePickerController_shouldShowToolbarForManagingTheSelection(
                          *this, selectionMode())
                    : std::nullopt;
    return answer.value_or(true);
}

// Gives null when the stack is empty or its root is another kind of page.
std::shared_ptr<ZelIPCAlbumsController> ZelImagePickerController::albumsController() const {
    return viewControllers().empty()
               ? nullptr
               : std::dynamic_pointer_cast<ZelIPCAlbumsController>(viewControllers().front());
}
