/*
 * Cuts an address to its tail, counted in UTF-16 units, for use as a cache key.
 */
#include "app/framework/controls/KibImageCacheKey.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/WebImageManager.h"

std::string KibImageCacheKey::lastCharactersOfURL(const std::string& url) {
    const std::size_t length = platform::Utf16::length(url);
    // Also keeps the unsigned subtraction below from wrapping; 20 units are cut from index 5.
    if (length <= kKeyLength) return url;
    return platform::Utf16::substring(url, length - kKeyLength, kKeyLength);
}

void KibImageCacheKey::useLastCharacters() {
    platform::WebImageManager::sharedManager().setCacheKeyFilter(&lastCharactersOfURL);
}
