/*
 * Shows one attachment picture and reports taps on it with its index. The two frame setters differ
 * in inset, requested size and placeholder, and both end in load, or in clear when there is no
 * attachment. Load picks the address, sets the cache key and starts the web image load, in that
 * order. Because clear also drops the delegate and index, a reused view needs both set again.
 */
#include "app/community/views/ZoneAttachmentImgView.h"

#include <algorithm>

#include "app/composer/model/KibAttachment.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebImageManager.h"

ZoneAttachmentImgView::ZoneAttachmentImgView(const platform::Rect& frame)
    : View(frame), imgView_(std::make_shared<platform::ImageView>(bounds())) {
    imgView_->setBackgroundColor(platform::Color::colorWithWhite(0.902));
    imgView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    imgView_->setClipsToBounds(true);
    addSubview(imgView_);
    // The recognizer sits on the outer view, so the margin around the picture takes taps too.
    addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &ZoneAttachmentImgView::handleSingleTap));
}

void ZoneAttachmentImgView::clear(const platform::Rect& frame) {
    setFrame(frame);
    // Without the cancel, a load still under way could put its picture into a view that has since
    // been emptied or reused.
    platform::ImageView_WebCache::cancelCurrentImageLoad(*imgView_);
    imgView_->setImage(nullptr);
    imgView_->setHidden(true);
    setHidden(true);
    delegate_ = nullptr;
    index_ = -1;
}

void ZoneAttachmentImgView::load(const KibAttachment& attachment, platform::Size size,
                                 bool placeholder) {
    // Undoes what clear hid, so an emptied view comes back with its next attachment.
    setHidden(false);
    imgView_->setHidden(false);
    const std::string resolution = Utility::resolutionWithWidth(size.width, size.height);
    const std::string resourceId = platform::Json::text(attachment.resourceId()).value_or("");
    address_ = platform::Json::text(attachment.attachmentPath()).value_or("");
    // The attachment's own path wins. Only without one is an address made from the resource id and
    // resolution, and if that fails too the address stays empty.
    if (address_.empty())
        address_ = KibHTTPEngine::sharedEngine()
                       ->imageUrlWithResourceId(resourceId, resolution)
                       .value_or("");
    // The loader holds one key function for everybody and reads it as this load starts.
    key_ = resourceId + resolution;
    // The filter ignores the address it is handed and answers with this picture's key. The key is
    // captured by value, so the filter stays valid after this view is gone. It must be set before
    // the load below, which would otherwise use the key of an earlier picture.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(
        [key = key_](const std::string&) { return key; });
    platform::ImageView_WebCache::setImageWithURL(
        *imgView_, address_, placeholder ? platform::Image::imageNamed(kPlaceholderImage) : nullptr,
        platform::web_image::RetryFailed | platform::web_image::LowPriority);
}

void ZoneAttachmentImgView::setFrame_attachment(const platform::Rect& frame,
                                                const std::shared_ptr<KibAttachment>& attachment) {
    if (!attachment) return clear(frame);
    setFrame(frame);
    // The lower bound keeps small frames from going negative: a width of 4 gives 0, not -2.
    imgView_->setFrame({0, 0, std::max(0.0, frame.width() - 6), std::max(0.0, frame.height() - 6)});
    load(*attachment, frame.size, false);
}

void ZoneAttachmentImgView::setMultipleModeFrame(const platform::Rect& frame,
                                                 const std::shared_ptr<KibAttachment>& attachment,
                                                 double width, double height) {
    if (!attachment) return clear(frame);
    setFrame(frame);
    // A 100 by 100 frame leaves a 96 by 96 picture at (2, 2). The size asked of the server is the
    // separate width and height, not this frame.
    imgView_->setFrame({2, 2, std::max(0.0, frame.width() - 4), std::max(0.0, frame.height() - 4)});
    load(*attachment, {width, height}, true);
}

void ZoneAttachmentImgView::handleSingleTap() {
    if (auto owner = delegate_.lock()) owner->attachmentImgViewClickedAtIndex(index_);
}
