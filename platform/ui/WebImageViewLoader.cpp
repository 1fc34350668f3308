/*
 * Ties picture loads to named slots of a view, keeping each slot's record as an associated object.
 * A new load cancels the slot's earlier one, installs a fresh record and shows the placeholder
 * before it asks the image manager. The completion acts only if its own record is still the slot's
 * current one, so an overtaken answer leaves the view alone.
 */
#include "platform/ui/WebImageViewLoader.h"

#include "platform/ui/WeakRef.h"

namespace platform {

namespace {

struct SlotLoad {
    std::string url;
    std::shared_ptr<WebImageOperation> operation;
    // Weak, so the record alone does not keep a picture in memory.
    std::weak_ptr<const Image> delivered;
};

// The unchecked casts below rely on nothing but SlotLoad being stored under these keys.
std::string slotKey(const std::string& slot) {
    return "WebImage." + slot;
}

}  // namespace

void WebImageViewLoader::cancel(View& view, const std::string& slot) {
    auto load = std::static_pointer_cast<SlotLoad>(view.associatedObject(slotKey(slot)));
    if (load && load->operation) load->operation->cancel();
    view.setAssociatedObject(slotKey(slot), nullptr);
}

std::string WebImageViewLoader::url(const View& view, const std::string& slot) {
    auto load = std::static_pointer_cast<SlotLoad>(view.associatedObject(slotKey(slot)));
    return load ? load->url : std::string();
}

std::shared_ptr<const Image> WebImageViewLoader::deliveredImage(const View& view,
                                                                const std::string& slot) {
    auto load = std::static_pointer_cast<SlotLoad>(view.associatedObject(slotKey(slot)));
    return load ? load->delivered.lock() : nullptr;
}

void WebImageViewLoader::load(View& view, const std::string& slot, Show show,
                              const std::string& url, std::shared_ptr<const Image> placeholder,
                              WebImageOptions options, WebImageManager::Completion completion) {
    cancel(view, slot);
    auto load = std::make_shared<SlotLoad>();
    load->url = url;
    // The record must be in place before the download is requested: a memory hit completes inside
    // that call, and its completion would otherwise find no matching record and drop the picture.
    view.setAssociatedObject(slotKey(slot), load);
    show(view, std::move(placeholder));

    WeakRef<View> weakView(&view);
    std::weak_ptr<SlotLoad> weakLoad = load;
    const std::string key = slotKey(slot);
    auto operation = WebImageManager::sharedManager().downloadImageWithURL(
        url, options,
        [weakView, weakLoad, key, show, completion](std::shared_ptr<const Image> image,
                                                    std::optional<WebImageError> error,
                                                    ImageCacheType type, const std::string& from) {
            auto target = weakView.lock();
            auto current = weakLoad.lock();
            if (!target || !current || target->associatedObject(key) != current) return;
            if (image) {
                current->delivered = image;
                show(*target, image);
                target->setNeedsLayout();
            }
            if (completion) completion(image, error, type, from);
        });
    load->operation = std::move(operation);
}

}  // namespace platform
