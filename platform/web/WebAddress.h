#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Addresses as a web view treats them.
class WebAddress {
  public:
    // The scheme, lower-cased, or empty when the text has none.
    static std::string scheme(std::string_view url);
    // `reference` (absolute, or relative as a page writes it) against the page's address.
    // Nothing when a relative reference has no usable base.
    static std::optional<std::string> resolve(std::string_view base, std::string_view reference);
    // The schemes a web view loads itself: http, https, file and about. Others ("kib:",
    // "tel:", "jscall:") exist only for the navigation questions.
    static bool isLoadable(std::string_view url);
    // The file a "file:" address names, when it lies inside the app's sandbox or its bundle's
    // resources (after resolving "..", and links); nothing otherwise, so a page cannot read
    // files outside the app's own folders.
    static std::optional<std::filesystem::path> confinedFile(std::string_view url);
    // The "file://" address of a path.
    static std::string fileURL(const std::filesystem::path& path);
};

}  // namespace platform
