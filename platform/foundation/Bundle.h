#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The app's bundle: the files it carries (the resources/ folder), its info values and its
// localized strings.
class Bundle {
  public:
    using Path = std::filesystem::path;

    // Info keys the app reads.
    static constexpr std::string_view kVersionKey = "CFBundleShortVersionString";
    static constexpr std::string_view kBuildKey = "CFBundleVersion";
    static constexpr std::string_view kIdentifierKey = "CFBundleIdentifier";
    static constexpr std::string_view kDisplayNameKey = "CFBundleDisplayName";

    // The shared bundle, its resources the program's own (resources/ of the tree it was built
    // from, wherever it is started) until the host or a test sets another root;
    // SharedInstances::resetAll() restores that.
    static Bundle& main();

    explicit Bundle(Path resourceRoot = "resources");

    void setResourceRoot(Path root);
    Path resourceRoot() const;

    // The file "<name>.<type>" (or "<name>" for an empty type) in the resource root or in the
    // given folder below it, when it exists. Names that would leave the root ("..", "/x")
    // find nothing.
    std::optional<Path> pathForResource(std::string_view name, std::string_view type,
                                        std::string_view directory = "") const;
    // The file's bytes, or nothing.
    std::optional<std::string> contentsOfResource(std::string_view name, std::string_view type,
                                                  std::string_view directory = "") const;

    // A value set here first, then one of "Info.json" (an object of texts) in the resource root.
    std::optional<std::string> objectForInfoDictionaryKey(std::string_view key) const;
    void setInfoValue(std::string_view key, std::string value);
    std::string version() const;
    std::string build() const;
    std::string identifier() const;
    std::string displayName() const;

    // The table's text for the key: strings set here first, then "<table>.json" (an object of
    // texts; "Localizable" when the table is empty) in the resource root. When the key has no
    // text: the given value when it is not empty, else the key itself.
    std::string localizedStringForKey(std::string_view key, std::string_view value = "",
                                      std::string_view table = "") const;
    void setLocalizedString(std::string_view key, std::string value, std::string_view table = "");

  private:
    using Table = std::map<std::string, std::string, std::less<>>;
    const Table& tableLocked(std::string_view table) const;

    mutable std::mutex mutex_;
    Path root_;
    std::map<std::string, std::string, std::less<>> info_;
    // Tables read from files, made on first lookup.
    mutable std::map<std::string, Table, std::less<>> tables_;
    std::map<std::string, Table, std::less<>> overrides_;
};

}  // namespace platform
