#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

// The app's own root folder, chosen at start (`kib --data DIR`); tests use a temporary one.
//
//   <root>/Documents/                    the user's documents; one folder per user id below
//   <root>/Library/Preferences/          the user-defaults file
//   <root>/Library/Caches/
//   <root>/Library/Keychains/            the keychain file (folder 0700, file 0600)
//   <root>/tmp/
//
// Folders are made by the stores when they first write.
class Sandbox {
  public:
    using Path = std::filesystem::path;

    explicit Sandbox(Path root);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // A new empty folder under the system's temporary directory, removed with its contents when
    // the sandbox goes. Nothing when the folder cannot be made.
    static std::shared_ptr<Sandbox> makeTemporary();

    // The sandbox of this run. Until the host or a test sets one, a temporary one made on first
    // use; SharedInstances::resetAll() drops it. Never null.
    static std::shared_ptr<Sandbox> current();
    static void setCurrent(std::shared_ptr<Sandbox> sandbox);

    const Path& root() const { return root_; }
    Path documents() const { return root_ / "Documents"; }
    Path library() const { return root_ / "Library"; }
    Path preferences() const { return library() / "Preferences"; }
    Path caches() const { return library() / "Caches"; }
    Path keychains() const { return library() / "Keychains"; }
    Path temporary() const { return root_ / "tmp"; }
    Path userDefaultsFile() const { return preferences() / "UserDefaults.json"; }
    Path keychainFile() const { return keychains() / "keychain.json"; }

    // Documents/<userId>, or nothing when the id is not one plain path component ("../x",
    // "a/b", "", ".", "..", NUL bytes, backslashes), so that no store of a user ever reaches
    // outside Documents.
    std::optional<Path> userFolder(std::string_view userId) const;

  private:
    Sandbox(Path root, bool removeOnRelease);
    Path root_;
    bool removeOnRelease_ = false;
};

}  // namespace platform
