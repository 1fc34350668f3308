/*
 * Puts a web image into the inherited icon view with a placeholder, clearing the shared loader's
 * key filter before asking for the load.
 */
#include "app/community/views/ZoneHeadIcon.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/WebImageManager.h"

void ZoneHeadIcon::setIconUrl(const std::string& iconUrl) {
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(*iconImgView(), iconUrl,
                                                  platform::Image::imageNamed(kPlaceholderImage));
}
