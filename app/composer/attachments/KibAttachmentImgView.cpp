/*
 * Shows one picture attachment as a thumbnail and reports a tap to its owner with the index it was
 * given. One call to setFrame_attachment either places the view and starts the load, or empties it
 * for reuse. Emptying also clears the owner and the index, so both have to be set again before the
 * view shows another picture that can be tapped.
 */
#include "app/composer/attachments/KibAttachmentImgView.h"

#include <algorithm>

#include "app/composer/model/KibAttachment.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebImageManager.h"

namespace {

// The image view fills the box less 5 points on the right and at the bottom; a box smaller than
// that gives one of no size.
platform::Rect imageBox(const platform::Rect& frame) {
    // A box of 80 by 80 gives a picture of 75 by 75; one 3 wide gives width 0, not -2.
    return {0, 0, std::max(0.0, frame.size.width - 5), std::max(0.0, frame.size.height - 5)};
}

}  // namespace

KibAttachmentImgView::KibAttachmentImgView(const platform::Rect& frame)
    : View(frame), imgView_(std::make_shared<platform::ImageView>(imageBox(frame))) {
    imgView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleHeight);
    imgView_->setBackgroundColor(platform::Color::colorWithWhite(0.902));
    addSubview(imgView_);
    addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>(this, &KibAttachmentImgView::tapped));
}

void KibAttachmentImgView::setFrame_attachment(const platform::Rect& frame,
                                               const std::shared_ptr<KibAttachment>& attachment) {
    if (!attachment) {
        // Stopped before the picture is cleared, so that a load still under way cannot put the old
        // picture back into the emptied view.
        platform::ImageView_WebCache::cancelCurrentImageLoad(*imgView_);
        imgView_->setImage(nullptr);
        imgView_->setHidden(true);
        delegate_ = nullptr;
        index_ = -1;
        setFrame(frame);
        return;
    }
    setFrame(frame);
    imgView_->setFrame(imageBox(frame));
    imgView_->setHidden(false);
    const std::string resolution = Utility::resolutionWithWidth(frame.width(), frame.height());
    const std::string resourceId = platform::Json::text(attachment->resourceId()).value_or("");
    // The attachment's own path comes first, and the engine builds an address from the resource id
    // only when that is missing or empty. If neither gives one, an empty address goes to the
    // loader.
    std::string address = platform::Json::text(attachment->attachmentPath()).value_or("");
    if (address.empty())
        address = KibHTTPEngine::sharedEngine()
                      ->imageUrlWithResourceId(resourceId, resolution)
                      .value_or("");
    // The loader holds one key function for everybody and reads it as this load starts.
    const std::string key = resourceId + resolution;
    // The key is captured by value because the manager keeps the function after this method
    // returns. It ignores the address it is passed, so it has to be set again right before each
    // load here.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(
        [key](const std::string&) { return key; });
    platform::ImageView_WebCache::setImageWithURL(
        *imgView_, address, nullptr,
        platform::web_image::RetryFailed | platform::web_image::LowPriority);
}

void KibAttachmentImgView::tapped() {
    // Nothing happens when the owner is gone or the view was emptied.
    if (auto owner = delegate_.lock()) owner->attachmentImgViewClickedAtIndex(index_);
}
