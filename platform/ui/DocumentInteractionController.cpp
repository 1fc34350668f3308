/*
 * Turns an address into a file path once, at creation, then decides from that path whether a
 * preview may be shown. Presenting asks the delegate for a page, wraps a preview page in a
 * navigation controller and remembers it weakly; dismissing clears that memory and tells the
 * delegate.
 */
#include "platform/ui/DocumentInteractionController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/DocumentPreviewController.h"
#include "platform/ui/NavigationController.h"

namespace platform {

namespace {

DocumentInteractionController::CanPreview& previewHook() {
    static auto* hook = [] {
        auto* made = new DocumentInteractionController::CanPreview();
        // An emptied function tests false, so canPreviewFile() goes back to its own check after a
        // reset.
        SharedInstances::registerReset("DocumentInteractionController.canPreview",
                                       [made] { *made = nullptr; });
        return made;
    }();
    return *hook;
}

// The file path of a file address; a plain path stands for itself.
std::string pathOf(const std::string& url) {
    static const std::string kScheme = "file://";
    if (url.rfind(kScheme, 0) != 0) return url.find("://") == std::string::npos ? url : "";
    auto decoded = URLEscaping::decode(std::string_view(url).substr(kScheme.size()));
    if (!decoded || decoded->empty() || decoded->front() != '/') return "";
    // A NUL would cut the path short of what was asked for.
    if (decoded->find('\0') != std::string::npos) return "";
    return *decoded;
}

bool knownKind(const std::filesystem::path& path) {
    static const std::array<const char*, 24> kKinds = {
        "pdf",     "doc",   "docx", "xls", "xlsx", "ppt", "pptx", "key",
        "numbers", "pages", "txt",  "rtf", "csv",  "htm", "html", "jpg",
        "jpeg",    "png",   "gif",  "mp3", "m4a",  "wav", "mp4",  "mov"};
    std::string ext = path.extension().string();
    // Covers both no extension and a lone dot. The dot is then dropped and the rest lower-cased,
    // so "A.PDF" matches "pdf".
    if (ext.size() < 2) return false;
    ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kKinds.begin(), kKinds.end(), [&](const char* k) { return ext == k; });
}

}  // namespace

std::shared_ptr<DocumentInteractionController>
DocumentInteractionController::interactionControllerWithURL(const std::string& url) {
    auto controller = make<DocumentInteractionController>();
    controller->url_ = url;
    controller->path_ = pathOf(url);
    controller->name_ = std::filesystem::path(controller->path_).filename().string();
    return controller;
}

bool DocumentInteractionController::canPreviewFile(const std::string& path) {
    if (path.empty()) return false;
    // A set hook decides alone: neither the file's existence nor its kind is looked at.
    if (const auto& hook = previewHook()) return hook(path);
    // With an error code, a failing file query answers false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && knownKind(path);
}

void DocumentInteractionController::setCanPreviewHandler(CanPreview handler) {
    previewHook() = std::move(handler);
}

bool DocumentInteractionController::presentPreviewAnimated(bool animated) {
    // One preview at a time: a second call is refused while the first is still alive.
    if (preview_.lock() || !canPreviewFile(path_)) return false;
    auto d = delegate();
    ViewController* over =
        d ? d->documentInteractionControllerViewControllerForPreview(*this) : nullptr;
    // The preview page shares ownership of this controller, so one without a shared owner cannot
    // present.
    auto self = sharedFrom(this);
    if (!over || !self) return false;
    auto page = make<DocumentPreviewController>(self);
    auto nav = make<NavigationController>(page);
    over->presentViewController(nav, animated, nullptr);
    // The presenting link shows whether the page took the presentation; only then is the preview
    // remembered.
    if (!nav->presentingViewController()) return false;
    preview_ = nav;
    return true;
}

bool DocumentInteractionController::dismissPreviewAnimated(bool animated) {
    auto preview = preview_.lock();
    if (!preview) return false;
    auto self = sharedFrom(this);
    preview->dismissViewControllerAnimated(animated, [self] { self->previewDidEnd(); });
    return true;
}

void DocumentInteractionController::previewDidEnd() {
    // Cleared before the delegate hears of it, so the delegate may present again from its
    // callback.
    preview_ = nullptr;
    if (auto d = delegate()) d->documentInteractionControllerDidEndPreview(*this);
}

}  // namespace platform
