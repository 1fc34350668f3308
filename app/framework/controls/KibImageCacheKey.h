#pragma once

#include <string>

// The image loader's cache-key rule of the app's server pictures (icons, banners, the help
// button): the last 15 characters of the address, all of a shorter one. The loader holds one
// rule for everybody, so each part sets it again just before it loads.
class KibImageCacheKey {
  public:
    static constexpr std::size_t kKeyLength = 15;

    static std::string lastCharactersOfURL(const std::string& url);
    // Makes lastCharactersOfURL the shared loader's rule.
    static void useLastCharacters();
};
